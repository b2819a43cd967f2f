// Diagnostics: the converter's messages on standard error and the exit
// status they add up to.
//
// Every message begins with the program's name (the last component of the
// path it was started under, or velorin2html when it was started without
// one: an empty or missing argv[0]). A usage error is followed by the line that
// points at --help and makes the status 2; any other message makes it 1.
// A reason is the C library's text for an error number (strerror). File
// names are written as given, as arguments of fixed formats. Nothing here
// throws.
#ifndef VELORIN_COMMAND_DIAGNOSTICS_H
#define VELORIN_COMMAND_DIAGNOSTICS_H

#include <corvane/String.h>

class Diagnostics {
public:
    // programPath: the program's path as started (argv[0], null or empty
    // when there is none); its last component names the program in every
    // message.
    explicit Diagnostics(const char* programPath);
    ~Diagnostics();
    Diagnostics(const Diagnostics&) = delete;
    Diagnostics& operator=(const Diagnostics&) = delete;

    // error: the error number whose text ends the message.
    void cannotReadInput(const char* name, int error);
    void cannotReadStylesheet(const char* name, int error);
    void cannotWriteOutput(const char* name, int error);
    void outputIsAnInput(const char* name);
    void errorWritingOutput();
    // A text grew past the longest an int length carries (a
    // TextTooLongException reached the run); nothing is written.
    void inputLineTooLong();

    // "PROG: out of memory", for a run that an allocation failure ended:
    // written straight to standard error without allocating anything, and
    // so without a Diagnostics object (also before main, when the standard
    // writers may not exist yet).
    static void outOfMemory(const char* programPath);

    // Usage errors.
    void unknownOption(const char* argument);
    void optionNeedsValue(const char* option);
    void invalidLanguageTag(const char* tag);
    void safeNeedsHtml();

    // True once an input file or the stylesheet could not be read.
    bool readFailed() const;
    // 2 after a usage error, else 1 once anything was reported, else 0.
    int exitStatus() const;
    // The last component of the program's path; borrowed.
    const char* getProgramName() const;

private:
    void usageError();

    corvane::base::String* program;
    bool failed;
    bool failedToRead;
    bool misused;
};

#endif
