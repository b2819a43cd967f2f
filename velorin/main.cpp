// velorin2html: converts Velorin documents into one HTML page or, started as
// velorin2tex or with --format tex, into one LaTeX document. The run itself
// is in Command.h.
#include <cerrno>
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

} // namespace

int main(int argc, char** argv) {
    return runVelorinCommand(argc, argv);
}
