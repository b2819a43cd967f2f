// IO: the process-wide standard streams, built once before main runs, in the
// order IN, OUT, ERR.
//
// IN reads standard input; OUT and ERR write standard output and standard
// error. They are shared, never reset and never destroyed: callers must not
// delete them. Output sent to OUT sits in the system stream's buffer, which the
// system library flushes at normal exit. in(), out() and err() may also be
// called from other static initialisers: the first call builds the stream.
//
// Ownership: createIn(), createOut() and createErr() return new streams, owned
// by the caller, over the standard descriptors (which are never closed).
// Nothing here throws.
#ifndef CORVANE_IO_IO_H
#define CORVANE_IO_IO_H

#include <corvane.io/InputStream.h>
#include <corvane.io/PrintWriter.h>

namespace corvane {
namespace io {

class IO {
public:
    static InputStream* const IN;
    static PrintWriter* const OUT;
    static PrintWriter* const ERR;

    // The shared standard streams (the same object on every call).
    static InputStream* in();
    static PrintWriter* out();
    static PrintWriter* err();

    // A new InputStream owning a new File on descriptor 0.
    static InputStream* createIn();
    // A new PrintWriter owning a new OutputStream owning a new File on
    // descriptor 1 (createErr: 2).
    static PrintWriter* createOut();
    static PrintWriter* createErr();

    IO() = delete;
};

} // namespace io
} // namespace corvane

#endif
