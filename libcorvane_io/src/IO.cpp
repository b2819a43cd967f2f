// IO: the standard streams. Each is built by the first call of its accessor;
// the static members below make those first calls before main, in the order
// IN, OUT, ERR. The streams are never destroyed: they live until the process
// ends, and the system library flushes standard output at exit.
#include <corvane.io/IO.h>

#include <corvane.io/File.h>
#include <corvane.io/OutputStream.h>

namespace corvane {
namespace io {

namespace {

const unsigned long STANDARD_INPUT = 0;
const unsigned long STANDARD_OUTPUT = 1;
const unsigned long STANDARD_ERROR = 2;

PrintWriter* createWriter(unsigned long descriptor) {
    return new PrintWriter(new OutputStream(new File(descriptor)));
}

} // namespace

InputStream* IO::createIn() {
    return new InputStream(new File(STANDARD_INPUT));
}

PrintWriter* IO::createOut() {
    return createWriter(STANDARD_OUTPUT);
}

PrintWriter* IO::createErr() {
    return createWriter(STANDARD_ERROR);
}

InputStream* IO::in() {
    static InputStream* const stream = createIn();
    return stream;
}

PrintWriter* IO::out() {
    static PrintWriter* const writer = createOut();
    return writer;
}

PrintWriter* IO::err() {
    static PrintWriter* const writer = createErr();
    return writer;
}

InputStream* const IO::IN = IO::in();
PrintWriter* const IO::OUT = IO::out();
PrintWriter* const IO::ERR = IO::err();

} // namespace io
} // namespace corvane
