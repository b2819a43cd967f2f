// HTMLWriter: a UTF8Writer in the mode that also writes the twelve accented
// letters as entities (MalformedBytes).
#include <corvane.io/HTMLWriter.h>

namespace corvane {
namespace io {

HTMLWriter::HTMLWriter(OutputStream& stream) : UTF8Writer(stream, true) {}

HTMLWriter::HTMLWriter(OutputStream* stream) : UTF8Writer(stream, true) {}

HTMLWriter::~HTMLWriter() = default;

} // namespace io
} // namespace corvane
