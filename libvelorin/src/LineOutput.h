// LineOutput: the converted text of one line, as the inline machines of Line
// write it, on its way to the writer.
//
// A line is written in its frame: `before`, the converted text, a line feed
// and `after` (each of the two may be null for nothing), with
// `beforeBracket` in place of `before` when the converted text starts with
// '[' (null: `before` all the same). These are the bytes that
// writer.printf("%s%s\n%s") of them would write.
//
// Collecting (the default), the output holds the whole line and hands it to
// the writer in one write at finish(): the text may still be converted
// again (restart()), as when an emphasis stays open. It holds the line in
// the room the writer's stream lends (PrintWriter::lendRoom), so that the
// line is written where it already lies (PrintWriter::writeLent); a line
// that outgrows that room, or a writer that lends none, has a buffer of the
// output's own (the first kilobyte in the object, more on the heap).
// Streaming, the output never holds more than its buffer: it hands on what
// it holds whenever the buffer fills, and a run of copied text longer than
// the buffer goes to the writer at once, so that a line of any length costs
// no more memory than that. Dry, it takes nothing: for a conversion that
// only notes what a line's markers and brackets do.
//
// Ownership: borrows the writer and the frame's texts, and the writer's
// room until finish(): nothing else may write to the writer in between.
// Throws: std::bad_alloc when the buffer cannot grow; what the writer
// throws.
#ifndef VELORIN_SRC_LINEOUTPUT_H
#define VELORIN_SRC_LINEOUTPUT_H

#include <cstddef>
#include <cstring>
#include <string>

#include <corvane.io/PrintWriter.h>

#include "GrowingBytes.h"

namespace velorin {

class LineOutput {
public:
    // The bytes of the buffer a streaming output hands on when it fills.
    static constexpr std::size_t STREAMED_BUFFER = std::size_t(1) << 16;

    LineOutput(corvane::io::PrintWriter& writer, const char* before, const char* beforeBracket)
        : writer(writer), beforeBracket(beforeBracket) {
        long room = 0;
        if (char* lent = writer.lendRoom(room)) {
            bytes.collectIn(lent, static_cast<std::size_t>(room));
        }
        if (before != nullptr) {
            *this += before;
        }
        start = bytes.size();
    }
    LineOutput(const LineOutput&) = delete;
    LineOutput& operator=(const LineOutput&) = delete;

    // Room for size bytes of converted text in all.
    void reserve(std::size_t size) { bytes.reserve(start + size); }
    // From now on the output streams (see above).
    void stream() {
        bytes.ownBytes();
        reserve(STREAMED_BUFFER);
        streaming = true;
    }
    // Whether the output takes nothing from now on.
    void setDry(bool isDry) { dry = isDry; }
    // Drops the converted text so far, for a conversion that starts again.
    // Only for an output that has handed nothing on.
    void restart() { bytes.truncate(start); }

    void append(const char* text, std::size_t length) {
        if (dry) {
            return;
        }
        if (length > bytes.room()) {
            makeRoom(text, length);
            if (length > bytes.room()) {
                return;
            }
        }
        bytes.appendWithin(text, length);
    }
    LineOutput& operator+=(char c) {
        append(&c, 1);
        return *this;
    }
    // Text of a few characters (the markup's own).
    LineOutput& operator+=(const char* text) {
        append(text, std::strlen(text));
        return *this;
    }
    LineOutput& operator+=(const std::string& text) {
        append(text.data(), text.size());
        return *this;
    }

    // Ends the line: the line feed, after (null for nothing), and everything
    // not yet handed on goes to the writer.
    void finish(const char* after) {
        *this += '\n';
        if (after != nullptr) {
            *this += after;
        }
        handOn(nullptr);
    }

private:
    // For length bytes of text that do not fit: collecting, the buffer
    // grows (doubling, or to what is needed); streaming, what it holds goes
    // to the writer, and so does the text itself when the empty buffer
    // would still be too small. Out of line: rare, and appends stay small.
    void makeRoom(const char* text, std::size_t length);
    // Writes what the buffer holds. The first time, the frame is decided by
    // the first converted byte: in the buffer, or else the first of next,
    // the text about to follow (null: none).
    void handOn(const char* next);
    // Writes the line collected in the writer's room (finish()).
    void handOnLent();

    corvane::io::PrintWriter& writer;
    const char* const beforeBracket;
    GrowingBytes<1024> bytes;
    // Where the converted text starts in the buffer, after before.
    std::size_t start = 0;
    bool streaming = false;
    bool dry = false;
    // Whether the frame's start has been written.
    bool framed = false;
};

} // namespace velorin

#endif
