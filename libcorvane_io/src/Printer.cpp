#include <corvane.io/Printer.h>

namespace corvane {
namespace io {

Printer::~Printer() = default;

} // namespace io
} // namespace corvane
