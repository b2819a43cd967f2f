// Tests of the core file over real files in a temporary directory.
#include <corvane.core.io/File.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>
#include <vector>

#include <corvane.core/CRuntime.h>

#include "AllocationSweep.h"
#include "BalancedTest.h"
#include "TemporaryFolder.h"

using namespace corvane::core::io;
using corvane::core::base::CRuntime_free;

namespace {

class CoreFileTest : public BalancedTest {
protected:
    // Sets the access and the modification time to the same second, so a test can expect exact
    // values in place of the moment the file was written. A failed ASSERT returns from this helper
    // only, and the calling test goes on.
    static void setModification(const std::string& name, time_t seconds) {
        struct utimbuf times = {seconds, seconds};
        ASSERT_EQ(0, utime(name.c_str(), &times));
    }

    TemporaryFolder directory;
};

TEST_F(CoreFileTest, ExistsOnlyForFilesThatCanBeOpenedForReading) {
    std::string present = directory.writeFile("present.txt", "x");
    IFile* file = new_File(present.c_str());
    EXPECT_EQ(1, file->exists(file));
    EXPECT_EQ(0, file->isOpen(file));
    free_File(file);

    file = new_File(directory.at("missing.txt").c_str());
    EXPECT_EQ(0, file->exists(file));
    free_File(file);

    file = new_File((present + "/below-a-file").c_str());
    EXPECT_EQ(0, file->exists(file));
    free_File(file);
}

// Root reads every file whatever its permission bits, so the unreadable case
// runs in a child process that has given up root for the nobody account.
TEST_F(CoreFileTest, ExistsIsFalseForAFileThatCannotBeRead) {
    // Another account must be able to search the folder; otherwise the child could not reach
    // readable.txt either and bit 1 would be reported. The modes are set before the fork, because
    // the child may no longer be allowed to change them.
    ASSERT_EQ(0, chmod(directory.path().c_str(), 0755));
    std::string readable = directory.writeFile("readable.txt", "r");
    std::string locked = directory.writeFile("locked.txt", "l");
    ASSERT_EQ(0, chmod(readable.c_str(), 0644));
    ASSERT_EQ(0, chmod(locked.c_str(), 0000));
    pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        // The group goes first: once the user is no longer root, the process may not change its
        // group. Exit code 10 lies outside the result bits, which reach 7 at most. An ordinary
        // user skips the change and is refused the locked file anyway.
        if (geteuid() == 0 && (setegid(65534) != 0 || seteuid(65534) != 0)) {
            _exit(10);
        }
        IFile* open = new_File(readable.c_str());
        IFile* closed = new_File(locked.c_str());
        // Each failed expectation sets its own bit, so several can be told apart in one exit code:
        // a locked file that both exists and opens gives 2 | 4 = 6.
        int code = (open->exists(open) == 1 ? 0 : 1) | (closed->exists(closed) == 0 ? 0 : 2) |
                   (closed->open(closed, "r") == 0 ? 0 : 4);
        free_File(open);
        free_File(closed);
        // _exit ends the child without running exit handlers or flushing the stdio buffers copied
        // from the parent, so the test program's pending output is not written twice.
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 10) {
        GTEST_SKIP() << "cannot give up root to make a file unreadable";
    }
    EXPECT_EQ(0, WEXITSTATUS(status)) << "1: readable file absent, 2: locked file present, "
                                         "4: locked file opened";
}

// Opening a record that is already open answers 1 and changes nothing, so the caller cannot tell
// from the answer that the new mode was ignored. The unchanged stream pointer and the intact
// content show it.
TEST_F(CoreFileTest, OpeningTwiceKeepsTheFirstStreamAndMode) {
    std::string name = directory.writeFile("kept.txt", "content");
    IFile* file = new_File(name.c_str());
    ASSERT_EQ(1, file->open(file, "r"));
    FILE* first = file->stream;
    // Reopening with "w" would truncate the file.
    EXPECT_EQ(1, file->open(file, "w"));
    EXPECT_EQ(first, file->stream);
    EXPECT_EQ("content", readFile(name));
    free_File(file);
}

// The five bytes are read as 1, 2 and then 2 of the 10 asked for. Only that short read turns eof
// on; closing turns it off again, so a caller has to ask before it closes.
TEST_F(CoreFileTest, ReadsToTheEndAndReportsIt) {
    std::string name = directory.writeFile("five.txt", "he\xe9lo");
    IFile* file = new_File(name.c_str());
    ASSERT_EQ(1, file->open(file, "rb"));
    unsigned char buffer[16] = {};
    EXPECT_EQ(1, file->read(file, buffer, 1));
    EXPECT_EQ('h', buffer[0]);
    EXPECT_EQ(2, file->read(file, buffer, 2));
    EXPECT_EQ(0xe9, buffer[1]);
    EXPECT_EQ(0, file->isEOF(file));
    EXPECT_EQ(2, file->read(file, buffer, 10));
    EXPECT_EQ('l', buffer[0]);
    EXPECT_EQ(1, file->isEOF(file));
    EXPECT_EQ(0, file->read(file, buffer, 1));
    EXPECT_EQ(1, file->isEOF(file));
    EXPECT_EQ(1, file->close(file));
    EXPECT_EQ(0, file->isEOF(file));
    EXPECT_EQ(0, file->isOpen(file));
    free_File(file);
}

// A read that takes exactly the last byte does not yet report the end; the next one, which finds
// nothing, does. The byte 0xff held in a signed char equals -1, the usual value of EOF, so the
// test also shows that it is not taken for the end.
TEST_F(CoreFileTest, SingleByteReadsMeetTheEndOnTheByteAfterTheLast) {
    std::string name = directory.writeFile("one.txt", "\xff");
    IFile* file = new_File(name.c_str());
    ASSERT_EQ(1, file->open(file, "rb"));
    unsigned char byte = 0;
    EXPECT_EQ(1, file->read(file, &byte, 1));
    EXPECT_EQ(0xff, byte);
    EXPECT_EQ(0, file->isEOF(file));
    EXPECT_EQ(0, file->read(file, &byte, 1));
    EXPECT_EQ(1, file->isEOF(file));
    free_File(file);
}

// Every run File_readToLineEnd answers over bytes with the given capacity, as
// "text|end" (end 10, 13, 0 for a full buffer, -1 for nothing more), then the
// single bytes File_read still finds after the first run, and the eof flag.
struct LineRuns {
    std::vector<std::string> runs;
    std::string restAfterFirst;
    int eof;
};

// Reads until lineEnd is -1 and records that last run too, which may still carry text, as in
// "cd|-1". The capacity must not go beyond the 64 bytes of the buffer. The text is taken by count,
// so zero bytes in a run are kept.
LineRuns readRuns(IFile* file, long capacity) {
    LineRuns result;
    char buffer[64] = {};
    for (int lineEnd = 0; lineEnd != -1;) {
        long count = File_readToLineEnd(file, buffer, capacity, &lineEnd);
        result.runs.push_back(std::string(buffer, count) + "|" + std::to_string(lineEnd));
    }
    result.eof = file->isEOF(file);
    return result;
}

TEST_F(CoreFileTest, ReadToLineEndTakesTheBytesOfSingleByteReadsUpToTheLineEnd) {
    // A carriage return and a line feed each end a run: "ab\r\ncd\r" gives "ab|13" and then an
    // empty run "|10". A full buffer comes before a line end not yet read: "abc\n" with capacity 3
    // gives "abc|0", then "|10".
    const struct {
        const char* label;
        std::string bytes;
        long capacity;
        std::vector<std::string> runs;
    } cases[] = {
        {"empty file", "", 8, {"|-1"}},
        {"line feed ends a run", "ab\ncd", 8, {"ab|10", "cd|-1"}},
        {"carriage return ends a run", "ab\r\ncd\r", 8, {"ab|13", "|10", "cd|13", "|-1"}},
        {"a full buffer ends a run", "abcdefg\n", 3, {"abc|0", "def|0", "g|10", "|-1"}},
        {"an exactly full buffer", "abc\n", 3, {"abc|0", "|10", "|-1"}},
        {"zero and high bytes are stored",
         std::string("a\0\xff\x80\n", 5),
         8,
         {std::string("a\0\xff\x80|10", 7), "|-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        IFile* file = new_File(directory.writeFile("lines.txt", c.bytes).c_str());
        ASSERT_EQ(1, file->open(file, "rb"));
        LineRuns result = readRuns(file, c.capacity);
        EXPECT_EQ(c.runs, result.runs);
        EXPECT_EQ(1, result.eof);
        free_File(file);
    }
}

// The runs single-byte File_read calls give over the same file.
std::vector<std::string> runsByteByByte(IFile* file, long capacity) {
    std::vector<std::string> runs;
    std::string run;
    unsigned char byte = 0;
    // Builds the expected runs one byte at a time. A failed read closes the last run with -1, even
    // an empty one. A run is cut as soon as it reaches the capacity, before the next byte is
    // looked at, which is why a full buffer answers 0 even when a line end follows.
    for (;;) {
        bool got = file->read(file, &byte, 1) == 1;
        if (!got || byte == '\n' || byte == '\r') {
            runs.push_back(run + "|" + (got ? std::to_string(byte) : "-1"));
            run.clear();
            if (!got) {
                return runs;
            }
        } else {
            run += static_cast<char>(byte);
            if (static_cast<long>(run.size()) == capacity) {
                runs.push_back(run + "|0");
                run.clear();
            }
        }
    }
}

// Lines of every length up to a few thousand bytes cross the system
// stream's buffer at every offset; the runs must not notice.
TEST_F(CoreFileTest, ReadToLineEndAgreesWithSingleByteReadsAcrossBufferRefills) {
    std::string bytes;
    // The lengths go 0, 13, 104, 741, 200, 1413 and so on, below 5000. The remainder by 3 picks
    // the line end: 0 gives "\r\n", 1 gives "\n" as for 13, and 2 gives "\r" as for 104.
    for (int length = 0; bytes.size() < 200000; length = (length * 7 + 13) % 5000) {
        bytes +=
            std::string(static_cast<std::size_t>(length), static_cast<char>('a' + length % 26));
        bytes += length % 3 == 0 ? "\r\n" : length % 3 == 1 ? "\n" : "\r";
    }
    std::string name = directory.writeFile("long.txt", bytes);
    // With capacity 1 each byte that is no line end fills a run; 100000 is beyond the longest
    // possible line of 4999 bytes, so there runs end only at line ends or at the end of the file.
    for (long capacity : {1L, 64L, 1024L, 4096L, 100000L}) {
        SCOPED_TRACE(capacity);
        IFile* byByte = new_File(name.c_str());
        IFile* byRun = new_File(name.c_str());
        ASSERT_EQ(1, byByte->open(byByte, "rb"));
        ASSERT_EQ(1, byRun->open(byRun, "rb"));
        std::vector<std::string> runs;
        // Exactly as large as the capacity passed on: a run gets no room for a closing zero byte,
        // and its text is taken by count.
        std::vector<char> buffer(static_cast<std::size_t>(capacity));
        for (int lineEnd = 0; lineEnd != -1;) {
            long count = File_readToLineEnd(byRun, buffer.data(), capacity, &lineEnd);
            std::string run(buffer.data(), static_cast<std::size_t>(count));
            runs.push_back(run + "|" + std::to_string(lineEnd));
        }
        EXPECT_EQ(runsByteByByte(byByte, capacity), runs);
        free_File(byByte);
        free_File(byRun);
    }
}

// The run "one" consumes its carriage return and no more, so the single read finds 't', the next
// run is "wo" and the block read gets the five bytes of "three". Line, single and block reads
// share one position and can be mixed.
TEST_F(CoreFileTest, ReadToLineEndLeavesTheStreamRightAfterTheLineEnd) {
    IFile* file = new_File(directory.writeFile("mixed.txt", "one\rtwo\nthree").c_str());
    ASSERT_EQ(1, file->open(file, "rb"));
    char buffer[16] = {};
    int lineEnd = 0;
    EXPECT_EQ(3, File_readToLineEnd(file, buffer, sizeof buffer, &lineEnd));
    EXPECT_EQ(13, lineEnd);
    EXPECT_EQ(0, file->isEOF(file));
    unsigned char byte = 0;
    ASSERT_EQ(1, file->read(file, &byte, 1));
    EXPECT_EQ('t', byte) << "the run took a byte beyond its line end";
    EXPECT_EQ(2, File_readToLineEnd(file, buffer, sizeof buffer, &lineEnd));
    EXPECT_EQ(std::string("wo"), std::string(buffer, 2));
    EXPECT_EQ(10, lineEnd);
    EXPECT_EQ(5, file->read(file, buffer, sizeof buffer));
    free_File(file);
}

// Block and single reads of a record that reads ahead: eof turns on at the
// first read that finds nothing more, never earlier, whatever mix of reads
// led there. A step is a line read ("L"), a single read ("1") or a block
// read of the given size; each answers "bytes/eof".
TEST_F(CoreFileTest, ReadsAheadAndStillMeetTheEndWhereSingleReadsWould) {
    std::string big(150000, 'b');
    // In "ab\ncdef" the line takes three bytes and two blocks take the rest; the second block
    // stops exactly at the end, so eof is still 0 and only the next, empty read gives 1. A line
    // read of "c" without a line end has already met the end and answers 1 at once.
    const struct {
        const char* label;
        std::string bytes;
        std::vector<long> reads; // 0 for a line read, else the block size
        std::vector<std::string> answers;
    } cases[] = {
        {"a block of exactly the rest", "0123456789", {10, 1}, {"0123456789/0", "/1"}},
        {"a block that runs short", "0123456789", {4, 100}, {"0123/0", "456789/1"}},
        {"a line, then blocks", "ab\ncdef", {0, 2, 2, 2}, {"ab/0", "cd/0", "ef/0", "/1"}},
        {"a single read after the last line", "ab\nc", {0, 0, 1}, {"ab/0", "c/1", "/1"}},
        {"a block past the buffer", big, {1, 200000}, {"b/0", big.substr(1) + "/1"}},
        {"a block as large as the rest", big, {150000, 1}, {big + "/0", "/1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        IFile* file = new_File(directory.writeFile("ahead.txt", c.bytes).c_str());
        ASSERT_EQ(1, file->open(file, "rb"));
        std::vector<std::string> answers;
        std::vector<char> buffer(200000);
        for (long size : c.reads) {
            long count = 0;
            if (size == 0) {
                int lineEnd = 0;
                count = file->readToLineEnd(file, buffer.data(), 64, &lineEnd);
            } else {
                count = file->read(file, buffer.data(), size);
            }
            answers.push_back(std::string(buffer.data(), static_cast<std::size_t>(count)) + "/" +
                              std::to_string(file->isEOF(file)));
        }
        EXPECT_EQ(c.answers, answers);
        free_File(file);
    }
}

// A record over a lent stream reads no further than asked: the lender finds
// the stream right after the bytes the record handed out.
TEST_F(CoreFileTest, ALentStreamIsLeftRightAfterWhatWasRead) {
    std::string name = directory.writeFile("lent.txt", "first\nsecond\nthird");
    std::FILE* stream = std::fopen(name.c_str(), "rb");
    ASSERT_NE(nullptr, stream);
    IFile* file = File_GetFileForStream(stream);
    char buffer[16] = {};
    int lineEnd = 0;
    // "first" and its line feed are taken, 's' is read by the lender, "ec" by the record and 'o'
    // by the lender again. Reading ahead here would take bytes the lender still expects.
    EXPECT_EQ(5, file->readToLineEnd(file, buffer, sizeof buffer, &lineEnd));
    EXPECT_EQ('s', std::fgetc(stream)) << "after a line read";
    EXPECT_EQ(2, file->read(file, buffer, 2));
    EXPECT_EQ(std::string("ec"), std::string(buffer, 2));
    EXPECT_EQ('o', std::fgetc(stream)) << "after a block read";
    // Freeing the record leaves the lent stream open, so closing it stays the lender's task.
    free_File(file);
    std::fclose(stream);
}

// Bytes read ahead are given back before a write or a flush, so both act
// where the reading stopped.
TEST_F(CoreFileTest, WritesAndFlushesActWhereTheReadingStopped) {
    std::string name = directory.writeFile("update.txt", "abc\ndef\nghi\n");
    IFile* file = new_File(name.c_str());
    ASSERT_EQ(1, file->open(file, "r+"));
    char buffer[16] = {};
    int lineEnd = 0;
    EXPECT_EQ(3, file->readToLineEnd(file, buffer, sizeof buffer, &lineEnd));
    EXPECT_EQ(1, file->flush(file));
    // "abc" and its line feed are 4 bytes, so the stream's own position has to be 4 even if the
    // record had read further into its buffer.
    EXPECT_EQ(4L, std::ftell(file->stream)) << "the flush gave the read-ahead back";
    unsigned char byte = 0;
    EXPECT_EQ(1, file->read(file, &byte, 1));
    EXPECT_EQ('d', byte);
    // The read of 'd' leaves the position at 5, so XY replaces "ef" and the second line becomes
    // "dXY". C requires a positioning call between a read and a write on an update stream; the
    // test makes none, so the record has to see to it.
    EXPECT_EQ(1, file->write(file, "XY", 2));
    EXPECT_EQ(1, file->close(file));
    std::FILE* check = std::fopen(name.c_str(), "rb");
    ASSERT_NE(nullptr, check);
    char text[32] = {};
    std::size_t length = std::fread(text, 1, sizeof text, check);
    std::fclose(check);
    EXPECT_EQ(std::string("abc\ndXY\nghi\n"), std::string(text, length));
    free_File(file);
}

TEST_F(CoreFileTest, ReadToLineEndWithoutAStreamStoresNothing) {
    IFile* file = new_File(directory.at("missing.txt").c_str());
    EXPECT_EQ(0, file->open(file, "r"));
    char buffer[4] = {};
    int lineEnd = 0;
    EXPECT_EQ(0, File_readToLineEnd(file, buffer, sizeof buffer, &lineEnd));
    // The -1 lets a loop that reads until -1, such as readRuns, end even when the open failed. eof
    // stays 0, so a caller can tell a file that ended from one that was not opened.
    EXPECT_EQ(-1, lineEnd);
    EXPECT_EQ(0, file->isEOF(file)) << "no stream is not the end of a file";
    free_File(file);
}

TEST_F(CoreFileTest, WritesWholeBlocksAndSingleBytes) {
    std::string name = directory.at("out.txt");
    IFile* file = new_File(name.c_str());
    ASSERT_EQ(1, file->open(file, "w"));
    // An empty write answers 0, and "ignored" leaves no trace in the file. A write answers 1 for
    // success, not the number of bytes.
    EXPECT_EQ(0, file->write(file, "ignored", 0));
    EXPECT_EQ(1, file->write(file, "abc", 3));
    EXPECT_EQ(1, file->write(file, "\x80", 1));
    EXPECT_EQ(1, file->flush(file));
    EXPECT_EQ(std::string("abc\x80"), readFile(name));
    free_File(file);
    EXPECT_EQ(std::string("abc\x80"), readFile(name));
}

TEST_F(CoreFileTest, ARecordWithoutAStreamAnswersFailureWithoutTouchingIt) {
    IFile* file = new_File(directory.at("missing.txt").c_str());
    EXPECT_EQ(0, file->open(file, "r"));
    unsigned char buffer[4] = {};
    EXPECT_EQ(0, file->read(file, buffer, 4));
    EXPECT_EQ(0, file->isEOF(file));
    EXPECT_EQ(0, file->write(file, "abc", 3));
    EXPECT_EQ(0, file->flush(file));
    EXPECT_EQ(0, file->close(file));
    // Unlike the calls above, this one does not answer 0 for a record without a stream: it gives
    // an allocated, empty text, which the caller must free.
    char* text = file->readCharacters(file);
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("", text);
    CRuntime_free(text);
    free_File(file);
}

// Null, the answer for text with a byte above 127, has to be told apart from the empty text of an
// empty file. The check stops at the first zero byte: "ab\0\xe9" gives "ab", though the byte after
// the zero would be refused.
TEST_F(CoreFileTest, ReadCharactersTakesAsciiTextUpToItsFirstZeroByte) {
    const struct {
        const char* label;
        std::string bytes;
        const char* expected; // null: refused
    } cases[] = {
        {"ascii", "plain text", "plain text"},
        {"accent first", "\xe9t\xe9", nullptr},
        {"utf-8 accent first", "\xc3\xa9t\xc3\xa9", nullptr},
        {"accent later", "abc\xe9", nullptr},
        {"zero byte ends the text", std::string("ab\0\xe9", 4), "ab"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string name = directory.writeFile("chars.txt", c.bytes);
        IFile* file = new_File(name.c_str());
        ASSERT_EQ(1, file->open(file, "rb"));
        char* text = file->readCharacters(file);
        if (c.expected) {
            ASSERT_NE(nullptr, text);
            EXPECT_STREQ(c.expected, text);
        } else {
            EXPECT_EQ(nullptr, text);
        }
        CRuntime_free(text);
        free_File(file);
    }
}

// Of 2000 bytes only the first 1023 come back. The answer gives no sign of the cut, so a caller
// that needs longer text has to use the other reads.
TEST_F(CoreFileTest, ReadCharactersStopsAfter1023Bytes) {
    std::string bytes;
    for (int i = 0; i < 2000; ++i) {
        bytes += static_cast<char>('a' + i % 26);
    }
    IFile* file = new_File(directory.writeFile("long.txt", bytes).c_str());
    ASSERT_EQ(1, file->open(file, "rb"));
    char* text = file->readCharacters(file);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(bytes.substr(0, 1023), text);
    CRuntime_free(text);
    free_File(file);
}

TEST_F(CoreFileTest, CreateMakesAnEmptyNonExecutableFileAndTruncates) {
    // The mask decides the mode of new files: 0666 without the bits of 022 is 0644. It belongs to
    // the whole process, so the old one is put back at the end.
    mode_t previousMask = umask(022);
    std::string name = directory.writeFile("made.txt", "old content");
    IFile* file = new_File(name.c_str());
    EXPECT_EQ(1, file->create(file));
    EXPECT_EQ("", readFile(name));
    free_File(file);

    std::string fresh = directory.at("fresh.txt");
    file = new_File(fresh.c_str());
    EXPECT_EQ(1, file->create(file));
    struct stat status;
    ASSERT_EQ(0, stat(fresh.c_str(), &status));
    EXPECT_EQ(0644u, status.st_mode & 0777u);
    free_File(file);

    file = new_File(directory.at("no/such/dir.txt").c_str());
    EXPECT_EQ(0, file->create(file));
    free_File(file);
    umask(previousMask);
}

TEST_F(CoreFileTest, DeleteAndRemoveUnlinkTheFile) {
    // Both slots must behave alike. Once the file is gone a second removal answers 0, and so does
    // copying the record onto itself.
    for (bool useDelete : {true, false}) {
        std::string name = directory.writeFile("gone.txt", "x");
        IFile* file = new_File(name.c_str());
        EXPECT_EQ(1, useDelete ? file->delete_(file) : file->remove(file));
        EXPECT_FALSE(directory.exists(name));
        EXPECT_EQ(0, useDelete ? file->delete_(file) : file->remove(file));
        EXPECT_EQ(0, file->copyTo(file, file));
        free_File(file);
    }
}

// Names that the path parser would change (volume, blanks, back slashes, line
// feed) still name exactly the file given, for every system call.
TEST_F(CoreFileTest, EverySystemCallUsesTheNameExactlyAsGiven) {
    // parsedAlternative is the name that would be reached if the path parser's reading were passed
    // to the system, such as final.html for report:final.html. It must not appear, or the record
    // would work on a different file than the caller named.
    const struct {
        const char* name;
        const char* parsedAlternative;
    } cases[] = {
        {"report:final.html", "final.html"},
        {"  padded.txt\t", "padded.txt"},
        {"back\\slash.txt", "back/slash.txt"},
        {"line\nfeed.txt", "line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = directory.at(c.name);
        std::string alternative = directory.at(c.parsedAlternative);
        IFile* file = new_File(name.c_str());
        EXPECT_STREQ(name.c_str(), file->getPath(file)->getOriginal(file->getPath(file)));
        EXPECT_EQ(0, file->exists(file));
        EXPECT_EQ(1, file->create(file));
        EXPECT_TRUE(directory.exists(name));
        EXPECT_FALSE(directory.exists(alternative));
        EXPECT_EQ(1, file->exists(file));
        ASSERT_EQ(1, file->open(file, "w"));
        EXPECT_EQ(1, file->write(file, "data", 4));
        EXPECT_EQ(1, file->close(file));
        EXPECT_EQ("data", readFile(name));
        EXPECT_NE(nullptr, File_getLastModification(file));
        EXPECT_EQ(1, file->delete_(file));
        EXPECT_FALSE(directory.exists(name));
        free_File(file);
    }
}

TEST_F(CoreFileTest, ARecordMadeFromAPathUsesItsOriginalText) {
    std::string name = directory.writeFile("v:named.txt", "x");
    IPath* path = new_Path(name.c_str());
    IFile* file = new_File_path(path);
    // The path is freed before the record is used, so the record needs its own copy of it.
    free_Path(path);
    EXPECT_NE(path, file->getPath(file));
    EXPECT_STREQ(name.c_str(), file->name);
    EXPECT_EQ(1, file->exists(file));
    free_File(file);
}

TEST_F(CoreFileTest, TimesComeFromOneQueryAndAreKept) {
    std::string name = directory.writeFile("timed.txt", "x");
    setModification(name, 1000000);
    IFile* file = new_File(name.c_str());
    const corvane::core::base::ITime* modified = File_getLastModification(file);
    ASSERT_NE(nullptr, modified);
    EXPECT_EQ(1000000, modified->secondsSinceEpoch);
    ASSERT_NE(nullptr, File_getLastAccess(file));
    EXPECT_EQ(1000000, File_getLastAccess(file)->secondsSinceEpoch);
    struct stat status;
    ASSERT_EQ(0, stat(name.c_str(), &status));
    ASSERT_NE(nullptr, File_getLastChange(file));
    EXPECT_EQ(status.st_ctime, File_getLastChange(file)->secondsSinceEpoch);

    // A time once asked for is kept, so this change on disk is not seen through the record. The
    // same pointer comes back, still holding 1000000.
    setModification(name, 2000000);
    EXPECT_EQ(modified, File_getLastModification(file));
    EXPECT_EQ(1000000, File_getLastModification(file)->secondsSinceEpoch);
    free_File(file);
}

TEST_F(CoreFileTest, TimesOfAMissingFileAreAbsent) {
    IFile* file = new_File(directory.at("missing.txt").c_str());
    EXPECT_EQ(nullptr, File_getLastAccess(file));
    EXPECT_EQ(nullptr, File_getLastModification(file));
    EXPECT_EQ(nullptr, File_getLastChange(file));
    free_File(file);
}

TEST_F(CoreFileTest, IsNewerThanComparesModificationSeconds) {
    std::string olderName = directory.writeFile("older.txt", "x");
    std::string newerName = directory.writeFile("newer.txt", "x");
    std::string sameName = directory.writeFile("same.txt", "x");
    setModification(olderName, 1000);
    setModification(newerName, 2000);
    setModification(sameName, 1000);
    IFile* older = new_File(olderName.c_str());
    IFile* newer = new_File(newerName.c_str());
    IFile* same = new_File(sameName.c_str());
    IFile* missing = new_File(directory.at("missing.txt").c_str());
    // Only a strictly later second answers 1. Equal times give 0 both ways, and so does a missing
    // file on either side, so a 0 must not be read as "older".
    EXPECT_EQ(1, newer->isNewerThan(newer, older));
    EXPECT_EQ(0, older->isNewerThan(older, newer));
    EXPECT_EQ(0, older->isNewerThan(older, same));
    EXPECT_EQ(0, same->isNewerThan(same, older));
    EXPECT_EQ(0, newer->isNewerThan(newer, missing));
    EXPECT_EQ(0, missing->isNewerThan(missing, older));
    for (IFile* file : {older, newer, same, missing}) {
        free_File(file);
    }
}

TEST_F(CoreFileTest, StandardDescriptorsAreOpenAndNeverClosed) {
    const char* names[] = {"STDIN", "STDOUT", "STDERR"};
    // Each descriptor is tested again after its record is freed: fcntl answers -1 here only for a
    // descriptor that is not open. Were 1 or 2 closed, the test program would lose its own output.
    for (unsigned long descriptor = 0; descriptor < 3; ++descriptor) {
        IFile* file = File_GetFileForStandardDescriptor(descriptor);
        ASSERT_NE(nullptr, file);
        EXPECT_EQ(1, file->isOpen(file));
        EXPECT_EQ(0, file->closeOnFree);
        EXPECT_STREQ(names[descriptor], file->getPath(file)->getCommon(file->getPath(file)));
        EXPECT_EQ(0, file->close(file));
        EXPECT_EQ(1, file->isOpen(file));
        free_File(file);
        EXPECT_NE(-1, fcntl(static_cast<int>(descriptor), F_GETFD)) << descriptor;
    }
    // Records are given for 0 to 2 only; a larger number gets null, while the name lookup answers
    // "UNKNOWN" and accepts even -1.
    EXPECT_EQ(nullptr, File_GetFileForStandardDescriptor(3));
    EXPECT_EQ(nullptr, File_GetFileForStandardDescriptor(7));
    EXPECT_STREQ("UNKNOWN", File_NameForDescriptor(7));
    EXPECT_STREQ("UNKNOWN", File_NameForDescriptor(-1));
    EXPECT_STREQ("STDERR", File_NameForDescriptor(2));
}

TEST_F(CoreFileTest, OnlyTheStandardStreamRecordClosesTheStreamItWasGiven) {
    std::string name = directory.writeFile("stream.txt", "abc");
    int borrowedDescriptor = open(name.c_str(), O_RDONLY);
    int ownedDescriptor = open(name.c_str(), O_RDONLY);
    FILE* borrowed = fdopen(borrowedDescriptor, "r");
    FILE* owned = fdopen(ownedDescriptor, "r");
    ASSERT_NE(nullptr, borrowed);
    ASSERT_NE(nullptr, owned);

    IFile* keeper = File_GetFileForStream(borrowed);
    ASSERT_NE(nullptr, keeper);
    EXPECT_EQ(0, keeper->close(keeper));
    EXPECT_STREQ("UNKNOWN", keeper->getPath(keeper)->getOriginal(keeper->getPath(keeper)));
    free_File(keeper);
    // The first byte is still there, so the stream was neither closed nor read, and the test
    // closes it itself.
    EXPECT_EQ('a', fgetc(borrowed));
    fclose(borrowed);

    IFile* closer = File_GetFileForStandardStream(owned);
    ASSERT_NE(nullptr, closer);
    free_File(closer);
    // The record has closed owned, so the test must not use that stream again and asks about the
    // descriptor number instead. errno is cleared so that EBADF can only come from this call.
    errno = 0;
    EXPECT_EQ(-1, fcntl(ownedDescriptor, F_GETFD));
    EXPECT_EQ(EBADF, errno);

    EXPECT_EQ(nullptr, File_GetFileForStream(nullptr));
    EXPECT_EQ(nullptr, File_GetFileForStandardStream(nullptr));
}

// Every record and every read under each failing request: the answer of
// full memory or the documented null, and nothing kept. A record that cannot
// have its read buffer reads the same bytes; one that cannot have its times
// has them at the next request.
TEST_F(CoreFileTest, ShortMemoryAnswersNullAndKeepsNothing) {
    const std::string name = directory.writeFile("lines.txt", "one\ntwo\n\nthree");
    setModification(name, 1000000000);
    // The blank line gives the empty run "|10", and "three" has no line feed, so it ends with -1.
    const std::vector<std::string> lines = {"one|10", "two|10", "|10", "three|-1"};
    // Takes over a record: right when it is named name and open as asked.
    auto named = [](IFile* file, const std::string& expected, int open) {
        // The record is checked for null again because both arguments are evaluated before the
        // call. Name, original path text and open state must all be right, so a half-filled record
        // does not pass.
        Outcome outcome =
            outcomeOf(file != nullptr, file && expected == file->name &&
                                           expected == Path_getOriginal(file->getPath(file)) &&
                                           file->isOpen(file) == open);
        free_File(file);
        return outcome;
    };
    // Runs reading on a new record of name opened for reading.
    auto opened = [&name](auto reading) {
        IFile* file = new_File(name.c_str());
        Outcome outcome = file && file->open(file, "r") ? reading(file) : Outcome::Failure;
        free_File(file);
        return outcome;
    };
    IPath* path = new_Path(name.c_str());
    // One stream is lent to the records of all rounds; they must neither close nor read it, which
    // the fgetc after the sweep checks.
    FILE* lent = fopen(name.c_str(), "r");
    ASSERT_NE(nullptr, path);
    ASSERT_NE(nullptr, lent);
    sweepAllocatingCalls({
        {"new_File", [&] { return named(new_File(name.c_str()), name, 0); }},
        {"new_File_path", [&] { return named(new_File_path(path), name, 0); }},
        {"standard descriptor",
         [&] { return named(File_GetFileForStandardDescriptor(1), "STDOUT", 1); }},
        {"lent stream", [&] { return named(File_GetFileForStream(lent), "UNKNOWN", 1); }},
        {"given stream, closed by the record only once it is made",
         [&] {
             FILE* stream = fopen(name.c_str(), "r");
             IFile* file = File_GetFileForStandardStream(stream);
             // Without a record nobody else closes the stream, so the caller does. Once the record
             // exists, freeing it closes the stream, and a second fclose would be an error.
             if (!file) {
                 fclose(stream);
             }
             return named(file, "UNKNOWN", 1);
         }},
        {"open and read lines",
         [&] {
             // The first argument is true, because a record that was opened has to give the lines
             // even when it cannot get a read buffer; a shortage is no excuse here.
             return opened(
                 [&](IFile* file) { return outcomeOf(true, readRuns(file, 64).runs == lines); });
         }},
        {"readCharacters",
         [&] {
             return opened([](IFile* file) {
                 char* text = File_readCharacters(file);
                 Outcome outcome =
                     outcomeOf(text, text && std::string(text) == "one\ntwo\n\nthree");
                 CRuntime_free(text);
                 return outcome;
             });
         }},
        {"times asked again",
         [&] {
             IFile* file = new_File(name.c_str());
             if (!file) {
                 return Outcome::Failure;
             }
             const corvane::core::base::ITime* modified = File_getLastModification(file);
             // A failed first request must not be remembered as an absent time: asking the same
             // record again has to give the true value.
             if (!modified) {
                 modified = File_getLastModification(file);
             }
             Outcome outcome =
                 outcomeOf(true, modified && modified->secondsSinceEpoch == 1000000000);
             free_File(file);
             return outcome;
         }},
    });
    EXPECT_EQ('o', fgetc(lent)) << "the lent stream was not read";
    fclose(lent);
    free_Path(path);
}

} // namespace
