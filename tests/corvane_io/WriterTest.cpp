// Tests of PrintWriter and HTMLWriter over real files, byte for byte.
#include <corvane.io/HTMLWriter.h>
#include <corvane.io/PrintWriter.h>
#include <corvane.io/UTF8Writer.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <corvane.core/CRuntime.h>
#include <corvane.io/BufferedOutputStream.h>
#include <corvane.io/FileOutputStream.h>

#include "Counting.h"
#include "TemporaryFolder.h"

using corvane::base::String;
using corvane::io::BufferedOutputStream;
using corvane::io::File;
using corvane::io::FileOutputStream;
using corvane::io::HTMLWriter;
using corvane::io::PrintWriter;
using corvane::io::UTF8Writer;
using corvane::io::Writer;

namespace {

// Each test gets a fixture of its own, but may call written several times on the one path in name.
// The tests compare whole contents, so each new stream has to begin that file anew.
class WriterTest : public ::testing::Test {
protected:
    // The deletion counters belong to the classes, not to one fixture, so what an earlier test
    // deleted would be counted here if they were not zeroed first.
    void SetUp() override {
        CountedFile::deletions() = 0;
        CountedString::deletions() = 0;
        name = directory.at("out.txt");
    }

    // What a writer of the given kind, owning its stream and file, writes
    // through write(fill); standard error is captured into errors.
    template <class W, class Fill> std::string written(Fill fill, std::string* errors = nullptr) {
        // Capturing starts before the writer exists and ends after it is gone, because a sequence
        // left incomplete at the end of the text can only be judged once no further write can
        // come.
        testing::internal::CaptureStderr();
        {
            // Passing pointers hands the file to the stream and the stream to the writer. The
            // inner block ends all three before the file is read back.
            W writer(new FileOutputStream(new File(name.c_str())));
            fill(writer);
        }
        // Fetched even when nobody asked for it: googletest allows one stderr capture at a time,
        // so one left running would break the next call.
        std::string captured = testing::internal::GetCapturedStderr();
        // Without errors the captured reports are dropped, so a test that expects none has to pass
        // a string and compare it.
        if (errors) {
            *errors = captured;
        }
        return readFile(name);
    }

    // The same, the writer's stream collecting what is written
    // (BufferedOutputStream), as the converter's page does.
    template <class W, class Fill>
    std::string bufferedWritten(Fill fill, std::string* errors = nullptr) {
        testing::internal::CaptureStderr();
        {
            // What the buffer still holds has to reach the file before readFile, so here the end
            // of the inner block matters for the content too.
            W writer(new BufferedOutputStream(new FileOutputStream(new File(name.c_str()))));
            fill(writer);
        }
        std::string captured = testing::internal::GetCapturedStderr();
        if (errors) {
            *errors = captured;
        }
        return readFile(name);
    }

    TemporaryFolder directory;
    std::string name;
};

TEST_F(WriterTest, PrintFormsWriteTheirTextAndLineEnds) {
    // const: a String* that is not const would be taken over and deleted.
    const String text("str");
    // Each call leaves a distinct piece in one string, so a wrong overload or a missing line end
    // shows by its place in the comparison below.
    std::string output = written<PrintWriter>([&](PrintWriter& w) {
        w.print(&text);
        w.print(text);
        w.print(new String("[new]"));
        w.print("chars");
        // The second argument is a length: 3 characters of "cut-off" give "cut", as 2 of "xyz"
        // give "xy" further down.
        w.print("cut-off", 3);
        w.println();
        w.println(&text);
        w.println(text);
        w.println(new String("n"));
        w.println("c");
        w.println("xyz", 2);
        w.printlnDos();
        w.printlnMac();
        w.printlnUnix();
        // Offset first, then length: from offset 2, 3 characters of "--abc--" are "abc". Likewise
        // 1 and 2 take "tr" out of "str".
        w.write("--abc--", 2, 3);
        w.write('!');
        w.write(&text, 1, 2);
    });
    // The run "\r\n\r\n" after "xy\n" is not two DOS line ends: it is "\r\n" from printlnDos, "\r"
    // from printlnMac and "\n" from printlnUnix.
    EXPECT_EQ("strstr[new]charscut\nstr\nstr\nn\nc\nxy\n\r\n\r\nabc!tr", output);
    EXPECT_EQ(10, Writer::EOL);
}

TEST_F(WriterTest, OnlyNonConstantStringPointersAreTakenOver) {
    // This string lives on the stack, so a writer that took it over would delete memory that never
    // came from new. The casts to const below pick the overloads that only borrow.
    CountedString kept("kept");
    written<PrintWriter>([&](PrintWriter& w) {
        w.print(static_cast<const String*>(&kept));
        w.println(static_cast<const String*>(&kept));
        w.print(new CountedString("a"));
        w.println(new CountedString("b"));
    });
    // Counted while kept is still alive, so the two deletions can only be those of "a" and "b".
    EXPECT_EQ(2, CountedString::deletions());
}

// The lengths 0, 9, 10 and more than 30 take printf through an empty, a short and a longer result.
TEST_F(WriterTest, PrintfFormatsShortAndLongTexts) {
    const struct {
        const char* argument;
    } cases[] = {{""}, {"123456789"}, {"1234567890"}, {"a longer text than any first buffer"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        // The count is taken before the writer, stream and file are made and compared once written
        // has destroyed them, so anything printf failed to release would show as a difference.
        std::int64_t allocations = corvane::core::base::CRuntime_GetAllocationCount();
        std::string output =
            written<PrintWriter>([&](PrintWriter& w) { w.printf("%s", c.argument); });
        EXPECT_EQ(c.argument, output);
        EXPECT_EQ(allocations, corvane::core::base::CRuntime_GetAllocationCount());
    }
    EXPECT_EQ("<42|x|-7>",
              written<PrintWriter>([](PrintWriter& w) { w.printf("<%d|%c|%i>", 42, 'x', -7); }));
}

// A writer that records every block reaching write(text, offset, length).
class BlockRecorder : public PrintWriter {
public:
    // The stream comes by reference and is therefore borrowed: it has to outlive the recorder.
    explicit BlockRecorder(corvane::io::OutputStream& stream) : PrintWriter(stream) {}
    using PrintWriter::write;
    // Keeps the block and passes nothing on, so no recorded text reaches the stream. The using
    // declaration above is needed because this override would otherwise hide the other write
    // overloads.
    void write(const char* text, long offset, long length) const override {
        blocks.emplace_back(text + offset, static_cast<std::size_t>(length));
    }
    // Mutable because write is const and still has to add to it. One entry stands for one call,
    // which lets a test count the calls as well as compare the text.
    mutable std::vector<std::string> blocks;
};

// The blocks one printf(format, arguments...) hands to write(), and the text
// the system formatter gives for the same call, cut at its first zero byte.
template <class... Arguments>
std::pair<std::vector<std::string>, std::string> printfAndSystem(const char* format,
                                                                 Arguments... arguments) {
    // Must hold the longest result plus its zero: the largest table entry joins 5000 and 1022
    // characters, 6022 in all. A longer one would be cut by snprintf and the comparison would
    // fail.
    std::vector<char> expected(8192);
    std::snprintf(expected.data(), expected.size(), format, arguments...);
    FileOutputStream stream(new File(1UL));
    BlockRecorder writer(stream);
    // Taken after the stream and the recorder exist, so that only printf itself lies between the
    // two counts.
    std::int64_t allocations = corvane::core::base::CRuntime_GetAllocationCount();
    writer.printf(format, arguments...);
    EXPECT_EQ(allocations, corvane::core::base::CRuntime_GetAllocationCount());
    // Building the string from a char pointer stops at the first zero byte, so "a%cb" with 0 is
    // expected to give just "a".
    return {writer.blocks, std::string(expected.data())};
}

TEST_F(WriterTest, PrintfPrintsWhatTheSystemFormatterGivesInOneBlock) {
    // With the "\n" of the format, the first three make results of 1023, 1024 and 1025 characters,
    // on both sides of 1024 with or without a closing zero. The last makes results far beyond
    // that.
    const std::string texts[] = {std::string(1022, 'a'), std::string(1023, 'b'),
                                 std::string(1024, 'c'), std::string(5000, 'd')};
    const char* absent = nullptr;
    // The expected text is computed for each entry, not written out. For example "%%s %s%%%s" with
    // "x" and "" gives "%s x%".
    std::vector<std::pair<std::vector<std::string>, std::string>> results = {
        printfAndSystem("%s\n", "a line"),
        printfAndSystem("%%s %s%%%s", "x", ""),
        printfAndSystem("<%s|%i|%c|%s>", "mixed", -42, 'z', "kinds"),
        printfAndSystem("[%5s|%-3s]", "ab", "c"),
        printfAndSystem("%s", absent),
        printfAndSystem("a%cb", 0),
        printfAndSystem("%s\n", texts[0].c_str()),
        printfAndSystem("%s\n", texts[1].c_str()),
        printfAndSystem("%s\n", texts[2].c_str()),
        printfAndSystem("%s%s", texts[3].c_str(), texts[0].c_str()),
        printfAndSystem("%i:%s", 7, texts[3].c_str()),
    };
    for (std::size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& [blocks, expected] = results[i];
        // Comparing with a vector of exactly one string checks the number of blocks too: the right
        // text handed over in two writes would fail.
        EXPECT_EQ(std::vector<std::string>{expected}, blocks);
    }
    // A format without arguments must be a literal, so it is not in the table.
    FileOutputStream stream(new File(1UL));
    BlockRecorder writer(stream);
    writer.printf("no conversion at all");
    EXPECT_EQ(std::vector<std::string>{"no conversion at all"}, writer.blocks);
}

// A stream passed by reference stays the caller's, and so does a file passed to a stream by
// reference. Closing or destroying the borrower must leave both usable.
TEST_F(WriterTest, ABorrowedStreamIsFlushedButLeftOpen) {
    CountedFile file(name);
    {
        FileOutputStream stream(file);
        {
            PrintWriter writer(stream);
            EXPECT_TRUE(file.isOpen());
            writer.print("flushed");
            // Closing the writer explicitly and then destroying it are both covered: the file is
            // checked after each.
            writer.close();
            EXPECT_TRUE(file.isOpen());
        }
        EXPECT_EQ("flushed", readFile(name));
        EXPECT_TRUE(file.isOpen());
        // Shows that the stream still works after its writer is gone. The cast makes the argument
        // a single byte.
        stream.write(static_cast<unsigned char>('+'));
    }
    EXPECT_TRUE(file.isOpen());
    // The file is on the stack, so a single deletion by the stream or the writer would be an
    // error. Closing it is left to the caller, as the next line does.
    EXPECT_EQ(0, CountedFile::deletions());
    file.close();
    EXPECT_EQ("flushed+", readFile(name));
}

TEST_F(WriterTest, AnOwnedStreamIsClosedAndDeletedWithTheWriter) {
    // The plain pointer is kept only to look at the file while the writer owns it. After the block
    // it dangles, so from there on only the counter and the file on disk are examined.
    CountedFile* file = new CountedFile(name);
    {
        PrintWriter writer(new FileOutputStream(file));
        EXPECT_TRUE(file->isOpen());
        writer.print("closed");
        writer.close();
        EXPECT_FALSE(file->isOpen());
        EXPECT_EQ("closed", readFile(name));
        // Printing after close is allowed and has no effect: the file still reads "closed" at the
        // end.
        writer.print(" lost");
        // Closing and deleting are separate steps: close has shut the file already, but the object
        // lives until the writer is destroyed.
        EXPECT_EQ(0, CountedFile::deletions());
    }
    EXPECT_EQ(1, CountedFile::deletions());
    EXPECT_EQ("closed", readFile(name));
}

// The caller owns the clone, hence the unique_ptr. Both the stream and the end point under it must
// be different objects, so that neither writer depends on the other's.
TEST_F(WriterTest, CloneGivesAPlainPrintWriterOverAClonedStream) {
    File file(name.c_str());
    FileOutputStream stream(file);
    HTMLWriter html(stream);
    std::unique_ptr<PrintWriter> clone(html.clone());
    EXPECT_EQ(nullptr, dynamic_cast<HTMLWriter*>(clone.get()));
    EXPECT_NE(html.getOutputStream(), clone->getOutputStream());
    EXPECT_NE(html.getOutputStream()->getIOEndPoint(), clone->getOutputStream()->getIOEndPoint());
}

// The texts are std::string, not char pointers, because some inputs hold zero bytes and need an
// explicit length. In errors, each repaired byte has one line: the raw byte, " == ", its decimal
// value.
struct HtmlCase {
    const char* label;
    std::string input;
    std::string output;
    std::string errors;
};

TEST_F(WriterTest, HtmlWriterTurnsTheTwelveLettersIntoEntitiesAndReportsOnlyBytesOutsideUtf8) {
    // When a sequence is not well formed, its bytes are repaired one by one. In
    // "\xe2\x82x\xe2\x82\xac" the letter x cuts the first sequence, so \xe2 and \x82 become two
    // characters with two reports, while the complete sequence after x passes unchanged. Some
    // literals are split, as in "a\xa0" "b", because a hex escape takes in every hex digit that
    // follows, and b is one.
    const HtmlCase cases[] = {
        {"cafe", "caf\xc3\xa9", "caf&eacute;", ""},
        {"all twelve",
         "\xc3\xa0\xc3\xa1\xc3\xa2\xc3\xa3\xc3\xa4\xc3\xa5\xc3\xa6\xc3\xa7\xc3\xa8\xc3\xa9\xc3\xaa"
         "\xc3\xab",
         "&agrave;&aacute;&acirc;&atilde;&auml;&aring;&aelig;&ccedil;&egrave;&eacute;&ecirc;"
         "&euml;",
         ""},
        {"o with diaeresis", "\xc3\xb6", "\xc3\xb6", ""},
        {"i with grave, just past the table", "\xc3\xac", "\xc3\xac", ""},
        {"ellipsis", "wait\xe2\x80\xa6", "wait\xe2\x80\xa6", ""},
        {"cjk with a byte in the table range", "\xe6\x97\xa5", "\xe6\x97\xa5", ""},
        {"cyrillic beside a letter pair", "\xd0\x9f\xd1\x80\xc3\xa9", "\xd0\x9f\xd1\x80&eacute;",
         ""},
        {"four-byte emoji", "ok \xf0\x9f\x98\x80", "ok \xf0\x9f\x98\x80", ""},
        {"highest code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf", ""},
        // A byte outside a well-formed sequence becomes its Windows-1252
        // character, never an entity.
        {"lone 160",
         "a\xa0"
         "b",
         "a\xc2\xa0"
         "b",
         "\xa0 == 160\n"},
        {"latin-1 e with acute", "caf\xe9 x", "caf\xc3\xa9 x", "\xe9 == 233\n"},
        {"windows-1252 quotes and euro", "\x93q\x94 \x92 \x80",
         "\xe2\x80\x9cq\xe2\x80\x9d \xe2\x80\x99 \xe2\x82\xac",
         "\x93 == 147\n\x94 == 148\n\x92 == 146\n\x80 == 128\n"},
        {"the five undefined bytes", "\x81\x8d\x8f\x90\x9d",
         "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd",
         "\x81 == 129\n\x8d == 141\n\x8f == 143\n\x90 == 144\n\x9d == 157\n"},
        {"195 at the end", "x\xc3", "x\xc3\x83", "\xc3 == 195\n"},
        {"195 before a letter pair", "\xc3\xc3\xa9", "\xc3\x83&eacute;", "\xc3 == 195\n"},
        {"overlong two-byte form", "\xc0\xaf\xc1\xbf", "\xc3\x80\xc2\xaf\xc3\x81\xc2\xbf",
         "\xc0 == 192\n\xaf == 175\n\xc1 == 193\n\xbf == 191\n"},
        {"overlong three-byte form", "\xe0\x9f\xbf", "\xc3\xa0\xc5\xb8\xc2\xbf",
         "\xe0 == 224\n\x9f == 159\n\xbf == 191\n"},
        {"surrogate", "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac",
         "\xed == 237\n\xa0 == 160\n\x80 == 128\n"},
        {"past the last code point", "\xf4\x90\x80\x80",
         "\xc3\xb4\xef\xbf\xbd\xe2\x82\xac\xe2\x82\xac",
         "\xf4 == 244\n\x90 == 144\n\x80 == 128\n\x80 == 128\n"},
        {"lead byte 245", "\xf5\x80", "\xc3\xb5\xe2\x82\xac", "\xf5 == 245\n\x80 == 128\n"},
        {"sequence cut short by a letter", "\xe2\x82x\xe2\x82\xac",
         "\xc3\xa2\xe2\x80\x9ax\xe2\x82\xac", "\xe2 == 226\n\x82 == 130\n"},
        {"sequence cut short by the end", "\xf0\x9f\x98", "\xc3\xb0\xc5\xb8\xcb\x9c",
         "\xf0 == 240\n\x9f == 159\n\x98 == 152\n"},
        {"sequence cut short by a zero byte", std::string("\xe2\x80\0\xa6", 4),
         "\xc3\xa2\xe2\x82\xac", "\xe2 == 226\n\x80 == 128\n"},
        {"zero byte ends the block", std::string("ab\0\xc3\xa9\xff", 6), "ab", ""},
        {"markup passes unescaped", "<p class=\"a\">&amp;</p>", "<p class=\"a\">&amp;</p>", ""},
    };
    for (const HtmlCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string errors;
        // The length is passed explicitly so that bytes behind a zero are offered to the writer.
        // It must then ignore them without a report.
        std::string output = written<HTMLWriter>(
            [&](HTMLWriter& w) { w.print(c.input.data(), static_cast<long>(c.input.size())); },
            &errors);
        EXPECT_EQ(c.output, output);
        // Compared for well-formed inputs as well, where any report at all is a failure.
        EXPECT_EQ(c.errors, errors);
    }
}

// The plain-block test looks at several bytes at a time, so a zero or a
// high byte is placed at every offset of two words and a tail.
TEST_F(WriterTest, HtmlWriterFindsAZeroOrHighByteAtAnyOffsetOfALongBlock) {
    // 19 characters: two words of 8 bytes and a tail of 3.
    const std::string plain = "abcdefghijklmnopqrs";
    for (std::string::size_type at = 0; at < plain.size(); ++at) {
        SCOPED_TRACE(at);
        std::string withZero = plain;
        withZero[at] = '\0';
        std::string withHigh = plain;
        withHigh[at] = '\xff';
        std::string errors;
        // The output ends just before the zero, so a zero at offset 0 leaves an empty file.
        EXPECT_EQ(plain.substr(0, at), written<HTMLWriter>(
                                           [&](HTMLWriter& w) {
                                               w.print(withZero.data(),
                                                       static_cast<long>(withZero.size()));
                                           },
                                           &errors));
        EXPECT_EQ("", errors);
        std::string repaired = plain;
        // One byte becomes two: \xff is character 255, which UTF-8 writes as \xc3\xbf. The
        // characters around it must stay as they were.
        repaired.replace(at, 1, "\xc3\xbf");
        EXPECT_EQ(repaired, written<HTMLWriter>(
                                [&](HTMLWriter& w) {
                                    w.print(withHigh.data(), static_cast<long>(withHigh.size()));
                                },
                                &errors));
        // Each call of written assigns errors anew, so this holds the report of the second text
        // alone.
        EXPECT_EQ("\xff == 255\n", errors);
    }
}

TEST_F(WriterTest, HtmlWriterConvertsEveryPrintFormButNotSingleCharacters) {
    std::string errors;
    String accented("\xc3\xa8");
    std::string output = written<HTMLWriter>(
        [&](HTMLWriter& w) {
            w.print(accented);
            w.println("\xc3\xa2");
            w.printf("%s|", "\xc3\xa7");
            // Offset 2 and length 2 cut out exactly the two bytes of the accented letter, leaving
            // the dots on both sides unwritten.
            w.write("..\xc3\xa9..", 2, 2);
            // A single character goes out as it is: \xc3 alone is no complete sequence, yet it is
            // neither repaired nor reported.
            w.write('\xc3');
            w.printlnDos();
        },
        &errors);
    EXPECT_EQ("&egrave;&acirc;\n&ccedil;|&eacute;\xc3\r\n", output);
    EXPECT_EQ("", errors);
}

// Both writers of document text judge a character on the text, not on the
// blocks it is written in: every cut of a text into two writes gives the
// bytes and the reports of one write.
template <class Writer> struct WriterType { using type = Writer; };

TEST_F(WriterTest, HowTheWritesCutATextChangesNothing) {
    // Holds two-, three- and four-byte sequences, a lone high byte, a sequence broken by a letter
    // and one broken by the end. A cut after 4 bytes parts \xc3 from \xa9, so the writer has to
    // hold the first back until the second write.
    const std::string text =
        "caf\xc3\xa9 \xe9 \xe2\x82\xac \xf0\x9f\x98\x80 \xe2\x82x \xf0\x9f\x98";
    // The argument is an empty tag that only carries the writer's type into the lambda, so no
    // writer has to be built to name it.
    auto expectEveryCutWritesTheSame = [this, &text](auto writerType) {
        using W = typename decltype(writerType)::type;
        std::string wholeErrors;
        const std::string whole = this->template written<W>(
            [&](W& w) { w.print(text.data(), static_cast<long>(text.size())); }, &wholeErrors);
        // Runs from 0 up to and including the size, so the first or the second write is empty at
        // the two ends.
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            SCOPED_TRACE("cut at " + std::to_string(cut));
            std::string errors;
            EXPECT_EQ(whole, this->template written<W>(
                                 [&](W& w) {
                                     w.print(text.data(), static_cast<long>(cut));
                                     w.print(text.data() + cut,
                                             static_cast<long>(text.size() - cut));
                                 },
                                 &errors));
            EXPECT_EQ(wholeErrors, errors);
        }
    };
    expectEveryCutWritesTheSame(WriterType<HTMLWriter>());
    expectEveryCutWritesTheSame(WriterType<UTF8Writer>());
}

// A text put in the room the writer lends and written there comes out as
// its print would: entities, repairs and their reports, a sequence cut at
// the end of one piece and ended by the next.
TEST_F(WriterTest, ATextWrittenInTheLentRoomIsWrittenAsItsPrint) {
    // Two characters are spread over neighbouring pieces: \xe2\x82 with \xac, and \xf0\x9f with
    // \x98\x80. The lone \xe9 and \x92 in the third piece have to be repaired and reported.
    const std::vector<std::string> pieces = {"plain ",        "caf\xc3\xa9 ", "\xe9 and \x92",
                                             " \xe2\x82",     "\xac euro",    "\xf0\x9f",
                                             "\x98\x80 end\n"};
    auto expectLentWritesAsPrinted = [this, &pieces](auto writerType) {
        using W = typename decltype(writerType)::type;
        // Builds the same fill in two forms, so that printing and lending differ in nothing but
        // the way the pieces are handed over.
        auto fill = [&pieces](bool lending) {
            return [&pieces, lending](W& w) {
                for (const std::string& piece : pieces) {
                    long room = 0;
                    // Room is asked for again for each piece. lendRoom returns where to write and
                    // sets room to the number of bytes that fit there.
                    char* lent = lending ? w.lendRoom(room) : nullptr;
                    ASSERT_EQ(lending, lent != nullptr);
                    if (lending) {
                        // Checked before the copy, which would otherwise run past the lent room.
                        // ASSERT leaves only this lambda, not the whole test.
                        ASSERT_GE(room, static_cast<long>(piece.size()));
                        std::memcpy(lent, piece.data(), piece.size());
                        // Tells the writer how many bytes were really put in the room, which may
                        // be fewer than it lent.
                        w.writeLent(static_cast<long>(piece.size()));
                    } else {
                        w.print(piece.data(), static_cast<long>(piece.size()));
                    }
                }
            };
        };
        std::string printedErrors;
        std::string lentErrors;
        // Goes through the buffered stream because lending depends on it: over a bare file stream
        // the writer lends nothing, as the end of this test shows.
        const std::string printed = this->template bufferedWritten<W>(fill(false), &printedErrors);
        EXPECT_EQ(printed, this->template bufferedWritten<W>(fill(true), &lentErrors));
        EXPECT_EQ(printedErrors, lentErrors);
        // Guards against both report texts being equal merely because they are empty: the lone
        // \xe9 must have been reported.
        EXPECT_NE(std::string::npos, lentErrors.find(" == 233\n"));
    };
    expectLentWritesAsPrinted(WriterType<HTMLWriter>());
    expectLentWritesAsPrinted(WriterType<UTF8Writer>());

    // A plain writer lends none even over a stream that would (a subclass
    // may write otherwise); a repairing one none over a stream that lends none.
    const auto lendsNone = [](const PrintWriter& w) {
        // Starts at -1 so that the check for 0 proves that a refusal sets room too.
        long room = -1;
        EXPECT_EQ(nullptr, w.lendRoom(room));
        EXPECT_EQ(0, room);
        // Without a loan this must write nothing, hence the empty outputs expected below.
        w.writeLent(4);
    };
    EXPECT_EQ("", bufferedWritten<PrintWriter>(lendsNone));
    EXPECT_EQ("", written<UTF8Writer>(lendsNone));
}

// The LaTeX writer makes no entity and stops at no zero byte: it only makes
// the text UTF-8.
TEST_F(WriterTest, Utf8WriterRepairsOnlyTheBytesOutsideUtf8) {
    std::string errors;
    // The length 9 is needed because a string built from the literal alone would end at the zero
    // byte.
    const std::string text = std::string("caf\xc3\xa9 \xe9\0\x92", 9);
    // 12 bytes: the first 6 are unchanged, \xe9 grows to two, the zero stays one, and \x92 becomes
    // the three bytes of a right single quote.
    EXPECT_EQ(
        std::string("caf\xc3\xa9 \xc3\xa9\0\xe2\x80\x99", 12),
        written<UTF8Writer>(
            [&](UTF8Writer& w) { w.print(text.data(), static_cast<long>(text.size())); }, &errors));
    EXPECT_EQ("\xe9 == 233\n\x92 == 146\n", errors);
}

} // namespace
