// List: a bullet list, written as lines that begin with the letter o followed
// by whitespace (or "o" alone). Lists are flat. Every line handed to add()
// after the first either starts a new item (another bullet line) or continues
// the last item (any other line, joined to it with a line end).
//
// HTML: <ul> with one <li> per item. LaTeX: the itemize environment.
//
// Ownership: the list owns its items. add() takes ownership of the line,
// keeps a copy of its text and deletes it; the text given to add() without
// a Line is borrowed for the call; takeFirstItem() hands the item over.
// Nothing here throws.
#ifndef VELORIN_LIST_H
#define VELORIN_LIST_H

#include <memory>

#include <velorin/Block.h>

namespace corvane {
namespace adt {
template <class T> class ISequence;
} // namespace adt
} // namespace corvane

namespace velorin {

class CitationNotes;
class ListItem;

class List : public Block {
public:
    List();
    ~List() override;

    // Starts an item or continues the last one; takes ownership of line.
    void add(Line* line) override;
    // The same for a line given as its text of length bytes (no zero byte
    // among them).
    void add(const char* text, long length);

    void print(corvane::io::PrintWriter& writer, const HtmlText& html) const override;
    void printTex(corvane::io::PrintWriter& writer) const override;
    // The same, telling notes (null: nobody) of the brackets in the items
    // that cite no entry (Line).
    void print(corvane::io::PrintWriter& writer, const HtmlText& html,
               CitationNotes* notes) const override;
    void printTex(corvane::io::PrintWriter& writer, CitationNotes* notes) const override;
    // What the list is written between, around its items: "<ul>\n" and
    // "</ul>\n", in LaTeX "\\begin{itemize}\n" and "\\end{itemize}\n".
    virtual const char* opening(bool tex) const;
    virtual const char* closing(bool tex) const;

    // Borrowed.
    const corvane::adt::ISequence<ListItem>& getItems() const { return *items; }
    // Removes the first item and hands it over; null when there is none. For
    // a reader that takes a long list an item at a time: the item after it
    // stays the last that lines continue.
    std::unique_ptr<ListItem> takeFirstItem();

protected:
    // For the kinds of list derived from this one.
    explicit List(int type);

    // Where the text of the item that the line (text, of length bytes)
    // starts begins in it, or -1 when the line continues the last item. In
    // a bullet list a bullet line starts an item, its text after the 'o'
    // and the spaces that follow it, but never after its last character;
    // every line of an empty list starts one.
    virtual long itemStart(const char* text, long length) const;
    // Writes every item with its print, its text as html says, or with its
    // printTex when html is null; telling notes.
    void printItems(corvane::io::PrintWriter& writer, const HtmlText* html,
                    CitationNotes* notes) const;

private:
    // Joins the line's text (length bytes) to the last item, or starts an
    // item of its text from position start to the end of the line (empty
    // when start is past it).
    void continueItem(const char* text, long length);
    void startItem(const char* text, long length, long start);

    std::unique_ptr<corvane::adt::ISequence<ListItem>> items;
};

} // namespace velorin

#endif
