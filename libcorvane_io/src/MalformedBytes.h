// MalformedBytes: how the writers of document text (HTMLWriter, UTF8Writer)
// make what they write UTF-8.
//
// A byte above 127 that is not part of a well-formed UTF-8 sequence (RFC
// 3629) is written as the UTF-8 form of its Windows-1252 character (0x80 the
// euro sign, 0x92 the right single quotation mark, 0xE9 e acute, ...; U+FFFD
// for 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which that code page leaves
// undefined), after the line "%c == %u\n" (the byte, then its decimal value)
// on standard error. A sequence that the end of a block cuts short is held
// back and judged with the next block, so how the writes cut a text does not
// change what is written.
//
// Ownership: the caller's buffers are borrowed for each call. Throws what
// writing to standard error throws, and std::bad_alloc.
#ifndef CORVANE_IO_SRC_MALFORMEDBYTES_H
#define CORVANE_IO_SRC_MALFORMEDBYTES_H

namespace corvane {
namespace base {
class StringBuffer;
} // namespace base
namespace io {

class MalformedBytes {
public:
    // What a block of text is written as besides the repair: with
    // HTML_LETTERS the UTF-8 forms of the twelve accented letters become
    // HTML entities and a zero byte ends the block (HTMLWriter).
    enum class Mode { TEXT, HTML_LETTERS };

    explicit MalformedBytes(Mode mode) : mode(mode) {}

    // Whether the block can be written as it is: nothing is held back and
    // it has no byte above 127 (in HTML_LETTERS mode, nor a zero byte).
    bool passesUnchanged(const unsigned char* bytes, long length) const;
    // Appends to out what the block is written as, after the bytes held
    // back from the block before; holds back a sequence cut short at its
    // end.
    void convert(const unsigned char* bytes, long length, ::corvane::base::StringBuffer& out);
    // Appends the bytes held back, each now known to be malformed.
    void release(::corvane::base::StringBuffer& out);
    bool holdsBytes() const { return heldLength > 0; }

private:
    // Whether a zero byte ends the block (HTML_LETTERS), as a byte above 127
    // ends a run that passes as it is.
    bool stopsAtZero() const { return mode == Mode::HTML_LETTERS; }
    void convertJoined(const unsigned char* bytes, long length, ::corvane::base::StringBuffer& out);

    const Mode mode;
    // The start of a sequence that the last block cut short.
    unsigned char held[3] = {};
    int heldLength = 0;
};

} // namespace io
} // namespace corvane

#endif
