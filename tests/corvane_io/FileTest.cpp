// Tests of the object-layer File over real files in a temporary directory.
#include <corvane.io/File.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <corvane.core/CRuntime.h>
#include <corvane.io.exceptions/FileNotFoundException.h>
#include <corvane.io.exceptions/IOException.h>
#include <corvane.io.exceptions/RaceConditionException.h>
#include <corvane.security.exceptions/AccessException.h>

#include "TemporaryFolder.h"

using corvane::Exception;
using corvane::IException;
using corvane::base::String;
using corvane::io::File;
using corvane::io::Path;
using corvane::io::exceptions::IOException;

namespace {

class FileTest : public ::testing::Test {
protected:
    TemporaryFolder directory;
};

TEST_F(FileTest, ExistsForPresentFilesOnly) {
    std::string present = directory.writeFile("present.txt", "x");
    EXPECT_TRUE(File(present.c_str()).exists());
    EXPECT_TRUE(File(String(present.c_str())).exists());
    EXPECT_TRUE(File(Path(present.c_str())).exists());
    EXPECT_TRUE(File(new Path(present.c_str())).exists());
    EXPECT_FALSE(File(directory.at("missing.txt").c_str()).exists());
    // A path that continues below a regular file cannot exist, and the answer is a plain false
    // rather than an exception.
    EXPECT_FALSE(File((present + "/below").c_str()).exists());
}

// The second file is a decoy: if the name were cut at its colon, "report:final.html" would lead to
// "final.html", and the read would give "other" or the removal would take the wrong file. Both
// files are therefore checked at the end.
TEST_F(FileTest, ANameWithAColonNamesThatVeryFile) {
    std::string exact = directory.writeFile("report:final.html", "exact");
    std::string parsed = directory.writeFile("final.html", "other");
    File file(exact.c_str());
    ASSERT_TRUE(file.open("rb"));
    unsigned char buffer[8] = {};
    EXPECT_EQ(5, file.read(buffer, 8));
    EXPECT_EQ("exact", std::string(reinterpret_cast<char*>(buffer), 5));
    file.close();
    EXPECT_TRUE(file.remove());
    EXPECT_FALSE(directory.exists(exact));
    EXPECT_EQ("other", readFile(parsed));
}

TEST_F(FileTest, OpenRecordsTheModeAndAnOpenFileIsNotReopened) {
    std::string name = directory.writeFile("twice.txt", "content");
    File file(name.c_str());
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(nullptr, file.getMode());
    ASSERT_TRUE(file.open("r"));
    EXPECT_STREQ("r", file.getMode());
    // Opening an open file answers true and records the new mode, but does not touch the stream. A
    // real open with "w" would have emptied the file, so finding "content" afterwards proves that
    // it was not reopened.
    EXPECT_TRUE(file.open("w"));
    EXPECT_STREQ("w", file.getMode());
    EXPECT_EQ("content", readFile(name));
    file.close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(nullptr, file.getMode());
}

TEST_F(FileTest, OpenOfAMissingFileIsFalseAndChangesNothing) {
    File file(directory.at("missing.txt").c_str());
    EXPECT_FALSE(file.open("r"));
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(nullptr, file.getMode());
    // Closing a file that was not opened must simply return.
    file.close();
}

TEST_F(FileTest, ReadsToTheEndThenAnswersZero) {
    File file(directory.writeFile("data.bin", "ab\xfe").c_str());
    ASSERT_TRUE(file.open("rb"));
    unsigned char buffer[8] = {};
    // Asking for 8 bytes of a 3-byte file gives the short count 3, and from then on 0. The end is
    // not an error at this level, while the input streams turn it into -1.
    EXPECT_EQ(3, file.read(buffer, 8));
    EXPECT_EQ(0xfe, buffer[2]);
    EXPECT_EQ(0, file.read(buffer, 8));
    EXPECT_EQ(0, file.read(buffer, 1));
}

TEST_F(FileTest, ReadingAFileThatIsNotOpenThrowsIOException) {
    File file(directory.at("missing.txt").c_str());
    unsigned char byte = 0;
    try {
        file.read(&byte, 1);
        FAIL() << "no exception";
    } catch (IOException* failure) {
        EXPECT_STREQ("", failure->getMessage());
        EXPECT_STREQ("IOException", failure->getType());
        delete failure;
    }
}

TEST_F(FileTest, WriteAnswersOneForAWholeBlock) {
    std::string name = directory.at("out.txt");
    File file(name.c_str());
    ASSERT_TRUE(file.open("w"));
    // The answer counts blocks, not bytes: 3 bytes written as one block give 1, and an empty block
    // gives 0.
    EXPECT_EQ(1, file.write(reinterpret_cast<const unsigned char*>("abc"), 3));
    EXPECT_EQ(0, file.write(reinterpret_cast<const unsigned char*>("abc"), 0));
    // The file is still open when its content is read back by name, so the bytes must be pushed
    // out first.
    file.flush();
    EXPECT_EQ("abc", readFile(name));
}

TEST_F(FileTest, TheDestructorClosesWhatOpenWrote) {
    std::string name = directory.at("closed.txt");
    {
        // The inner scope ends the File without a call to close(), so the content read below can
        // have arrived only through the destructor.
        File file(name.c_str());
        ASSERT_TRUE(file.open("w"));
        file.write(reinterpret_cast<const unsigned char*>("kept"), 4);
    }
    EXPECT_EQ("kept", readFile(name));
}

TEST_F(FileTest, CloneIsAClosedFileOfTheSameName) {
    std::string name = directory.writeFile("v:clone.txt", "x");
    File file(name.c_str());
    ASSERT_TRUE(file.open("r"));
    // The clone is made from an open file and is still closed: it takes over the name, not the
    // stream. The name holds a colon so that a clone that parsed it anew and cut it would fail
    // exists().
    std::unique_ptr<File> clone(file.clone());
    EXPECT_FALSE(clone->isOpen());
    EXPECT_TRUE(clone->getPath().getOriginal().equals(file.getPath().getOriginal()));
    EXPECT_TRUE(clone->exists());
    EXPECT_TRUE(file.getCanonicalName().equals(file.getPath().getCanonical()));
    EXPECT_FALSE(file.canExecute());
}

TEST_F(FileTest, StandardDescriptorsAreOpenAndNamed) {
    const char* names[] = {"STDIN", "STDOUT", "STDERR"};
    // The counter is an unsigned long so that the descriptor constructor is chosen; its value also
    // picks the expected name, for example 1 gives "STDOUT".
    for (unsigned long descriptor = 0; descriptor < 3; ++descriptor) {
        File file(descriptor);
        EXPECT_TRUE(file.isOpen());
        EXPECT_STREQ(names[descriptor], file.getPath().getOriginal().getChars());
    }
}

// The UL suffix and the cast to void* select the constructor under test. Descriptor 3 is the first
// value past the three standard ones, 0 to 2.
TEST_F(FileTest, InvalidDescriptorsAndStreamsThrowIOException) {
    const struct {
        const char* label;
        void (*make)();
        const char* message;
    } cases[] = {
        {"descriptor 3", [] { File file(3UL); }, "invalid descriptor"},
        {"descriptor 7", [] { File file(7UL); }, "invalid descriptor"},
        {"null stream", [] { File file(static_cast<void*>(nullptr)); }, "invalid stream"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // When a constructor throws, the destructor of that object does not run, so the
        // constructor has to release what it allocated by itself. Once the exception is deleted,
        // the count must be back at this value.
        std::int64_t allocations = corvane::core::base::CRuntime_GetAllocationCount();
        try {
            c.make();
            ADD_FAILURE() << "no exception";
        } catch (IOException* failure) {
            EXPECT_STREQ(c.message, failure->getMessage());
            delete failure;
        }
        EXPECT_EQ(allocations, corvane::core::base::CRuntime_GetAllocationCount());
    }
}

TEST_F(FileTest, AFileOverAGivenStreamLeavesItOpen) {
    std::string name = directory.writeFile("stream.txt", "xy");
    FILE* stream = fopen(name.c_str(), "rb");
    ASSERT_NE(nullptr, stream);
    {
        File file(static_cast<void*>(stream));
        EXPECT_TRUE(file.isOpen());
        EXPECT_STREQ("UNKNOWN", file.getPath().getOriginal().getChars());
        unsigned char byte = 0;
        EXPECT_EQ(1, file.read(&byte, 1));
        EXPECT_EQ('x', byte);
    }
    // The File took 'x' and is gone, yet the stream still works and stands at 'y'. The caller
    // keeps ownership and closes it.
    EXPECT_EQ('y', fgetc(stream));
    fclose(stream);
}

TEST(IOExceptionsTest, NamesNamespacesAndCopies) {
    using corvane::io::exceptions::FileNotFoundException;
    using corvane::io::exceptions::RaceConditionException;
    using corvane::security::exceptions::AccessException;
    const struct {
        Exception* exception;
        const char* type;
        bool isIO;
    } cases[] = {
        {new IOException("io"), "IOException", true},
        {new FileNotFoundException("missing"), "FileNotFoundException", true},
        {new RaceConditionException("changed"), "RaceConditionException", true},
        {new AccessException("denied"), "AccessException", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_STREQ(c.type, c.exception->getType());
        // The cast checks the inheritance itself: a handler for IOException* also catches the
        // missing-file and race exceptions, but not AccessException.
        EXPECT_EQ(c.isIO, dynamic_cast<IOException*>(c.exception) != nullptr);
        IException* copy = c.exception->copy();
        EXPECT_STREQ(c.type, copy->getType());
        EXPECT_STREQ(c.exception->getMessage(), copy->getMessage());
        EXPECT_FALSE(copy->hasChainedException());
        // The copy is a separate object, so it and the original are each deleted once. The table
        // holds bare pointers, and this loop is what frees them.
        delete copy;
        delete c.exception;
    }
    // Built without a message, the exception answers an empty string and not null.
    AccessException empty;
    EXPECT_STREQ("", empty.getMessage());
}

} // namespace
