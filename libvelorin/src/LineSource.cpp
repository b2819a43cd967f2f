// LineSource: the lines of an input, lent in place or read through a line
// parser.
#include "LineSource.h"

#include <cstring>

#include <corvane.io.exceptions/IOException.h>
#include <corvane.io/LineParser.h>
#include <corvane/String.h>
#include <corvane/StringBuffer.h>
#include <corvane/TextTooLongException.h>

using corvane::base::String;
using corvane::base::StringBuffer;
using corvane::exceptions::TextTooLongException;
using corvane::io::LineParser;
using corvane::io::WholeInput;
using corvane::io::exceptions::IOException;

namespace velorin {

namespace {

// The first line feed or carriage return in [start, end), or end.
const char* lineEnd(const char* start, const char* end) {
    const void* feed = std::memchr(start, '\n', static_cast<std::size_t>(end - start));
    const char* candidate = feed != nullptr ? static_cast<const char*>(feed) : end;
    // The carriage return is sought only before the line feed found, so the nearer of the two
    // wins: in "a\rb\n" the feed is at 3 and the answer is 1.
    const void* ret = std::memchr(start, '\r', static_cast<std::size_t>(candidate - start));
    return ret != nullptr ? static_cast<const char*>(ret) : candidate;
}

// The line end in [start, end) (or end), and through text the length of
// the line's text, which a zero byte ends.
const char* lineEndAndText(const char* start, const char* end, long long& text) {
    const char* stop = start + WholeInput::findLineEnd(start, static_cast<long>(end - start));
    text = stop - start;
    // A zero byte ends the text but not the line, so the search goes on from there: for "ab\0cd\n"
    // text is 2 and the answer is offset 5.
    return stop != end && *stop == '\0' ? lineEnd(stop, end) : stop;
}

// Takes a long long so that a length is tested before cut() narrows it to long.
void refuseLongerThanAString(long long length) {
    if (length > StringBuffer::LARGEST_LENGTH) {
        throw new TextTooLongException("text longer than 2147483647 bytes");
    }
}

} // namespace

LineSource::LineSource(const WholeInput& input)
    : lines(nullptr), blocks(&input.getBlocks()), failure(input.getFailure()) {
    enterBlock();
}

LineSource::LineSource(LineParser& lines) : lines(&lines), blocks(nullptr), failure(nullptr) {}

LineSource::~LineSource() = default;

bool LineSource::parserHasFinished() const {
    return lines->hasFinished();
}

LineText LineSource::nextFromParser() {
    read.reset();
    read.reset(lines->readLine());
    return LineText{read->getChars(), read->getLength()};
}

void LineSource::enterBlock() {
    // Past the last block cursor and end stay equal, which keeps hasMoreBytes() false on later
    // calls; with no block at all both stay null.
    if (block < blocks->size()) {
        const WholeInput::Block& current = (*blocks)[block];
        cursor = current.bytes;
        end = current.bytes + current.size;
    }
    afterFeed = nullptr;
}

bool LineSource::hasMoreBytes() {
    // A loop, so that empty blocks are stepped over.
    while (cursor == end && block < blocks->size()) {
        ++block;
        enterBlock();
    }
    return cursor != end;
}

LineText LineSource::cut(const char* chars, long long length) {
    refuseLongerThanAString(length);
    return LineText{chars, static_cast<long>(length)};
}

// The end of the bytes ends the line, unless the reading failed there.
LineText LineSource::atEnd(const char* chars, long long length) {
    // Tested before finished is set: hasFinished() stays false, and the bytes of a broken-off line
    // are not passed off as the last line.
    if (failure != nullptr) {
        throw new IOException(failure->getChars());
    }
    finished = true;
    return cut(chars, length);
}

LineText LineSource::nextInPlace() {
    // After a carriage return a line feed may have to be skipped, which nextAnyLine() does. The
    // cursor moves only once a line feed is found, so nextAnyLine() starts again from the same
    // byte.
    if (!afterCarriageReturn && cursor != end) {
        const char* const start = cursor;
        const char* const stop =
            start + WholeInput::findLineEnd(start, static_cast<long>(end - start));
        if (stop != end && *stop == '\n') {
            refuseLongerThanAString(stop - start);
            cursor = stop + 1;
            // Compared before afterFeed is overwritten: in "ab\ncd\n" the first line sets it to
            // offset 3, where the second line starts.
            follows = start == afterFeed;
            afterFeed = cursor;
            return LineText{start, stop - start};
        }
    }
    return nextAnyLine();
}

LineText LineSource::nextAnyLine() {
    follows = false;
    // The line feed of a "\r\n" pair is skipped only now, because it may lie in the next block.
    if (afterCarriageReturn) {
        afterCarriageReturn = false;
        if (!hasMoreBytes()) {
            return atEnd("", 0);
        }
        if (*cursor == '\n') {
            ++cursor;
        }
    }
    if (!hasMoreBytes()) {
        afterFeed = nullptr;
        return atEnd("", 0);
    }
    const char* const start = cursor;
    long long text = 0;
    const char* stop = lineEndAndText(start, end, text);
    if (stop != end) {
        cursor = stop + 1;
        afterCarriageReturn = *stop == '\r';
        refuseLongerThanAString(stop - start);
        follows = start == afterFeed;
        // With a zero byte in the line, text is shorter than the line and the line feed does not
        // directly follow it.
        afterFeed = *stop == '\n' && text == stop - start ? cursor : nullptr;
        return cut(start, text);
    }
    // The line runs to the end of its block: it is collected from there.
    afterFeed = nullptr;
    // A last line without a line end is copied here too, even when it lies in one block.
    joined.assign(start, static_cast<std::size_t>(text));
    bool textEnded = text < end - start;
    // Counts the bytes after a zero byte as well, so the limit applies to the whole line and not
    // just its text.
    long long length = end - start;
    cursor = end;
    while (hasMoreBytes()) {
        const char* const from = cursor;
        long long moreText = 0;
        // Once a zero byte has ended the text, later blocks are only searched for the line end and
        // add nothing to joined.
        const char* at = textEnded ? lineEnd(from, end) : lineEndAndText(from, end, moreText);
        if (!textEnded) {
            joined.append(from, static_cast<std::size_t>(moreText));
            textEnded = moreText < at - from;
        }
        length += at - from;
        refuseLongerThanAString(length);
        cursor = at;
        if (at != end) {
            ++cursor;
            afterCarriageReturn = *at == '\r';
            return cut(joined.data(), static_cast<long long>(joined.size()));
        }
    }
    return atEnd(joined.data(), static_cast<long long>(joined.size()));
}

} // namespace velorin
