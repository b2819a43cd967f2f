// Tests of the byte streams and the standard streams over real files.
#include <corvane.io/FileInputStream.h>
#include <corvane.io/FileOutputStream.h>
#include <corvane.io/IO.h>
#include <corvane.io/InputStream.h>
#include <corvane.io/OutputStream.h>
#include <corvane.io/PrintWriter.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <corvane.io.exceptions/IOException.h>

#include "Counting.h"
#include "TempDirectory.h"

using corvane::io::File;
using corvane::io::FileInputStream;
using corvane::io::FileOutputStream;
using corvane::io::InputStream;
using corvane::io::IO;
using corvane::io::OutputStream;
using corvane::io::PrintWriter;
using corvane::io::exceptions::IOException;

namespace {

class StreamTest : public ::testing::Test {
protected:
    void SetUp() override { CountedFile::deletions() = 0; }
    TempDirectory directory;
};

TEST_F(StreamTest, ReadsEveryByteValueAsZeroTo255ThenMinusOne) {
    std::string bytes;
    for (int value = 0; value < 256; ++value) {
        bytes += static_cast<char>(value);
    }
    File file(directory.write("all.bin", bytes).c_str());
    FileInputStream stream(file);
    for (long value = 0; value < 256; ++value) {
        ASSERT_EQ(value, stream.read());
    }
    EXPECT_EQ(-1, stream.read());
    EXPECT_EQ(-1, stream.read());
}

TEST_F(StreamTest, AnEmptyFileEndsAtOnce) {
    File file(directory.write("empty.txt", "").c_str());
    FileInputStream stream(file);
    EXPECT_EQ(-1, stream.read());
    unsigned char buffer[4];
    EXPECT_EQ(-1, stream.read(buffer, 0, 4));
}

TEST_F(StreamTest, BlockReadsFillTheBufferFromTheOffset) {
    File file(directory.write("block.txt", "abcdef").c_str());
    FileInputStream stream(file);
    unsigned char buffer[8] = {'-', '-', '-', '-', '-', '-', '-', '-'};
    EXPECT_EQ(4, stream.read(buffer, 2, 4));
    EXPECT_EQ("--abcd--", std::string(reinterpret_cast<char*>(buffer), 8));
    EXPECT_EQ(2, stream.read(buffer, 0, 8));
    EXPECT_EQ(-1, stream.read(buffer, 0, 8));
}

TEST_F(StreamTest, ReadingAFileThatCouldNotBeOpenedThrowsIOException) {
    File file(directory.file("missing.txt").c_str());
    FileInputStream stream(file);
    EXPECT_FALSE(file.isOpen());
    try {
        stream.read();
        FAIL() << "no exception";
    } catch (IOException* failure) {
        delete failure;
    }
}

TEST_F(StreamTest, ANullSystemStreamIsRefused) {
    for (int kind = 0; kind < 2; ++kind) {
        try {
            if (kind == 0) {
                FileInputStream stream(static_cast<void*>(nullptr));
            } else {
                FileOutputStream stream(static_cast<void*>(nullptr));
            }
            ADD_FAILURE() << "no exception for kind " << kind;
        } catch (IOException* failure) {
            EXPECT_STREQ("invalid stream", failure->getMessage());
            delete failure;
        }
    }
}

TEST_F(StreamTest, ABorrowingInputStreamLeavesTheFileOpenAndAlive) {
    CountedFile file(directory.write("kept.txt", "ab"));
    {
        FileInputStream stream(file);
        EXPECT_EQ('a', stream.read());
        stream.close();
        EXPECT_TRUE(file.isOpen());
    }
    EXPECT_EQ(0, CountedFile::deletions());
    unsigned char byte = 0;
    EXPECT_EQ(1, file.read(&byte, 1));
    EXPECT_EQ('b', byte);
}

TEST_F(StreamTest, AnOwningInputStreamClosesAndDeletesTheFile) {
    CountedFile* file = new CountedFile(directory.write("owned.txt", "ab"));
    {
        FileInputStream stream(file);
        EXPECT_TRUE(file->isOpen());
        EXPECT_EQ(file, stream.getIEndPoint());
        stream.close();
        EXPECT_FALSE(file->isOpen());
        EXPECT_EQ(0, CountedFile::deletions());
    }
    EXPECT_EQ(1, CountedFile::deletions());
}

TEST_F(StreamTest, OutputStreamsWriteBytesBlocksAndFormattedText) {
    std::string name = directory.file("out.txt");
    File file(name.c_str());
    {
        FileOutputStream stream(file);
        EXPECT_FALSE(file.isOpen());
        ASSERT_TRUE(stream.open());
        stream.write(static_cast<unsigned char>(0xe9));
        stream.write(reinterpret_cast<const unsigned char*>("xxabcxx"), 2, 3);
        stream.write("[%s|%05d|%c]", "a text longer than ten bytes", 42, 'z');
        stream.flush();
        EXPECT_EQ("\xe9" "abc[a text longer than ten bytes|00042|z]", TempDirectory::read(name));
        stream.close();
        EXPECT_TRUE(file.isOpen());
    }
    EXPECT_TRUE(file.isOpen());
}

TEST_F(StreamTest, AnExplicitModeIsUsedWhenTheWriterOpensTheFile) {
    std::string name = directory.write("log.txt", "old;");
    {
        PrintWriter writer(new FileOutputStream(new File(name.c_str()), "a"));
        writer.print("new");
    }
    EXPECT_EQ("old;new", TempDirectory::read(name));
    {
        PrintWriter writer(new FileOutputStream(new File(name.c_str())));
        writer.print("only");
    }
    EXPECT_EQ("only", TempDirectory::read(name));
}

TEST_F(StreamTest, OpeningAnOutputFileThatCannotBeMadeIsFalse) {
    File file(directory.file("no/such/dir.txt").c_str());
    FileOutputStream stream(file);
    EXPECT_FALSE(stream.open());
    EXPECT_FALSE(file.isOpen());
}

TEST_F(StreamTest, AnOwningOutputStreamClosesAndDeletesTheFile) {
    std::string name = directory.file("owned.txt");
    CountedFile* file = new CountedFile(name);
    {
        FileOutputStream stream(file);
        ASSERT_TRUE(stream.open());
        stream.write(reinterpret_cast<const unsigned char*>("xyz"), 0, 3);
        stream.close();
        EXPECT_FALSE(file->isOpen());
        EXPECT_EQ("xyz", TempDirectory::read(name));
    }
    EXPECT_EQ(1, CountedFile::deletions());
}

TEST_F(StreamTest, ACloneOwnsACloneOfTheEndPoint) {
    CountedFile file(directory.write("source.txt", ""));
    OutputStream stream(file);
    std::unique_ptr<OutputStream> clone(stream.clone());
    ASSERT_NE(nullptr, clone->getIOEndPoint());
    EXPECT_NE(static_cast<corvane::io::IEndPoint*>(&file), clone->getIOEndPoint());
    const File* cloned = dynamic_cast<const File*>(clone->getIOEndPoint());
    ASSERT_NE(nullptr, cloned);
    EXPECT_TRUE(cloned->getPath().getOriginal().equals(file.getPath().getOriginal()));
    clone.reset();
    EXPECT_EQ(0, CountedFile::deletions());
}

TEST_F(StreamTest, AStreamWithoutEndPointReadsNothingAndWritesNowhere) {
    InputStream input;
    EXPECT_EQ(-1, input.read());
    EXPECT_EQ(nullptr, input.getIEndPoint());
    OutputStream output;
    EXPECT_TRUE(output.open());
    output.write(static_cast<unsigned char>('x'));
    output.flush();
    output.close();
    std::unique_ptr<OutputStream> clone(output.clone());
    EXPECT_EQ(nullptr, clone->getIOEndPoint());
}

TEST(StandardStreamsTest, AreBuiltOnceAndShared) {
    EXPECT_NE(nullptr, IO::IN);
    EXPECT_NE(nullptr, IO::OUT);
    EXPECT_NE(nullptr, IO::ERR);
    EXPECT_EQ(IO::IN, IO::in());
    EXPECT_EQ(IO::OUT, IO::out());
    EXPECT_EQ(IO::ERR, IO::err());
    EXPECT_NE(IO::out(), IO::err());
}

TEST(StandardStreamsTest, OutAndErrReachTheStandardStreams) {
    testing::internal::CaptureStdout();
    IO::out()->print("to standard output");
    IO::out()->flush();
    EXPECT_EQ("to standard output", testing::internal::GetCapturedStdout());
    testing::internal::CaptureStderr();
    IO::err()->printf("%s %d\n", "code", 7);
    EXPECT_EQ("code 7\n", testing::internal::GetCapturedStderr());
}

TEST(StandardStreamsTest, CreatedStreamsOwnTheirFilesButNotTheDescriptors) {
    delete IO::createErr();
    delete IO::createIn();
    PrintWriter* out = IO::createOut();
    const File* file = dynamic_cast<const File*>(out->getOutputStream()->getIOEndPoint());
    ASSERT_NE(nullptr, file);
    EXPECT_STREQ("STDOUT", file->getPath().getOriginal().getChars());
    delete out;
    testing::internal::CaptureStderr();
    IO::err()->print("still open");
    EXPECT_EQ("still open", testing::internal::GetCapturedStderr());
}

} // namespace
