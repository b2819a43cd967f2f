// Warnings: the writer's notes on standard error.
#include <velorin/Warnings.h>

#include <corvane.io/IO.h>

#include "Decimal.h"

using corvane::io::IO;

namespace velorin {

namespace {

const char NO_ENTRY_OPENING[] = "no bibliography entry '";

} // namespace

// The line is made whole first, in one buffer kept from one warning to the
// next: document text never reaches a format.
void Warnings::warn(const std::string& file, long line, const std::string& message) const {
    if (quiet) {
        return;
    }
    startLine(file, line);
    scratch += message;
    endLine();
}

// The same line as warn(file, line, noEntry(key)), without the message made
// apart: a document may cite a missing key many times.
void Warnings::warnOfNoEntry(const std::string& file, long line, const char* key) const {
    if (quiet) {
        return;
    }
    startLine(file, line);
    scratch.append(NO_ENTRY_OPENING, sizeof NO_ENTRY_OPENING - 1);
    scratch += key;
    scratch += '\'';
    endLine();
}

void Warnings::startLine(const std::string& file, long line) const {
    static const char WARNING[] = ": warning: ";
    scratch.clear();
    scratch += file;
    scratch += ':';
    appendDecimal(scratch, line);
    scratch.append(WARNING, sizeof WARNING - 1);
}

void Warnings::endLine() const {
    scratch += '\n';
    IO::err()->print(scratch.data(), static_cast<long>(scratch.size()));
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
    return NO_ENTRY_OPENING + key + "'";
}

} // namespace velorin
