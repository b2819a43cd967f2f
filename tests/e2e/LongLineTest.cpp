// Lines past a gigabyte: the converter either converts them whole or refuses
// them with its message, and it ends within a time bound either way (a size
// that wrapped used to make it loop for ever). The runs need several
// gigabytes of memory and disk, so they are skipped on smaller machines.
#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ConverterRun.h"

namespace fs = std::filesystem;

namespace {

const std::int64_t GIB = std::int64_t(1) << 30;
// Below this much available memory (MemAvailable) or free space in the
// temporary folder the runs are not tried.
const std::int64_t NEEDED_MEMORY = 8 * GIB;
const std::int64_t NEEDED_DISK = 8 * GIB;
// A run that takes longer is ended and fails the test: it hangs. A run
// takes about 10 s here, under the sanitizers about 60 s.
const int TIME_BOUND_SECONDS = 240;
const char LINE_BYTE = 'q';
const std::int64_t WRITE_CHUNK = std::int64_t(1) << 24;

std::int64_t availableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::int64_t kib = 0;
    std::string unit;
    while (meminfo >> key >> kib >> unit) {
        if (key == "MemAvailable:") {
            return kib * 1024;
        }
    }
    return 0;
}

std::int64_t freeDisk(const std::string& folder) {
    struct statvfs status;
    if (::statvfs(folder.c_str(), &status) != 0) {
        return 0;
    }
    return static_cast<std::int64_t>(status.f_bavail) * static_cast<std::int64_t>(status.f_frsize);
}

// Writes before, a line of length bytes, then after.
void writeLongLine(const std::string& path, const std::string& before, std::int64_t length,
                   const std::string& after) {
    std::ofstream out(path, std::ios::binary);
    out << before;
    std::string chunk(static_cast<std::size_t>(WRITE_CHUNK), LINE_BYTE);
    for (std::int64_t left = length; left > 0; left -= WRITE_CHUNK) {
        out.write(chunk.data(),
                  static_cast<std::streamsize>(left < WRITE_CHUNK ? left : WRITE_CHUNK));
    }
    out << after;
    ASSERT_TRUE(out.good()) << "could not write " << path;
}

// A paragraph line, a blank line, then a line of length bytes.
void writeDocument(const std::string& path, std::int64_t length) {
    writeLongLine(path, "A short paragraph first.\n\n", length, "\n");
}

// The converter on input, with --out output, the format and any further
// arguments, in the folder, ended after the time bound (a hang).
RunOutcome convert(const ConverterFolder& folder, const std::string& input,
                   const std::string& output, const std::string& format,
                   const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments{input, "--format", format, "--out", output};
    arguments.insert(arguments.end(), more.begin(), more.end());
    RunOptions options;
    options.timeLimit = std::chrono::seconds(TIME_BOUND_SECONDS);
    return folder.run(velorin2html(), arguments, options);
}

// Checks that the file at path is prefix, length line bytes, then suffix,
// without reading it into memory at once.
void expectExpanded(const std::string& path, const std::string& prefix, std::int64_t length,
                    const std::string& suffix) {
    std::error_code error;
    std::int64_t size = static_cast<std::int64_t>(fs::file_size(path, error));
    ASSERT_FALSE(error) << "no output " << path;
    ASSERT_EQ(static_cast<std::int64_t>(prefix.size() + suffix.size()) + length, size);
    std::ifstream in(path, std::ios::binary);
    std::string head(prefix.size(), '\0');
    in.read(&head[0], static_cast<std::streamsize>(head.size()));
    ASSERT_EQ(prefix, head);
    std::vector<char> chunk(static_cast<std::size_t>(WRITE_CHUNK));
    for (std::int64_t left = length; left > 0;) {
        std::int64_t part = left < WRITE_CHUNK ? left : WRITE_CHUNK;
        in.read(chunk.data(), static_cast<std::streamsize>(part));
        for (std::int64_t i = 0; i < part; ++i) {
            ASSERT_EQ(LINE_BYTE, chunk[static_cast<std::size_t>(i)])
                << "at byte " << length - left + i << " of the line";
        }
        left -= part;
    }
    std::string tail(suffix.size(), '\0');
    in.read(&tail[0], static_cast<std::streamsize>(tail.size()));
    EXPECT_EQ(suffix, tail);
}

class LongLine : public testing::Test {
protected:
    void SetUp() override {
        if (availableMemory() < NEEDED_MEMORY) {
            GTEST_SKIP() << "less than 8 GiB of memory available";
        }
        if (freeDisk(folder.path()) < NEEDED_DISK) {
            GTEST_SKIP() << "less than 8 GiB free in " << folder.path();
        }
    }
    ConverterFolder folder{"velorin-long-line"};
};

} // namespace

// The output of a 1.1 GiB line is that of a short twin with the line grown,
// in both formats.
TEST_F(LongLine, AGigabyteLineConvertsWhole) {
    const std::int64_t length = GIB + GIB / 10;
    const std::int64_t twinLength = 16;
    writeDocument(folder.at("twin.vel"), twinLength);
    writeDocument(folder.at("long.vel"), length);
    for (const char* format : {"html", "tex"}) {
        SCOPED_TRACE(format);
        RunOutcome twin = convert(folder, "twin.vel", "twin", format);
        ASSERT_EQ(0, twin.status) << twin.standardError;
        std::string twinOutput = folder.readFile(std::string("twin.") + format);
        std::string::size_type line = twinOutput.find(std::string(twinLength, LINE_BYTE));
        ASSERT_NE(std::string::npos, line);
        RunOutcome run = convert(folder, "long.vel", "long", format);
        ASSERT_EQ(0, run.status) << "the converter ended by " << run.ending;
        EXPECT_EQ("", run.standardError);
        expectExpanded(folder.at(std::string("long.") + format), twinOutput.substr(0, line), length,
                       twinOutput.substr(line + twinLength));
        fs::remove(folder.at(std::string("long.") + format));
    }
}

// One byte more than the longest length an int carries, as a paragraph
// line, inside a verbatim block and as the stylesheet: refused with the
// message, exit status 1 and no output file.
TEST_F(LongLine, ALineLongerThanTheIntRangeIsRefused) {
    const std::int64_t length = std::int64_t(1) << 31;
    const struct {
        const char* label;
        const char* before;
        const char* after;
        bool stylesheet;
    } cases[] = {
        {"paragraph", "A short paragraph first.\n\n", "\n", false},
        {"verbatim block", "~\nshort\n", "\n~\n", false},
        {"stylesheet", "p { margin: 0 }\n", "\n", true},
    };
    writeLongLine(folder.at("short.vel"), "A short paragraph.\n", 0, "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        writeLongLine(folder.at("long"), c.before, length, c.after);
        RunOutcome run = c.stylesheet
                             ? convert(folder, "short.vel", "out", "html", {"--style", "long"})
                             : convert(folder, "long", "out", "html");
        fs::remove(folder.at("long"));
        EXPECT_EQ(1, run.status) << "the converter ended by " << run.ending;
        EXPECT_EQ("velorin2html: input line too long\n", run.standardError);
        EXPECT_FALSE(fs::exists(folder.at("out.html")));
    }
}
