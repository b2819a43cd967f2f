// LineSource: the lines of one input, as the block parser reads them.
//
// Answers the texts that LineParser::readLine answers for the same bytes,
// line for line: a line feed or a carriage return ends a line, a line feed
// right after the carriage return that ended the line before is skipped,
// the text after the last line end is a last line (empty when the input
// ends with a line end), and a zero byte ends the text of its line.
//
// Over a whole input the source lends each line in place, where the input
// holds it: a line costs no copy and no allocation. Only a line that runs
// across two of the input's blocks is copied, into a buffer the source
// keeps from line to line. Over a line parser each line is read as a String
// and lent from there.
//
// A reader that keeps a block's text as it stands in the input (a verbatim
// block's lines, printed as one run) asks where each line lies: whether it
// is followed there by the line feed that ended it, and whether it follows
// the line before and its line feed directly, in the same block. Such lines
// and their line feeds are one run of the input's bytes, valid while the
// input lives.
//
// Ownership: borrows the input or the line parser. A line is lent: valid
// until the next call of next() and while the source lives (a line followed
// by its line feed in place: while the input lives).
// Throws: next() lets the line parser's exceptions through; over a whole
// input whose reading failed it throws a new
// corvane::io::exceptions::IOException with the failure's message where a
// line meets the end of the bytes, and over either a line longer than
// StringBuffer::LARGEST_LENGTH bytes throws a new
// corvane::exceptions::TextTooLongException (the catcher deletes either);
// std::bad_alloc for the copy of a line across blocks.
#ifndef VELORIN_SRC_LINESOURCE_H
#define VELORIN_SRC_LINESOURCE_H

#include <memory>
#include <string>
#include <vector>

#include <corvane.io/WholeInput.h>

#include "LineText.h"

namespace corvane {
namespace base {
class String;
} // namespace base
namespace io {
class LineParser;
} // namespace io
} // namespace corvane

namespace velorin {

class LineSource {
public:
    // Lends the lines of input's bytes in place.
    explicit LineSource(const corvane::io::WholeInput& input);
    // Lends the lines that lines reads, one String at a time.
    explicit LineSource(corvane::io::LineParser& lines);
    LineSource(const LineSource&) = delete;
    LineSource& operator=(const LineSource&) = delete;
    ~LineSource();

    // True once the end of the input has been met.
    bool hasFinished() const { return lines == nullptr ? finished : parserHasFinished(); }
    // The next line's text; lent until the next call.
    LineText next() { return lines == nullptr ? nextInPlace() : nextFromParser(); }
    // Whether the line lent last lies in place with its line feed right
    // after its text (not one ended by a carriage return or cut short by a
    // zero byte, not the last line of the input, not a copy); false over a
    // line parser.
    bool followedByFeedInPlace() const { return afterFeed != nullptr; }
    // Whether the line lent last starts right after the line feed of the
    // line before, which was followed by it in place, in the same block.
    bool followsInPlace() const { return follows; }

private:
    bool parserHasFinished() const;
    LineText nextFromParser();
    // The next line in place: most lines end with a line feed in their
    // block and are cut here; nextAnyLine takes every other.
    LineText nextInPlace();
    LineText nextAnyLine();
    // Moves past spent blocks; false when no byte is left.
    bool hasMoreBytes();
    // Makes the block at rank block the current one, from its first byte.
    void enterBlock();
    // The last line, having met the end of the bytes: empty or held.
    LineText atEnd(const char* chars, long long length);
    static LineText cut(const char* chars, long long length);

    corvane::io::LineParser* const lines;
    std::unique_ptr<corvane::base::String> read;

    const std::vector<corvane::io::WholeInput::Block>* const blocks;
    const corvane::base::String* const failure;
    // The current block and, in it, the next byte to read (cursor) and the
    // end.
    std::vector<corvane::io::WholeInput::Block>::size_type block = 0;
    const char* cursor = nullptr;
    const char* end = nullptr;
    bool afterCarriageReturn = false;
    bool finished = false;
    // Right after the line feed of the line lent last, when it was followed
    // by it in place (and the source has not left that block since); null
    // otherwise.
    const char* afterFeed = nullptr;
    bool follows = false;
    // A line across blocks, collected.
    std::string joined;
};

} // namespace velorin

#endif
