#include <corvane.io/Writer.h>

namespace corvane {
namespace io {

Writer::~Writer() = default;

} // namespace io
} // namespace corvane
