#include <corvane.io/IEndPoint.h>

namespace corvane {
namespace io {

IEndPoint::~IEndPoint() = default;

} // namespace io
} // namespace corvane
