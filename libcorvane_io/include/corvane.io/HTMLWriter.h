// HTMLWriter: a UTF8Writer that also writes the UTF-8 forms of twelve accented
// letters as HTML character entities. Nothing else is escaped, markup
// characters included: the renderers write their tags through it, and the
// document text they hand it is, with few exceptions (verbatim blocks write
// '<' and '>' as entities, attribute values their apostrophes), the text as
// the author wrote it, so tags and entities in the text reach the page as
// markup.
//
// In each block written, the byte pair 195 followed by 160 to 171 becomes
//   160 "&agrave;"  161 "&aacute;"  162 "&acirc;"   163 "&atilde;"
//   164 "&auml;"    165 "&aring;"   166 "&aelig;"   167 "&ccedil;"
//   168 "&egrave;"  169 "&eacute;"  170 "&ecirc;"   171 "&euml;"
// (both bytes consumed). A byte above 127 that is not part of a well-formed
// UTF-8 sequence (RFC 3629) is written as the UTF-8 form of its Windows-1252
// character, never as an entity, after the line "%c == %u\n" (the byte, then
// its decimal value) on standard error, in order, so the page is always
// UTF-8; a sequence that the end of a block cuts short is held back and
// judged with the next block, so how the writes cut a text changes nothing
// (flush and close write what is still held, as malformed). Every other byte
// is written unchanged. A zero byte ends the block: the rest of it is not
// written. Single characters (write(char), line ends) pass unconverted.
//
// Ownership as for PrintWriter; clone() gives a new plain PrintWriter: the
// caller deletes it. Throws what PrintWriter throws.
#ifndef CORVANE_IO_HTMLWRITER_H
#define CORVANE_IO_HTMLWRITER_H

#include <corvane.io/UTF8Writer.h>

namespace corvane {
namespace io {

// The repair of malformed bytes and the bytes held back are UTF8Writer's.
class HTMLWriter : public UTF8Writer {
public:
    // Borrows stream.
    explicit HTMLWriter(OutputStream& stream);
    // Takes ownership of stream.
    explicit HTMLWriter(OutputStream* stream);
    ~HTMLWriter() override;
};

} // namespace io
} // namespace corvane

#endif
