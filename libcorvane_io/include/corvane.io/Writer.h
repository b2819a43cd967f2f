// Writer: the byte side of a text writer.
//
// Ownership: clone() returns a new Writer; the caller deletes it. The texts
// given to write() stay the caller's.
// Nothing here throws.
#ifndef CORVANE_IO_WRITER_H
#define CORVANE_IO_WRITER_H

#include <corvane/Interface.h>
#include <corvane/String.h>

namespace corvane {
namespace io {

class Writer : public ::corvane::Interface {
public:
    // The line end that println() writes: the line feed.
    static constexpr int EOL = 10;

    ~Writer() override;

    virtual void close() = 0;
    virtual void flush() const = 0;
    // The length bytes of text from position offset on.
    virtual void write(const char* text, long offset, long length) const = 0;
    virtual void write(char c) const = 0;
    // The length bytes of text's characters from position offset on.
    virtual void write(const ::corvane::base::String* text, long offset, long length) const = 0;
    // A new Writer; the caller deletes it.
    virtual Writer* clone() const = 0;
};

} // namespace io
} // namespace corvane

#endif
