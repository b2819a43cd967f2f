// Tests of the byte streams and the standard streams over real files.
#include <corvane.io/BufferedOutputStream.h>
#include <corvane.io/FileInputStream.h>
#include <corvane.io/FileOutputStream.h>
#include <corvane.io/IO.h>
#include <corvane.io/InputStream.h>
#include <corvane.io/OutputStream.h>
#include <corvane.io/PrintWriter.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <corvane.io.exceptions/IOException.h>

#include <corvane/StringBuffer.h>

#include "Counting.h"
#include "MemoryEndPoint.h"
#include "TemporaryFolder.h"

using corvane::base::StringBuffer;
using corvane::io::BufferedOutputStream;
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
    // The deletion counter outlives each test, so it starts from 0 again here.
    void SetUp() override { CountedFile::deletions() = 0; }
    TemporaryFolder directory;
};

// The byte 0xff must come out as 255. Where char is signed, passing it on unconverted would give
// -1, which cannot be told from the end of the stream. The end is asked for twice because it has
// to stay.
TEST_F(StreamTest, ReadsEveryByteValueAsZeroTo255ThenMinusOne) {
    std::string bytes;
    for (int value = 0; value < 256; ++value) {
        bytes += static_cast<char>(value);
    }
    File file(directory.writeFile("all.bin", bytes).c_str());
    FileInputStream stream(file);
    for (long value = 0; value < 256; ++value) {
        ASSERT_EQ(value, stream.read());
    }
    EXPECT_EQ(-1, stream.read());
    EXPECT_EQ(-1, stream.read());
}

TEST_F(StreamTest, AnEmptyFileEndsAtOnce) {
    File file(directory.writeFile("empty.txt", "").c_str());
    FileInputStream stream(file);
    EXPECT_EQ(-1, stream.read());
    unsigned char buffer[4];
    // At the end a block read answers -1, not 0, unlike File::read().
    EXPECT_EQ(-1, stream.read(buffer, 0, 4));
}

TEST_F(StreamTest, BlockReadsFillTheBufferFromTheOffset) {
    File file(directory.writeFile("block.txt", "abcdef").c_str());
    FileInputStream stream(file);
    unsigned char buffer[8] = {'-', '-', '-', '-', '-', '-', '-', '-'};
    // The offset counts in the buffer, not in the file: four bytes land at positions 2 to 5, and
    // the bytes around them keep their dashes. The next call asks for 8 and gets the 2 that are
    // left.
    EXPECT_EQ(4, stream.read(buffer, 2, 4));
    EXPECT_EQ("--abcd--", std::string(reinterpret_cast<char*>(buffer), 8));
    EXPECT_EQ(2, stream.read(buffer, 0, 8));
    EXPECT_EQ(-1, stream.read(buffer, 0, 8));
}

TEST_F(StreamTest, ReadingAFileThatCouldNotBeOpenedThrowsIOException) {
    File file(directory.at("missing.txt").c_str());
    // The constructor tries to open the file but does not report a failure. It shows in isOpen(),
    // and as an exception at the first read.
    FileInputStream stream(file);
    EXPECT_FALSE(file.isOpen());
    try {
        stream.read();
        FAIL() << "no exception";
    } catch (IOException* failure) {
        delete failure;
    }
}

// A File that reads every byte one higher, to show which read() a stream
// went through. Changing read(), it takes its lines through read() too.
class ShiftingFile : public File {
public:
    explicit ShiftingFile(const std::string& name) : File(name.c_str()) {}
    long read(unsigned char* buffer, long length) const override {
        long count = File::read(buffer, length);
        // Changes only the bytes that were read; with a count of 0 the loop does not run.
        for (long i = 0; i < count; ++i) {
            ++buffer[i];
        }
        return count;
    }
    long readToLineEnd(StringBuffer& line) const override {
        // The qualified name calls the IEndPoint version directly. An unqualified call would be
        // dispatched back to this override and recurse without end.
        return corvane::io::IEndPoint::readToLineEnd(line);
    }
};

// An InputStream whose read() answers every byte one higher, and whose
// lines go through it.
class ShiftingStream : public InputStream {
public:
    explicit ShiftingStream(const corvane::io::IEndPoint& endPoint) : InputStream(endPoint) {}
    long read() const override {
        long c = InputStream::read();
        // The end mark -1 is passed on as it is, since adding one would turn it into a zero byte.
        // The remainder keeps the result a byte value: 255 becomes 0, not 256.
        return c < 0 ? c : (c + 1) % 256;
    }
    long readToLineEnd(StringBuffer& line) const override { return readToLineEndByRead(line); }
};

// Every run readToLineEnd answers until the end, as "text|end", then what
// read() still finds: the runs must take no byte beyond their line end.
std::vector<std::string> lineRuns(const InputStream& stream) {
    std::vector<std::string> runs;
    // The 0 merely lets the loop start. Each call answers the byte that ended the run, 10 or 13,
    // or -1 at the end, and the run that meets the end is recorded as well.
    for (long end = 0; end != -1;) {
        StringBuffer line;
        end = stream.readToLineEnd(line);
        runs.push_back(std::string(line.getChars(), line.getLength()) + "|" + std::to_string(end));
    }
    return runs;
}

// The same runs, taken with read() one byte at a time.
std::vector<std::string> lineRunsByteByByte(const InputStream& stream) {
    std::vector<std::string> runs;
    std::string text;
    for (long c = stream.read();; c = stream.read()) {
        if (c == -1 || c == '\n' || c == '\r') {
            runs.push_back(text + "|" + std::to_string(c));
            text.clear();
            if (c == -1) {
                return runs;
            }
        } else {
            text += static_cast<char>(c);
        }
    }
}

TEST_F(StreamTest, ReadToLineEndTakesWhatSingleByteReadsWouldTake) {
    std::string longLine(3000, 'x');
    // A zero byte in the middle of a long line must survive. At this level it is a byte like the
    // others; dropping the rest of the line is left to LineParser.
    longLine[1500] = '\0';
    const std::string inputs[] = {
        "",
        "one\ntwo\r\nthree\rfour",
        "\n\r\r\n\n",
        std::string("\xff\x80\0z\n\xc3", 6),
        longLine + "\n" + longLine,
    };
    for (const std::string& bytes : inputs) {
        SCOPED_TRACE(testing::PrintToString(bytes.substr(0, 24)));
        // The same bytes are read in three ways, and each reading of the file uses a new File in
        // its own scope, so that it starts at the first byte.
        std::string name = directory.writeFile("runs.txt", bytes);
        std::vector<std::string> expected;
        {
            File file(name.c_str());
            expected = lineRunsByteByByte(FileInputStream(file));
        }
        {
            File file(name.c_str());
            EXPECT_EQ(expected, lineRuns(FileInputStream(file))) << "through the core file";
        }
        MemoryEndPoint memory(bytes);
        EXPECT_EQ(expected, lineRuns(InputStream(memory))) << "through an end point's read()";
    }
}

// The line reading of a stream or file that reads otherwise is reached
// through the stream, and a File's own goes through the subclass's read().
TEST_F(StreamTest, ReadToLineEndGoesThroughASubclassThatReadsOtherwise) {
    std::string name = directory.writeFile("shift.txt", "ab\tcd\n");
    {
        FileInputStream stream(new ShiftingFile(name));
        // With each byte one higher, "ab\tcd\n" reads as "bc", 10, "de", 11: the tab (9) becomes
        // the line end, and the old line feed (10) becomes \x0b, which ends nothing. Reading past
        // the override would give "ab\tcd|10" instead.
        EXPECT_EQ((std::vector<std::string>{"bc|10", "de\x0b|-1"}), lineRuns(stream))
            << "a File subclass's read() is used (the tab becomes a line feed)";
    }
    MemoryEndPoint memory(std::string("ab\tcd\n"));
    // Here the end point reads plainly and the stream does the shifting, so the same result shows
    // that lines go through the stream's own read().
    ShiftingStream stream(memory);
    EXPECT_EQ((std::vector<std::string>{"bc|10", "de\x0b|-1"}), lineRuns(stream))
        << "a stream subclass's read() is used";
}

TEST_F(StreamTest, ReadToLineEndThrowsWhereReadWould) {
    File missing(directory.at("missing.txt").c_str());
    FileInputStream unopened(missing);
    StringBuffer line;
    try {
        unopened.readToLineEnd(line);
        FAIL() << "no exception from a file that was not opened";
    } catch (IOException* failure) {
        delete failure;
    }
    // A folder opens for reading here, but every read of it fails.
    File folder(directory.path().c_str());
    FileInputStream failing(folder);
    // Whether a folder can be opened as a stream depends on the system. The skip leaves the test
    // here, after the check on the missing file has already run.
    if (!folder.isOpen()) {
        GTEST_SKIP() << "this system does not open a folder as a stream";
    }
    try {
        failing.readToLineEnd(line);
        FAIL() << "no exception from a failing read";
    } catch (IOException* failure) {
        delete failure;
    }
    // The same buffer was given to both failing calls, and neither may have put anything into it.
    EXPECT_EQ(0, line.getLength());
}

TEST_F(StreamTest, ANullSystemStreamIsRefused) {
    for (int kind = 0; kind < 2; ++kind) {
        try {
            if (kind == 0) {
                // The cast selects the constructor that takes a system stream; both stream classes
                // must refuse null with the same message.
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
    CountedFile file(directory.writeFile("kept.txt", "ab"));
    {
        FileInputStream stream(file);
        EXPECT_EQ('a', stream.read());
        // Closing a stream that only borrows its file leaves the file open.
        stream.close();
        EXPECT_TRUE(file.isOpen());
    }
    EXPECT_EQ(0, CountedFile::deletions());
    unsigned char byte = 0;
    EXPECT_EQ(1, file.read(&byte, 1));
    // The file goes on at 'b', so the stream had taken no more than the one byte it answered.
    EXPECT_EQ('b', byte);
}

TEST_F(StreamTest, AnOwningInputStreamClosesAndDeletesTheFile) {
    CountedFile* file = new CountedFile(directory.writeFile("owned.txt", "ab"));
    {
        FileInputStream stream(file);
        EXPECT_TRUE(file->isOpen());
        EXPECT_EQ(file, stream.getIEndPoint());
        // close() closes the file but does not delete it, so the pointer can still be used here.
        // The file is deleted by the stream's destructor at the end of the scope.
        stream.close();
        EXPECT_FALSE(file->isOpen());
        EXPECT_EQ(0, CountedFile::deletions());
    }
    EXPECT_EQ(1, CountedFile::deletions());
}

TEST_F(StreamTest, OutputStreamsWriteBytesBlocksAndFormattedText) {
    std::string name = directory.at("out.txt");
    File file(name.c_str());
    {
        FileOutputStream stream(file);
        // Unlike the input stream, an output stream does not open its file when it is built;
        // open() does that.
        EXPECT_FALSE(file.isOpen());
        ASSERT_TRUE(stream.open());
        stream.write(static_cast<unsigned char>(0xe9));
        // The offset 2 and length 3 cut "abc" out of "xxabcxx".
        stream.write(reinterpret_cast<const unsigned char*>("xxabcxx"), 2, 3);
        stream.write("[%s|%05d|%c]", "a text longer than ten bytes", 42, 'z');
        stream.flush();
        // The literal is split because a, b and c are hexadecimal digits: written together,
        // "\xe9abc" would be read as one escape sequence.
        EXPECT_EQ("\xe9"
                  "abc[a text longer than ten bytes|00042|z]",
                  readFile(name));
        stream.close();
        EXPECT_TRUE(file.isOpen());
    }
    EXPECT_TRUE(file.isOpen());
}

// No stream is opened by hand here, so the file is opened on behalf of the writer. The mode "a"
// keeps "old;" and adds to it, while without a mode the old content is replaced. Each writer lives
// in its own scope, so that its text is in the file before it is read back.
TEST_F(StreamTest, AnExplicitModeIsUsedWhenTheWriterOpensTheFile) {
    std::string name = directory.writeFile("log.txt", "old;");
    {
        PrintWriter writer(new FileOutputStream(new File(name.c_str()), "a"));
        writer.print("new");
    }
    EXPECT_EQ("old;new", readFile(name));
    {
        PrintWriter writer(new FileOutputStream(new File(name.c_str())));
        writer.print("only");
    }
    EXPECT_EQ("only", readFile(name));
}

TEST_F(StreamTest, OpeningAnOutputFileThatCannotBeMadeIsFalse) {
    // The folders on the way do not exist, and open() answers false rather than making them or
    // throwing.
    File file(directory.at("no/such/dir.txt").c_str());
    FileOutputStream stream(file);
    EXPECT_FALSE(stream.open());
    EXPECT_FALSE(file.isOpen());
}

TEST_F(StreamTest, AnOwningOutputStreamClosesAndDeletesTheFile) {
    std::string name = directory.at("owned.txt");
    CountedFile* file = new CountedFile(name);
    {
        FileOutputStream stream(file);
        ASSERT_TRUE(stream.open());
        stream.write(reinterpret_cast<const unsigned char*>("xyz"), 0, 3);
        stream.close();
        // The stream is still alive here, so the file is closed but not yet deleted, and its
        // pointer can be used.
        EXPECT_FALSE(file->isOpen());
        EXPECT_EQ("xyz", readFile(name));
    }
    EXPECT_EQ(1, CountedFile::deletions());
}

TEST_F(StreamTest, ACloneOwnsACloneOfTheEndPoint) {
    CountedFile file(directory.writeFile("source.txt", ""));
    OutputStream stream(file);
    std::unique_ptr<OutputStream> clone(stream.clone());
    ASSERT_NE(nullptr, clone->getIOEndPoint());
    EXPECT_NE(static_cast<corvane::io::IEndPoint*>(&file), clone->getIOEndPoint());
    const File* cloned = dynamic_cast<const File*>(clone->getIOEndPoint());
    ASSERT_NE(nullptr, cloned);
    EXPECT_TRUE(cloned->getPath().getOriginal().equals(file.getPath().getOriginal()));
    clone.reset();
    // CountedFile does not override clone(), so the cloned end point is a plain File whose
    // deletion is not counted. The count of 0 thus says that the original was not deleted along
    // with the clone.
    EXPECT_EQ(0, CountedFile::deletions());
}

// Without an end point, reading is at its end at once, and opening succeeds although there is
// nothing to open. What is written is dropped, and a clone has no end point either.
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

// An end point over memory that keeps the size of each write and counts
// the flushes, to see the blocks a collecting stream hands on.
class BlockRecorder : public MemoryEndPoint {
public:
    long write(const unsigned char* data, long length) const override {
        sizes.push_back(length);
        return MemoryEndPoint::write(data, length);
    }
    void flush() const override { ++flushes; }

    // Mutable because write() and flush() are const in the end point interface and still have to
    // record their calls.
    mutable std::vector<long> sizes;
    mutable int flushes = 0;
};

// Writes of every kind and of sizes around the capacity of 16: single
// bytes, runs shorter than the room left, runs that fill it exactly, runs
// of several blocks, formatted text. The stream below gets the bytes in
// order, every block but the flushed rest full or a run of whole blocks,
// and nothing before a block is full.
TEST_F(StreamTest, ABufferedStreamHandsOnFullBlocksOfTheBytesInOrder) {
    BlockRecorder below;
    OutputStream stream(below);
    std::string expected;
    {
        BufferedOutputStream buffered(stream, 16);
        EXPECT_EQ(16, buffered.getCapacity());
        std::string text;
        // The text runs from '!' to 'p' and so does not contain '|', which keeps the separators
        // apart from the data. Its 80 characters are enough for the longest run, 64 from offset 1.
        for (int i = 0; i < 80; ++i) {
            text += static_cast<char>('!' + i);
        }
        const long lengths[] = {1, 5, 10, 0, 16, 3, 13, 40, 64, 2, 31, 17, 15, 1};
        for (const long length : lengths) {
            buffered.write(reinterpret_cast<const unsigned char*>(text.data()), 1, length);
            expected += text.substr(1, static_cast<std::size_t>(length));
            buffered.write(static_cast<unsigned char>('|'));
            expected += '|';
            const long handedOn = static_cast<long>(below.written().size());
            // What is not yet below must be in the buffer, so nothing is lost or doubled. For
            // example, the first three rounds write 2, 6 and 11 bytes: of these 19, 16 have been
            // handed on and 3 are collected.
            EXPECT_EQ(static_cast<long>(expected.size()) - handedOn, buffered.getCollected());
            EXPECT_LE(buffered.getCollected(), 16);
            EXPECT_EQ(expected.substr(0, static_cast<std::size_t>(handedOn)), below.written());
        }
        buffered.write("[%s|%d]", "formatted", 42);
        expected += "[formatted|42]";
        for (const long size : below.sizes) {
            EXPECT_EQ(0, size % 16) << "a block handed on before the flush is not full";
        }
        const std::size_t blocks = below.sizes.size();
        buffered.flush();
        EXPECT_EQ(expected, below.written());
        EXPECT_EQ(0, buffered.getCollected());
        // The count grows by one because a rest is left: the rounds write 232 bytes and the
        // formatted text 14, and 246 is 15 blocks of 16 and 6 more. With other lengths that add up
        // to whole blocks, the flush would have no rest to hand on.
        EXPECT_EQ(blocks + 1, below.sizes.size()) << "the flush hands on the rest at once";
        EXPECT_EQ(1, below.flushes);
        buffered.write(reinterpret_cast<const unsigned char*>("tail"), 0, 4);
        expected += "tail";
        // Four bytes do not fill a block, so they stay in the buffer until the stream is
        // destroyed.
        EXPECT_EQ(blocks + 1, below.sizes.size());
    }
    EXPECT_EQ(expected, below.written()) << "the destructor hands on what is collected";
    // One flush was asked for above, and the second comes from the destructor.
    EXPECT_EQ(2, below.flushes);
}

// Bytes put in the lent room and taken come out as the same bytes written
// would: the same blocks, a full buffer handed on at once. A stream that
// collects nothing lends no room.
TEST_F(StreamTest, ABufferedStreamLendsItsFreeRoomAndTakesWhatIsPutThere) {
    const std::string text = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJ";
    // Each step: a write of that many bytes, then the same number put in the
    // lent room (as much as fits).
    const long steps[] = {3, 0, 5, 8, 16, 1, 13, 2, 7};
    // The same steps run twice, once with plain writes and once through the lent room, so that the
    // two recorders can be compared. A failed ASSERT leaves this lambda only, not the whole test.
    auto run = [&](bool lending, BlockRecorder& below) {
        OutputStream stream(below);
        BufferedOutputStream buffered(stream, 16);
        std::size_t at = 0;
        for (const long step : steps) {
            buffered.write(reinterpret_cast<const unsigned char*>(text.data()), 0, step);
            // Starts at a value that is no valid room, so a call that does not set it is noticed.
            long room = -1;
            unsigned char* lent = buffered.lendRoom(room);
            ASSERT_EQ(16 - buffered.getCollected(), room);
            ASSERT_EQ(room > 0, lent != nullptr);
            // No more than the lent room may be filled. In the step of 13, two bytes are already
            // collected and the write makes them 15, so only 1 byte is put there, and it fills the
            // block.
            const long put = step < room ? step : room;
            // The pieces start at changing places in the text, so bytes put in the wrong spot
            // would show. Both runs advance alike and use the same pieces.
            const std::string piece = text.substr(at % 20, static_cast<std::size_t>(put));
            at += 3;
            if (lending) {
                std::memcpy(lent, piece.data(), piece.size());
                // Bytes copied into the room do not count until this call tells the stream how
                // many there are.
                buffered.takeLent(put);
            } else {
                buffered.write(reinterpret_cast<const unsigned char*>(piece.data()), 0, put);
            }
        }
        buffered.flush();
    };
    BlockRecorder written;
    BlockRecorder lent;
    run(false, written);
    run(true, lent);
    EXPECT_EQ(written.written(), lent.written());
    // Equal bytes are not enough: the blocks must also have been cut at the same places.
    EXPECT_EQ(written.sizes, lent.sizes);

    MemoryEndPoint plain;
    OutputStream unbuffered(plain);
    long room = -1;
    EXPECT_EQ(nullptr, unbuffered.lendRoom(room));
    EXPECT_EQ(0, room);
    // With no room lent there is nothing to take, and the call must have no effect on the end
    // point.
    unbuffered.takeLent(4);
    EXPECT_EQ("", plain.written());
}

TEST_F(StreamTest, ABufferedStreamOwnsOrBorrowsTheStreamBelow) {
    const std::string name = directory.at("buffered.txt");
    {
        CountedFile* file = new CountedFile(name);
        BufferedOutputStream buffered(new FileOutputStream(file));
        ASSERT_TRUE(buffered.open()) << "open() opens the file of the stream below";
        EXPECT_EQ(BufferedOutputStream::DEFAULT_CAPACITY, buffered.getCapacity());
        // The buffering stream answers no end point of its own; the file is known to the stream
        // below.
        EXPECT_EQ(nullptr, buffered.getIOEndPoint());
        buffered.write(reinterpret_cast<const unsigned char*>("owned"), 0, 5);
        EXPECT_EQ("", readFile(name)) << "nothing is handed on before a block is full";
        // The order within close() matters: the collected bytes must go below before the file is
        // closed, or "owned" would be lost.
        buffered.close();
        EXPECT_FALSE(file->isOpen());
        EXPECT_EQ("owned", readFile(name));
        std::unique_ptr<BufferedOutputStream> clone(buffered.clone());
        EXPECT_EQ(buffered.getCapacity(), clone->getCapacity());
        EXPECT_EQ(0, CountedFile::deletions());
    }
    EXPECT_EQ(1, CountedFile::deletions()) << "the owned stream below and its file are deleted";
    File file(name.c_str());
    {
        FileOutputStream below(file);
        // With a capacity of 4, the 8 bytes of "borrowed" make exactly two blocks.
        BufferedOutputStream buffered(below, 4);
        ASSERT_TRUE(buffered.open());
        buffered.write(reinterpret_cast<const unsigned char*>("borrowed"), 0, 8);
        buffered.close();
        EXPECT_TRUE(file.isOpen()) << "a borrowed stream below stays open";
    }
    EXPECT_TRUE(file.isOpen());
    // The borrowed file stayed open, so the test closes it itself to get its bytes out before
    // reading them back by name.
    file.close();
    EXPECT_EQ("borrowed", readFile(name));
}

TEST(StandardStreamsTest, AreBuiltOnceAndShared) {
    EXPECT_NE(nullptr, IO::IN);
    EXPECT_NE(nullptr, IO::OUT);
    EXPECT_NE(nullptr, IO::ERR);
    // The constants and the functions must lead to the same objects, so that text sent through
    // either goes through one writer.
    EXPECT_EQ(IO::IN, IO::in());
    EXPECT_EQ(IO::OUT, IO::out());
    EXPECT_EQ(IO::ERR, IO::err());
    EXPECT_NE(IO::out(), IO::err());
}

TEST(StandardStreamsTest, OutAndErrReachTheStandardStreams) {
    testing::internal::CaptureStdout();
    IO::out()->print("to standard output");
    // The text is flushed before the capture is taken. For the error stream below there is no
    // flush, so its text is expected to arrive by itself.
    IO::out()->flush();
    EXPECT_EQ("to standard output", testing::internal::GetCapturedStdout());
    testing::internal::CaptureStderr();
    IO::err()->printf("%s %d\n", "code", 7);
    EXPECT_EQ("code 7\n", testing::internal::GetCapturedStderr());
}

TEST(StandardStreamsTest, CreatedStreamsOwnTheirFilesButNotTheDescriptors) {
    // Each create call makes a new object that the caller has to delete. Deleting them must leave
    // the process's own standard streams open.
    delete IO::createErr();
    delete IO::createIn();
    PrintWriter* out = IO::createOut();
    // Follows the ownership down from the writer to its stream and the file at the end. The
    // pointer belongs to the writer and must not be used after the writer is deleted.
    const File* file = dynamic_cast<const File*>(out->getOutputStream()->getIOEndPoint());
    ASSERT_NE(nullptr, file);
    EXPECT_STREQ("STDOUT", file->getPath().getOriginal().getChars());
    delete out;
    testing::internal::CaptureStderr();
    // An error stream was created and deleted above; this text would not arrive if that had closed
    // the descriptor.
    IO::err()->print("still open");
    EXPECT_EQ("still open", testing::internal::GetCapturedStderr());
}

} // namespace
