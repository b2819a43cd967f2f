// LineOutput: what a line's output does when its buffer is full, and how
// it hands the text on.
#include "LineOutput.h"

namespace velorin {

void LineOutput::makeRoom(const char* text, std::size_t length) {
    if (!streaming) {
        grow(count + length);
        return;
    }
    handOn(text);
    if (length > capacity) {
        writer.print(text, static_cast<long>(length));
    }
}

void LineOutput::grow(std::size_t needed) {
    std::size_t larger = capacity * 2;
    if (larger < needed) {
        larger = needed;
    }
    char* moved = new char[larger];
    std::memcpy(moved, chars, count);
    if (chars != inlineChars) {
        delete[] chars;
    }
    chars = moved;
    capacity = larger;
}

void LineOutput::handOn(const char* next) {
    if (!framed) {
        framed = true;
        const char first = count > start ? chars[start] : next != nullptr ? *next : '\0';
        if (beforeBracket != nullptr && first == '[') {
            writer.print(beforeBracket);
            writer.print(chars + start, static_cast<long>(count - start));
            count = 0;
            return;
        }
    }
    writer.print(chars, static_cast<long>(count));
    count = 0;
}

} // namespace velorin
