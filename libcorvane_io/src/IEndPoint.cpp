/*
 * Reads a line through one-byte read() calls; the line end is consumed and returned, not appended.
 */
#include <corvane.io/IEndPoint.h>

#include <corvane/StringBuffer.h>

namespace corvane {
namespace io {

namespace {

const long END_OF_INPUT = -1;
const unsigned char LINE_FEED = 10;
const unsigned char CARRIAGE_RETURN = 13;

} // namespace

IEndPoint::~IEndPoint() = default;

long IEndPoint::readToLineEnd(::corvane::base::StringBuffer& line) const {
    unsigned char byte = 0;
    while (read(&byte, 1) > 0) {
        if (byte == LINE_FEED || byte == CARRIAGE_RETURN) {
            return byte;
        }
        line.append(static_cast<long>(byte));
    }
    // A read of 0 or less ends here too; bytes already appended stay in line.
    return END_OF_INPUT;
}

} // namespace io
} // namespace corvane
