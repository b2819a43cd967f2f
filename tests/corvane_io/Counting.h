// Counting: File and String subclasses that count their destructions, so
// that a test sees which holder deleted which object.
#ifndef VELORIN_TESTS_CORVANE_IO_COUNTING_H
#define VELORIN_TESTS_CORVANE_IO_COUNTING_H

#include <string>

#include <corvane.io/File.h>
#include <corvane/String.h>

class CountedFile : public corvane::io::File {
public:
    explicit CountedFile(const std::string& name) : corvane::io::File(name.c_str()) {}
    ~CountedFile() override { ++deletions(); }

    static int& deletions() {
        static int count = 0;
        return count;
    }
};

class CountedString : public corvane::base::String {
public:
    explicit CountedString(const char* text) : corvane::base::String(text) {}
    ~CountedString() override { ++deletions(); }

    static int& deletions() {
        static int count = 0;
        return count;
    }
};

#endif
