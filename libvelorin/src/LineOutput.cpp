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
    if (bytes.inLentStorage()) {
        handOnLent();
        return;
    }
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

// The line lies where the writer writes next: written in place unless the
// frame starts otherwise, when the text is taken out of the way first.
void LineOutput::handOnLent() {
    const char* chars = bytes.data();
    const std::size_t count = bytes.size();
    framed = true;
    bytes.truncate(0);
    if (beforeBracket != nullptr && count > start && chars[start] == '[') {
        const std::string text(chars + start, count - start);
        writer.print(beforeBracket);
        writer.print(text.data(), static_cast<long>(text.size()));
        return;
    }
    writer.writeLent(static_cast<long>(count));
}

} // namespace velorin
