// LineParser: line reading and quoted tokenizing over an InputStream. A line
// takes one stream call (InputStream::readLineText, which consumes the same
// bytes as a call per byte would and tells where the line's first zero byte
// fell; after a carriage return, one more for the line feed that may
// follow), collected in one buffer kept from line to line; its text is made
// from the length so found, without searching it again. Tokens take one
// stream call per byte and a buffer each.
#include <corvane.io/LineParser.h>

#include <corvane.adt.std/Sequence.h>
#include <corvane.io.exceptions/IOException.h>
#include <corvane/IndexOutOfBoundsException.h>
#include <corvane/StringBuffer.h>

namespace corvane {
namespace io {

using ::corvane::adt::std::Sequence;
using ::corvane::base::String;
using ::corvane::base::StringBuffer;
using ::corvane::exceptions::IndexOutOfBoundsException;
using ::corvane::io::exceptions::IOException;

namespace {

const long END_OF_INPUT = -1;
const long LINE_FEED = 10;
const long CARRIAGE_RETURN = 13;
const long QUOTE = 34;
const char BLANK = ' ';
// A line buffer grown beyond this is released rather than kept for the next line.
const int LARGEST_KEPT_LINE_BUFFER = 1 << 16;

} // namespace

LineParser::LineParser(const InputStream& stream)
    : tokens(nullptr), borrowed(true), stream(&stream), lineNumber(-1), delimiter(BLANK),
      finished(false), afterCarriageReturn(false), textLength(0) {}

LineParser::LineParser(InputStream* stream)
    : tokens(nullptr), borrowed(false), stream(stream), lineNumber(-1), delimiter(BLANK),
      finished(false), afterCarriageReturn(false), textLength(0) {}

LineParser::~LineParser() {
    delete tokens;
    if (!borrowed) {
        delete stream;
    }
}

// Empties the line buffer; one grown by a long line is given back.
void LineParser::startLine() {
    if (line.getCapacity() > LARGEST_KEPT_LINE_BUFFER) {
        line.clear();
    }
    line.truncate(0);
}

// The first byte of the next line: a line feed that completes the carriage
// return which ended the previous line is skipped.
long LineParser::firstByteOfLine() {
    long c = stream->read();
    if (afterCarriageReturn) {
        afterCarriageReturn = false;
        if (c == LINE_FEED) {
            c = stream->read();
        }
    }
    return c;
}

// Appends the bytes of the next line to the line buffer, notes where its
// text ends, and answers what ended it (a line end or the end of the
// input). A byte is read on its own only after a carriage return, where a
// line feed belongs to the line before.
long LineParser::takeLine() {
    bool zeroFirst = false;
    if (afterCarriageReturn) {
        afterCarriageReturn = false;
        long c = stream->read();
        if (c == END_OF_INPUT || c == CARRIAGE_RETURN) {
            textLength = 0;
            return c;
        }
        if (c != LINE_FEED) {
            line.append(c);
            zeroFirst = c == 0;
        }
    }
    const long end = stream->readLineText(line, textLength);
    if (zeroFirst) {
        textLength = 0;
    }
    return end;
}

void LineParser::takeNextLine() {
    startLine();
    long end = takeLine();
    if (end == END_OF_INPUT) {
        finished = true;
    } else {
        afterCarriageReturn = end == CARRIAGE_RETURN;
    }
    ++lineNumber;
}

// A String ends at the line's first zero byte, where its text ends.
String* LineParser::readLine() {
    takeNextLine();
    return new String(line.getChars(), textLength, String::NoZeroByte());
}

void LineParser::appendLineTo(StringBuffer& text) {
    takeNextLine();
    text.append(line.getChars(), textLength);
}

void LineParser::parseLine() {
    delete tokens;
    tokens = new Sequence<String>();
    StringBuffer token;
    bool quoted = false;
    try {
        for (long c = firstByteOfLine();; c = stream->read()) {
            if (c == END_OF_INPUT) {
                break;
            }
            if (c == LINE_FEED && !quoted) {
                tokens->addLast(token.asString());
                ++lineNumber;
                return;
            }
            if (c == CARRIAGE_RETURN && !quoted) {
                continue;
            }
            if (c == QUOTE) {
                quoted = !quoted;
            } else if (c == static_cast<unsigned char>(delimiter) && !quoted) {
                if (token.getLength() > 0) {
                    tokens->addLast(token.asString());
                    token.clear();
                }
            } else {
                token.append(c);
            }
        }
    } catch (IOException* failure) {
        // A failing stream ends the input for the parser.
        delete failure;
    }
    if (token.getLength() > 0) {
        tokens->addLast(token.asString());
        ++lineNumber;
    }
    finished = true;
}

// Before the first parseLine() there are no tokens at all, so every index is
// outside them.
const String& LineParser::getToken(unsigned int index) const {
    if (!tokens) {
        throw new IndexOutOfBoundsException(static_cast<long>(index));
    }
    return *tokens->get(static_cast<long>(index));
}

void LineParser::setDelimiter(char c) {
    delimiter = c;
}

long LineParser::getLineNumber() const {
    return lineNumber;
}

bool LineParser::hasFinished() const {
    return finished;
}

} // namespace io
} // namespace corvane
