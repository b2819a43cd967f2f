// velorin2html: converts Velorin documents into one HTML page or, started as
// velorin2tex or with --format tex, into one LaTeX document. The run itself
// is in Command.h.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "Command.h"
#include "Diagnostics.h"

namespace {

// Memory can also run out before main, while the standard streams and the
// citation registry are made: that ends the run as it would inside it.
// Anything else uncaught still aborts.
[[noreturn]] void endOnUncaughtException() {
    if (const std::exception_ptr uncaught = std::current_exception()) {
        try {
            std::rethrow_exception(uncaught);
        } catch (const std::bad_alloc&) {
            Diagnostics::outOfMemory(program_invocation_name);
            std::_Exit(1);
        } catch (...) {
        }
    }
    std::abort();
}

struct OutOfMemoryAtStartUp {
    OutOfMemoryAtStartUp() { std::set_terminate(endOnUncaughtException); }
};

// Made before every other static object of the program.
const OutOfMemoryAtStartUp handler __attribute__((init_priority(101)));

// Standard error is collected in a buffer of its own and written when the
// buffer fills and at exit, as standard output is: a document with many
// warnings would otherwise cost a system call for each of them. The bytes
// and their order stay the same; the out-of-memory report flushes first.
char standardErrorBuffer[1 << 16];

void collectStandardError() {
    std::setvbuf(stderr, standardErrorBuffer, _IOFBF, sizeof standardErrorBuffer);
}

} // namespace

int main(int argc, char** argv) {
    collectStandardError();
    return runVelorinCommand(argc, argv);
}
