// LineText: the text of one source line as a pointer and a length, lent by
// whoever holds the bytes (the whole input, a LineSource's own copy, a
// Line's String), and what the block parser and the inline machines do
// with such a text without making a Line of it.
//
// The text holds no zero byte and need not be followed by one: every
// predicate and both machines read only its length bytes. The predicates
// answer what those of Line (velorin/Line.h) answer for a Line of the same
// text, which ask these. printHtml and printTex write what Line::print and
// Line::printTex write for it.
//
// Ownership: the characters are borrowed; a LineText is valid while its
// lender keeps them. The notes and the writer are borrowed for the call.
// Throws: the printing functions, std::bad_alloc and what the writer and
// the notes throw; nothing else here throws.
#ifndef VELORIN_SRC_LINETEXT_H
#define VELORIN_SRC_LINETEXT_H

namespace corvane {
namespace io {
class PrintWriter;
} // namespace io
} // namespace corvane

namespace velorin {

class CitationNotes;
class HtmlText;

struct LineText {
    const char* chars;
    long length;

    // More than 100 characters.
    bool isLongLine() const { return length > 100; }
    // Every character is whitespace (see Line::isWhitespace).
    bool isWhitespace() const;
    // The number of leading characters equal to c (0 for the zero byte).
    int startsWith(char c) const {
        int count = 0;
        while (count < length && chars[count] == c && c != '\0') {
            ++count;
        }
        return count;
    }
    // The number of leading characters that are '.' or ','.
    int startsWithDots() const;
    // 'o' alone, or 'o' followed by whitespace.
    bool startsWithListCharacter() const;
    // One or more decimal digits directly followed by ')'.
    bool startsWithListNumber() const;
    // '[' directly followed by ']'.
    bool startsWithSquareBrackets() const;
    // The first character is a tab.
    bool startsWithTab() const { return length > 0 && chars[0] == '\t'; }
    // The first character is visible and none that a block rule tests for.
    bool startsWithPlainCharacter() const;
};

// The inline-converted text as HTML, then a line feed, as Line::print.
void printHtml(const LineText& text, corvane::io::PrintWriter& writer, const HtmlText& html,
               CitationNotes* notes);
// The inline-converted text as LaTeX, then a line feed, the brace depth
// starting at braceDepth; answers the depth where the line ends, as
// Line::printTex for a line of a paragraph.
int printTex(const LineText& text, corvane::io::PrintWriter& writer, int braceDepth,
             CitationNotes* notes);

} // namespace velorin

#endif
