// ListItem: one item of a List or OrderedList: its text, which may span
// several source lines joined by line ends.
//
// HTML: "<li>", the text through the inline converter of Line, "</li>" (no
// line end after it). LaTeX: "\item", then on its own line the text through
// the LaTeX inline converter of Line. Either way the whole text, line ends
// included, is converted as one: emphasis may span its lines, and one still
// open at the item's end was none; a bracket group ends with its source
// line. The offsets the notes are told count in the whole text.
//
// A continuation line joins the item in amortised constant time per byte:
// the joined text grows in a buffer and the String that getText() answers is
// made from it only when asked for, so an item of many lines costs time
// linear in its length instead of one copy of the whole item per line. The
// buffer goes once the String is made (a later line makes it again), so
// that an item holds its text once; printing reads the buffer itself
// (getChars) and makes no String.
//
// Ownership: the item owns its text. getText() is borrowed: valid until the
// next appendLine() or the item's deletion. Not a container: add() aborts
// (Block). Nothing here throws.
#ifndef VELORIN_LISTITEM_H
#define VELORIN_LISTITEM_H

#include <memory>

#include <velorin/Line.h>

namespace corvane {
namespace base {
class StringBuffer;
} // namespace base
} // namespace corvane

namespace velorin {

class ListItem : public Line {
public:
    // Takes ownership of text.
    explicit ListItem(corvane::base::String* text);
    ~ListItem() override;

    // The item's text: a line end, then line, follow the text so far.
    void appendLine(const corvane::base::String& line);
    // The same for a line given as its text of length bytes (no zero byte
    // among them), borrowed for the call.
    void appendLine(const char* line, long length);

    const corvane::base::String* getText() const override;
    // While lines are being joined, the joined text in its buffer, so that
    // printing makes no String of it.
    const char* getChars() const override;
    long getLength() const override;

    using Line::print;
    using Line::printTex;
    void print(corvane::io::PrintWriter& writer, const HtmlText& html,
               CitationNotes* notes) const override;
    void printTex(corvane::io::PrintWriter& writer, CitationNotes* notes) const override;

private:
    // The whole text once a line has been appended, until getText() makes
    // its String; null before.
    mutable std::unique_ptr<corvane::base::StringBuffer> joined;
    // getText()'s String for the joined text, made on demand.
    mutable std::unique_ptr<corvane::base::String> joinedText;
};

} // namespace velorin

#endif
