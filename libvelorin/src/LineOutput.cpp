// LineOutput: what a line's output does when its buffer is full, and how
// it hands the text on.
#include "LineOutput.h"

namespace velorin {

void LineOutput::makeRoom(const char* text, std::size_t length) {
    if (!streaming) {
        bytes.reserve(bytes.size() + length);
        return;
    }
    handOn(text);
    if (length > bytes.room()) {
        writer.print(text, static_cast<long>(length));
    }
}

void LineOutput::handOn(const char* next) {
    const char* chars = bytes.data();
    const std::size_t count = bytes.size();
    if (!framed) {
        framed = true;
        const char first = count > start ? chars[start] : next != nullptr ? *next : '\0';
        if (beforeBracket != nullptr && first == '[') {
            writer.print(beforeBracket);
            writer.print(chars + start, static_cast<long>(count - start));
            bytes.truncate(0);
            return;
        }
    }
    writer.print(chars, static_cast<long>(count));
    bytes.truncate(0);
}

} // namespace velorin
