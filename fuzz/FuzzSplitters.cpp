// Fuzz target: arbitrary bytes through the two text splitters, the line
// parser (both readLine and parseLine, over a memory stream) and the string
// tokenizer (with the settings the front bytes choose, and a clone taken
// part way). Besides the sanitizers' findings, it checks what the headers
// promise: lines hold no line end, every loop ends within the input's length,
// exhausted splitters throw, a clone goes on exactly like its original, and
// the counted allocations balance.
//
// Input layout: the line parser's delimiter, the tokenizer's delimiter, a
// flags byte, then the text.
//   bit 0  breakOnCaps     bit 1  keepQuotes    bit 2  quotes are plain
//   bit 3  a delimiter set (the tokenizer's delimiter, ',' and ';')
//   bit 4  clone the tokenizer after its first token
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <corvane.io/InputStream.h>
#include <corvane.io/LineParser.h>
#include <corvane/Exception.h>
#include <corvane/IndexOutOfBoundsException.h>
#include <corvane/NoSuchElementException.h>
#include <corvane/String.h>
#include <corvane/StringTokenizer.h>

#include "FuzzSupport.h"
#include "MemoryEndPoint.h"

using corvane::Exception;
using corvane::base::String;
using corvane::base::StringTokenizer;
using corvane::exceptions::IndexOutOfBoundsException;
using corvane::exceptions::NoSuchElementException;
using corvane::io::InputStream;
using corvane::io::LineParser;

namespace {

void readLines(const std::string& text) {
    MemoryEndPoint memory(text);
    InputStream input(memory);
    LineParser parser(input);
    std::size_t kept = 0;
    int calls = 0;
    while (!parser.hasFinished()) {
        fuzzCheck(static_cast<std::size_t>(calls) <= text.size(), "readLine finishes");
        String* line = parser.readLine();
        ++calls;
        fuzzCheck(line != nullptr, "readLine answers a line");
        const std::string chars(line->getChars(), static_cast<std::size_t>(line->getLength()));
        fuzzCheck(chars.find_first_of(std::string("\n\r\0", 3)) == std::string::npos,
                  "a line holds no line end and no zero byte");
        kept += chars.size();
        delete line;
        fuzzCheck(parser.getLineNumber() == calls - 1, "every readLine counts one line");
    }
    fuzzCheck(kept <= text.size(), "lines hold no more bytes than the input");
    String* after = parser.readLine();
    fuzzCheck(after->getLength() == 0, "after the end readLine answers empty lines");
    delete after;
}

// The number of tokens of the last parseLine: getToken throws past the last.
int countTokens(const LineParser& parser, std::size_t limit) {
    for (unsigned int index = 0;; ++index) {
        fuzzCheck(index <= limit, "a line has no more tokens than bytes");
        try {
            parser.getToken(index);
        } catch (IndexOutOfBoundsException* past) {
            delete past;
            return static_cast<int>(index);
        }
    }
}

void parseLines(const std::string& text, char delimiter) {
    MemoryEndPoint memory(text);
    InputStream input(memory);
    LineParser parser(input);
    parser.setDelimiter(delimiter);
    bool threw = false;
    try {
        parser.getToken(0);
    } catch (IndexOutOfBoundsException* none) {
        delete none;
        threw = true;
    }
    fuzzCheck(threw, "getToken before parseLine throws");
    int calls = 0;
    while (!parser.hasFinished()) {
        fuzzCheck(static_cast<std::size_t>(calls) <= text.size(), "parseLine finishes");
        parser.parseLine();
        ++calls;
        countTokens(parser, text.size() + 1);
    }
}

void configure(StringTokenizer& tokenizer, char delimiter, std::uint8_t flags) {
    tokenizer.setBreakOnCaps((flags & 0x01) != 0);
    tokenizer.setKeepQuotes((flags & 0x02) != 0);
    tokenizer.setRespectQuotes((flags & 0x04) == 0);
    if ((flags & 0x08) != 0) {
        const char set[] = {delimiter, ',', ';', '\0'};
        tokenizer.setDelimiters(String(set));
    } else {
        tokenizer.setDelimiter(delimiter);
    }
}

// Every token left, in order; checks that the exhausted tokenizer throws.
std::vector<std::string> drain(StringTokenizer& tokenizer, std::size_t sourceLength) {
    std::vector<std::string> tokens;
    std::size_t bytes = 0;
    while (tokenizer.hasMoreTokens()) {
        fuzzCheck(tokenizer.hasMoreTokens(), "hasMoreTokens keeps its answer");
        String* token = tokenizer.nextToken();
        bytes += static_cast<std::size_t>(token->getLength());
        tokens.emplace_back(token->getChars());
        delete token;
        fuzzCheck(tokens.size() <= sourceLength + 1, "no more tokens than bytes");
    }
    fuzzCheck(bytes <= sourceLength, "tokens hold no more bytes than the text");
    bool threw = false;
    try {
        delete tokenizer.nextToken();
    } catch (NoSuchElementException* none) {
        delete none;
        threw = true;
    }
    fuzzCheck(threw, "nextToken without a token left throws");
    return tokens;
}

void tokenize(const std::string& text, char delimiter, std::uint8_t flags) {
    const String source(text.c_str());
    StringTokenizer tokenizer(source);
    configure(tokenizer, delimiter, flags);
    if ((flags & 0x10) != 0 && tokenizer.hasMoreTokens()) {
        delete tokenizer.nextToken();
        StringTokenizer* copy = tokenizer.clone();
        const std::vector<std::string> fromCopy = drain(*copy, source.getLength());
        delete copy;
        fuzzCheck(drain(tokenizer, source.getLength()) == fromCopy,
                  "a clone yields the tokens its original yields");
    } else {
        drain(tokenizer, source.getLength());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const char lineDelimiter = static_cast<char>(input.takeByte());
    const char tokenDelimiter = static_cast<char>(input.takeByte());
    const std::uint8_t flags = input.takeByte();
    const std::string text = input.rest();
    CountedBalance balance;
    try {
        readLines(text);
        parseLines(text, lineDelimiter);
        tokenize(text, tokenDelimiter, flags);
    } catch (Exception* unexpected) {
        fuzzFailure(unexpected->getMessage());
    }
    return 0;
}
