// Warnings: what the converter tells the writer of a document about places
// that look wrong, one line each on standard error in the form compilers use:
// "FILE:LINE: warning: MESSAGE\n" (FILE as given on the command line, LINE
// counted from 1 in that file). A warning is a note: the output and the exit
// status do not change with it. Quiet, nothing is written.
//
// Ownership: texts are borrowed for the call. Throws what writing to
// standard error throws, and std::bad_alloc.
#ifndef VELORIN_WARNINGS_H
#define VELORIN_WARNINGS_H

#include <string>

namespace velorin {

class Warnings {
public:
    explicit Warnings(bool quiet) : quiet(quiet) {}

    void warn(const std::string& file, long line, const std::string& message) const;
    // warn(file, line, noEntry(key)).
    void warnOfNoEntry(const std::string& file, long line, const char* key) const;

    // The messages, with the key (document text) set in as it stands.
    static std::string entryInParagraph(const std::string& key);
    static std::string keyDefinedAgain(const std::string& key, const std::string& firstFile,
                                       long firstLine);
    static std::string noEntry(const std::string& key);

private:
    // The line's "FILE:LINE: warning: " in scratch, and its end written.
    void startLine(const std::string& file, long line) const;
    void endLine() const;

    const bool quiet;
    mutable std::string scratch;
};

} // namespace velorin

#endif
