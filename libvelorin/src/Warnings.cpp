// Warnings: the writer's notes on standard error.
#include <velorin/Warnings.h>

#include <corvane.io/IO.h>

using corvane::io::IO;

namespace velorin {

// The line is made whole first: document text never reaches a format.
void Warnings::warn(const std::string& file, long line, const std::string& message) const {
    if (quiet) {
        return;
    }
    // One buffer for every warning's line, kept from one to the next.
    std::string& text = scratch;
    text.clear();
    text += file;
    text += ':';
    text += std::to_string(line);
    text += ": warning: ";
    text += message;
    text += '\n';
    IO::err()->print(text.c_str(), static_cast<long>(text.size()));
}

std::string Warnings::entryInParagraph(const std::string& key) {
    return "bibliography entry '" + key + "' starts inside a paragraph";
}

std::string Warnings::keyDefinedAgain(const std::string& key, const std::string& firstFile,
                                      long firstLine) {
    return "bibliography key '" + key + "' is defined again (first at " + firstFile + ":" +
           std::to_string(firstLine) + ")";
}

std::string Warnings::noEntry(const std::string& key) {
    static const char OPENING[] = "no bibliography entry '";
    std::string message;
    message.reserve(sizeof OPENING + key.size());
    message.append(OPENING, sizeof OPENING - 1);
    message += key;
    message += '\'';
    return message;
}

} // namespace velorin
