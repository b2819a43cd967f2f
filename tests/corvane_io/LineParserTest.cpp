// Tests of LineParser over real files and over whole inputs in memory: line
// ends, bytes, tokens, ownership.
#include <corvane.io/LineParser.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <corvane.io.exceptions/IOException.h>
#include <corvane.io/FileInputStream.h>
#include <corvane.io/WholeInput.h>
#include <corvane/IndexOutOfBoundsException.h>

#include "Counting.h"
#include "TemporaryFolder.h"

using corvane::base::String;
using corvane::exceptions::IndexOutOfBoundsException;
using corvane::io::File;
using corvane::io::FileInputStream;
using corvane::io::InputStream;
using corvane::io::LineParser;
using corvane::io::WholeInput;
using corvane::io::exceptions::IOException;

namespace {

using Lines = std::vector<std::string>;

class LineParserTest : public ::testing::Test {
protected:
    // Every line readLine() yields over bytes until the parser has finished,
    // and the last line number. The bytes are read from a file and again
    // from memory (a WholeInput's stream, which splits its lines otherwise):
    // both must yield the same.
    std::pair<Lines, int> readAll(const std::string& bytes) {
        File file(directory.writeFile("input.txt", bytes).c_str());
        FileInputStream stream(file);
        const std::pair<Lines, int> fromFile = readAllFrom(stream);
        File again(directory.at("input.txt").c_str());
        FileInputStream original(again);
        // The order of declaration matters: the stream made from the whole input is declared after
        // it, so it is destroyed first.
        const WholeInput whole(original);
        const std::unique_ptr<InputStream> inMemory(whole.newStream());
        EXPECT_EQ(fromFile, readAllFrom(*inMemory)) << "read from memory";
        return fromFile;
    }

    // Collects lines until the parser has finished. The number starts at -1 and goes up by one per
    // line, so n lines end with number n - 1.
    static std::pair<Lines, int> readAllFrom(const InputStream& stream) {
        LineParser parser(stream);
        Lines lines;
        while (!parser.hasFinished()) {
            std::unique_ptr<String> line(parser.readLine());
            // Equal lengths show that no zero byte is left inside the line, since strlen would
            // stop at it.
            EXPECT_EQ(std::strlen(line->getChars()), static_cast<std::size_t>(line->getLength()));
            lines.emplace_back(line->getChars(), line->getLength());
        }
        return {lines, parser.getLineNumber()};
    }

    // The tokens of every parseLine() over bytes until the parser has finished.
    std::vector<Lines> parseAll(const std::string& bytes, char delimiter) {
        File file(directory.writeFile("input.txt", bytes).c_str());
        FileInputStream stream(file);
        LineParser parser(stream);
        parser.setDelimiter(delimiter);
        std::vector<Lines> lines;
        while (!parser.hasFinished()) {
            parser.parseLine();
            Lines tokens;
            try {
                // The loop has no condition of its own: the token count is found by asking for one
                // index too many, and the exception ends the loop. The tokens are copied because
                // the next parseLine() replaces them.
                for (unsigned int i = 0;; ++i) {
                    tokens.emplace_back(parser.getToken(i).getChars());
                }
            } catch (IndexOutOfBoundsException* end) {
                delete end;
            }
            lines.push_back(tokens);
        }
        return lines;
    }

    TemporaryFolder directory;
};

// A final line end is followed by one more, empty line: "a\nb\n" gives "a", "b" and "", numbered 0
// to 2. Only a carriage return followed by a line feed counts as a pair; in the other order they
// end two lines. Strings with zero bytes are given their length, as the constructor would
// otherwise stop at the first zero.
TEST_F(LineParserTest, ReadLineEndsLinesAtLineFeedCarriageReturnOrTheirPair) {
    // In the last case the first line and its end take 65531 bytes, so five of the ten y's lie
    // before the boundary at 65536 and five after it.
    const struct {
        const char* label;
        std::string bytes;
        Lines lines;
        int lastLineNumber;
    } cases[] = {
        {"empty input", "", {""}, 0},
        {"final line feed", "a\nb\n", {"a", "b", ""}, 2},
        {"no final line end", "a\nb", {"a", "b"}, 1},
        {"crlf", "a\r\nb\r\n", {"a", "b", ""}, 2},
        {"crlf without final", "a\r\nb", {"a", "b"}, 1},
        {"lone carriage returns", "a\rb\r", {"a", "b", ""}, 2},
        {"empty crlf lines", "a\r\n\r\nb", {"a", "", "b"}, 2},
        {"two carriage returns", "\r\r", {"", "", ""}, 2},
        {"line feed then carriage return", "a\n\rb", {"a", "", "b"}, 2},
        {"bytes above 127", "\xc3\xb6\x80\xff\n", {"\xc3\xb6\x80\xff", ""}, 1},
        {"zero byte drops the rest of its line", std::string("ab\0cd\nef", 8), {"ab", "ef"}, 1},
        {"zero bytes at the start, twice, and last",
         std::string("\0a\nb\0\0c\r\nd\0", 11),
         {"", "b", "d"},
         2},
        {"zero byte right after a carriage return", std::string("a\r\0b\nc", 7), {"a", "", "c"}, 2},
        // Past the first block of a whole input (64 KiB): lines across the
        // boundary, one with its zero byte beyond it.
        {"lines across the first block of memory",
         std::string(65530, 'x') + "\nyyyyyyyyyy" + std::string(1, '\0') + "z\r\nw",
         {std::string(65530, 'x'), "yyyyyyyyyy", "w"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto [lines, lastLineNumber] = readAll(c.bytes);
        EXPECT_EQ(c.lines, lines);
        EXPECT_EQ(c.lastLineNumber, lastLineNumber);
    }
}

TEST_F(LineParserTest, AppendLineToJoinsWhatReadLineAnswers) {
    // Line ends do not reach the buffer, and a zero byte drops the rest of its line: the fifth
    // input holds the lines "ab", "ef" and "gh" and gives "abefgh".
    const std::string inputs[] = {"",
                                  "a\nb\n",
                                  "a\r\nb",
                                  "a\rb\r\n\r\nc",
                                  std::string("ab\0cd\nef\0\ngh", 12),
                                  "\xc3\xb6\x80\xff\n"};
    for (const std::string& bytes : inputs) {
        SCOPED_TRACE(bytes);
        std::string joined;
        for (const std::string& line : readAll(bytes).first) {
            joined += line;
        }
        File file(directory.writeFile("input.txt", bytes).c_str());
        FileInputStream stream(file);
        LineParser parser(stream);
        corvane::base::StringBuffer text;
        int lines = 0;
        while (!parser.hasFinished()) {
            parser.appendLineTo(text);
            ++lines;
        }
        EXPECT_EQ(joined, std::string(text.getChars(), text.getLength()));
        // Appending counts lines as readLine() does: "a\nb\n" takes three calls and ends at number
        // 2.
        EXPECT_EQ(lines - 1, parser.getLineNumber());
    }
}

TEST_F(LineParserTest, ACrlfFileReadsLikeTheSameFileWithLineFeeds) {
    std::string unix = "title\n\n* item one\n* item two\n\nlast paragraph\n";
    std::string windows;
    for (char c : unix) {
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    // The pairs are compared whole, so the line numbers must agree too. Counting a carriage return
    // and its line feed as two ends would double the number of lines.
    EXPECT_EQ(readAll(unix), readAll(windows));
}

TEST_F(LineParserTest, ReadLineKeepsAnsweringEmptyLinesAfterTheEnd) {
    File file(directory.writeFile("input.txt", "a").c_str());
    FileInputStream stream(file);
    LineParser parser(stream);
    // Before the first line the number is -1. The input "a" has no line end, so reading that line
    // already meets the end and finishes the parser.
    EXPECT_EQ(-1, parser.getLineNumber());
    EXPECT_FALSE(parser.hasFinished());
    delete parser.readLine();
    EXPECT_TRUE(parser.hasFinished());
    std::unique_ptr<String> after(parser.readLine());
    EXPECT_STREQ("", after->getChars());
    // A read past the end still counts as a line, so the number moves from 0 to 1.
    EXPECT_EQ(1, parser.getLineNumber());
}

// A run of delimiters separates once, and leading ones yield no token, but a trailing one leaves
// an empty token: "x " gives "x" and "". An empty line holds one empty token, while the end of
// input after a final line feed holds none. Quotes are removed and protect delimiters and line
// ends. A zero byte drops the rest of its token only, so "a\0b c" gives "a" and "c".
TEST_F(LineParserTest, ParseLineSplitsAtTheDelimiterAndHonoursQuotes) {
    const struct {
        const char* label;
        std::string bytes;
        char delimiter;
        std::vector<Lines> lines;
    } cases[] = {
        {"runs of blanks", "x  y\n", ' ', {{"x", "y"}, {}}},
        {"leading blank", " x\n", ' ', {{"x"}, {}}},
        {"trailing blank", "x \n", ' ', {{"x", ""}, {}}},
        {"empty line", "\n", ' ', {{""}, {}}},
        {"quoted delimiter", "say \"hello world\" now\n", ' ', {{"say", "hello world", "now"}, {}}},
        {"quotes inside a token", "ab\"\"z\n", ' ', {{"abz"}, {}}},
        {"comma runs", "a,,b\n", ',', {{"a", "b"}, {}}},
        {"no final line feed", "a b\nc d", ' ', {{"a", "b"}, {"c", "d"}}},
        {"crlf", "a b\r\nc\r\n", ' ', {{"a", "b"}, {"c"}, {}}},
        {"quoted line ends", "a \"b\r\nc\" d\n", ' ', {{"a", "b\r\nc", "d"}, {}}},
        {"unclosed quote runs to the end", "a \"b\nc\n", ' ', {{"a", "b\nc\n"}}},
        {"zero byte in a token", std::string("a\0b c\n", 6), ' ', {{"a", "c"}, {}}},
        {"bytes above 127", "\xe9t\xe9;\xff\n", ';', {{"\xe9t\xe9", "\xff"}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.lines, parseAll(c.bytes, c.delimiter));
    }
}

TEST_F(LineParserTest, ParseLineCountsLinesAndReplacesTheTokens) {
    File file(directory.writeFile("input.txt", "a b\nc").c_str());
    FileInputStream stream(file);
    LineParser parser(stream);
    parser.parseLine();
    EXPECT_EQ(0, parser.getLineNumber());
    // The reference points at a token held by the parser, so it is used before the next
    // parseLine() replaces the tokens.
    const String& kept = parser.getToken(1);
    EXPECT_STREQ("b", kept.getChars());
    parser.parseLine();
    EXPECT_EQ(1, parser.getLineNumber());
    EXPECT_TRUE(parser.hasFinished());
    EXPECT_STREQ("c", parser.getToken(0).getChars());
    try {
        // The first line had a token 1 and the second has not; the exception shows that nothing is
        // left over from the line before.
        parser.getToken(1);
        FAIL() << "no exception";
    } catch (IndexOutOfBoundsException* failure) {
        EXPECT_EQ(1, failure->getIndex());
        delete failure;
    }
}

TEST_F(LineParserTest, GetTokenBeforeAnyParseLineThrows) {
    File file(directory.writeFile("input.txt", "a b\n").c_str());
    FileInputStream stream(file);
    LineParser parser(stream);
    try {
        parser.getToken(0);
        FAIL() << "no exception";
    } catch (IndexOutOfBoundsException* failure) {
        EXPECT_EQ(0, failure->getIndex());
        delete failure;
    }
}

TEST_F(LineParserTest, ALineEndedByACarriageReturnBeforeParseLineKeepsItsPair) {
    File file(directory.writeFile("input.txt", "head\r\nb c\n").c_str());
    FileInputStream stream(file);
    LineParser parser(stream);
    std::unique_ptr<String> head(parser.readLine());
    EXPECT_STREQ("head", head->getChars());
    parser.parseLine();
    EXPECT_STREQ("b", parser.getToken(0).getChars());
    EXPECT_STREQ("c", parser.getToken(1).getChars());
    EXPECT_EQ(1, parser.getLineNumber());
}

// The two ways of reading differ on failure. readLine() lets the exception through and the parser
// does not count as finished, so a loop on hasFinished() relies on the exception to leave it.
// parseLine() keeps the exception to itself and finishes, with no tokens and the number still at
// -1.
TEST_F(LineParserTest, ReadFailuresPassThroughReadLineButEndParseLine) {
    File file(directory.at("missing.txt").c_str());
    FileInputStream stream(file);
    LineParser reader(stream);
    try {
        delete reader.readLine();
        FAIL() << "no exception";
    } catch (IOException* failure) {
        delete failure;
    }
    EXPECT_FALSE(reader.hasFinished());

    LineParser parser(stream);
    parser.parseLine();
    EXPECT_TRUE(parser.hasFinished());
    EXPECT_EQ(-1, parser.getLineNumber());
    try {
        parser.getToken(0);
        FAIL() << "no exception";
    } catch (IndexOutOfBoundsException* failure) {
        delete failure;
    }
}

TEST_F(LineParserTest, ABorrowingParserLeavesTheStreamUsable) {
    File file(directory.writeFile("input.txt", "one\ntwo").c_str());
    FileInputStream stream(file);
    {
        LineParser parser(stream);
        delete parser.readLine();
    }
    // The parser took "one" and its line end and nothing more, so the next byte is the first of
    // "two".
    EXPECT_EQ('t', stream.read());
    EXPECT_TRUE(file.isOpen());
}

// A parser takes no byte beyond the line end it stops at: after a carriage
// return the line feed is still in the stream until the next line is read.
TEST_F(LineParserTest, ABorrowedStreamGoesOnRightAfterEachLineEnd) {
    File file(directory.writeFile("input.txt", "one\r\ntwo\rthree\nfour").c_str());
    FileInputStream stream(file);
    // Each step uses a new parser and then takes one byte itself. After "one" that byte is the
    // line feed of the pair; after "two" it is the 't' of "three", so the next parser finds
    // "hree", and in the same way "our" at the end.
    const struct {
        const char* line;
        long next;
    } steps[] = {{"one", '\n'}, {"two", 't'}, {"hree", 'f'}, {"our", -1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.line);
        LineParser parser(stream);
        std::unique_ptr<String> line(parser.readLine());
        EXPECT_STREQ(step.line, line->getChars());
        EXPECT_EQ(step.next, stream.read());
    }
}

TEST_F(LineParserTest, AnOwningParserDeletesItsStreamAndTheStreamItsFile) {
    // The counter is static and shared by the tests of the program, so it is set back before use.
    CountedFile::deletions() = 0;
    {
        LineParser parser(
            new FileInputStream(new CountedFile(directory.writeFile("in.txt", "x\n"))));
        std::unique_ptr<String> line(parser.readLine());
        EXPECT_STREQ("x", line->getChars());
        EXPECT_EQ(0, CountedFile::deletions());
    }
    // One deletion means that the parser deleted the stream and the stream the file, and that
    // neither did so twice.
    EXPECT_EQ(1, CountedFile::deletions());
}

} // namespace
