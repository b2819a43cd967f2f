// Line: one line of Velorin source text, and the inline converter.
//
// The page parser wraps every line it reads in a Line and classifies it by
// the predicates below, which look only at the first characters (except
// isWhitespace and isLongLine, which look at all of them). Printing a line
// interprets its inline markup from left to right: print() writes HTML
// (emphasis, underline, bold, quotes, citation links; a backslash command is
// dropped), printTex() writes LaTeX (the same markup as commands, LaTeX's
// special characters escaped). A slash of a tag or a link ("</b>",
// "http://") is text. Each printed line ends with a line feed. Nothing
// carries over from one line to the next.
//
// Markers pair up or stay text. A marker ('/', '_', '*') opens after
// whitespace or punctuation (in LaTeX, punctuation but the braces) before a
// character that is not whitespace; it closes the emphasis of its kind after
// a character that is not whitespace, before whitespace, punctuation (in
// LaTeX, punctuation but '{') or the end, and only when that emphasis is the
// one opened last of those still open: emphasis always nests. An emphasis
// still open at the end of the line was none: its opening marker is an
// ordinary character (EmphasisPlan tells which, in time linear in the
// line).
//
// A bracket cites only entries of the document (CitationGroups): where a
// citation may open ('[' in HTML, '[' or ']' in LaTeX, after whitespace and
// before a character that is not), its group up to the closing bracket is a
// citation when all its keys name entries; its characters are then the
// keys and mean nothing else. Any other bracket is an ordinary character.
// The notes, when given, are told of the groups that name no entry.
//
// The scanners step over bytes, but a byte above 127 that belongs to a
// well-formed UTF-8 sequence answers the class of its character (whitespace,
// punctuation or letter; any other such byte is a letter), so accented and
// CJK text is text and the no-break and ideographic spaces are whitespace.
// Printing is reentrant: each print converts into a buffer of its own.
//
// Ownership: a Line owns its text and deletes it with itself. getText() is
// borrowed: valid while the line lives and is not changed. The notes are
// borrowed for the call. A line is not a container: add() aborts (Block).
// Nothing here throws but std::bad_alloc, from printing, when there is no
// memory for a long text's buffer, and what the notes throw.
#ifndef VELORIN_LINE_H
#define VELORIN_LINE_H

#include <memory>

#include <velorin/Block.h>

namespace corvane {
namespace base {
class String;
} // namespace base
} // namespace corvane

namespace velorin {

// The characters by which the block parser's line rules know a line: the
// parser, the predicates of Line and their tests name them from here.
struct LineRule {
    static constexpr char HEADING = '.';
    static constexpr char HEADING_TOO = ',';
    static constexpr char REFERENCE = '[';
    static constexpr char REFERENCE_END = ']';
    static constexpr char TITLE = '-';
    static constexpr char LIST_ITEM = 'o';
    static constexpr char LIST_NUMBER_END = ')';
    static constexpr char VERBATIM = '~';
    static constexpr char MARGIN_NOTE = '@';
    static constexpr char COMMENT = '!';
    static constexpr char QUOTATION = '|';
    // Every visible first character that some rule tests for, the digits of
    // a numbered item included.
    static constexpr char STARTS[] = {HEADING,  HEADING_TOO, REFERENCE, TITLE,     LIST_ITEM,
                                      '0',      '1',         '2',       '3',       '4',
                                      '5',      '6',         '7',       '8',       '9',
                                      VERBATIM, MARGIN_NOTE, COMMENT,   QUOTATION, '\0'};
};

// Told of each bracket group that is no citation although none of its keys
// is empty or holds a blank: once per key that names no entry, with the
// text of the line (or list item) it stands in, as getText() lends it, and
// the offset of the group's opening bracket in that text.
class CitationNotes {
public:
    virtual ~CitationNotes();
    virtual void noEntry(const char* key, const char* text, long bracketOffset) = 0;
};

class Line : public Block {
public:
    // An empty line.
    Line();
    // Takes ownership of text (not null).
    explicit Line(corvane::base::String* text);
    // As above, for the kinds derived from Line (ListItem).
    Line(corvane::base::String* text, int type);
    ~Line() override;

    // The line's text; borrowed.
    virtual const corvane::base::String* getText() const;
    // The text that the predicates and the printing read, lent as it
    // stands: getText()'s characters unless a kind of line says otherwise
    // (ListItem). Valid until the line changes or getText() is asked.
    virtual const char* getChars() const;
    virtual long getLength() const;

    // More than 100 characters.
    bool isLongLine() const;
    // Every character is whitespace: ASCII control characters, space and
    // DEL, and the UTF-8 spaces (an empty line is whitespace).
    bool isWhitespace() const;
    // The number of leading characters equal to c.
    int startsWith(char c) const;
    // The number of leading characters that are '.' or ','.
    int startsWithDots() const;
    // 'o' alone, or 'o' followed by whitespace.
    bool startsWithListCharacter() const;
    // One or more decimal digits directly followed by ')'.
    bool startsWithListNumber() const;
    // '[' directly followed by ']'.
    bool startsWithSquareBrackets() const;
    // The first character is a tab.
    bool startsWithTab() const;
    // The first character is visible (33 to 126) and none that a block rule
    // of the parser tests for (LineRule::STARTS). Every other predicate above except startsWith of
    // a visible character then answers false or 0: the line is ordinary text.
    bool startsWithPlainCharacter() const;

    // The inline-converted text as HTML, then a line feed.
    void print(corvane::io::PrintWriter& writer, const HtmlText& html) const override;
    // The same, telling notes (null: nobody) of the brackets that cite no
    // entry.
    void print(corvane::io::PrintWriter& writer, const HtmlText& html,
               CitationNotes* notes) const override;
    // The inline-converted text as LaTeX, then a line feed.
    void printTex(corvane::io::PrintWriter& writer) const override;
    void printTex(corvane::io::PrintWriter& writer, CitationNotes* notes) const override;
    // The same, for a line of a paragraph: the LaTeX brace depth starts at
    // braceDepth (that of the line before; 0 for the first) and is left at
    // the depth where the line ends.
    void printTex(corvane::io::PrintWriter& writer, int& braceDepth,
                  CitationNotes* notes = nullptr) const;

protected:
    // As print() and printTex(), with before and after written around the
    // line (after follows its line feed) in the same write; null for nothing.
    void printBetween(corvane::io::PrintWriter& writer, const HtmlText& html, const char* before,
                      const char* after, CitationNotes* notes = nullptr) const;
    // beforeBracket is written in place of before when the converted text
    // starts with '['; null for before all the same.
    void printTexBetween(corvane::io::PrintWriter& writer, const char* before,
                         const char* beforeBracket, const char* after,
                         CitationNotes* notes = nullptr) const;

private:
    std::unique_ptr<corvane::base::String> text;
};

} // namespace velorin

#endif
