// LineParser: reads text from an InputStream one line at a time, either as
// the raw line (readLine) or split into tokens (parseLine, getToken).
//
// Line ends: a line feed or a carriage return ends a line; a line feed right
// after the carriage return that ended the previous line is skipped, so CRLF,
// LF and CR files read alike. Every readLine() counts a line, also the last
// one that meets the end of the input (and answers the text after the last
// line end, empty when the input ends with one): over "a\nb\n" it yields a, b
// and a final empty line. Bytes above 127 pass unchanged; a zero byte ends the
// text answered for that line (the rest of the line is read and dropped).
//
// Tokens: parseLine() splits the next line at the delimiter (a blank unless
// set otherwise). Runs of delimiters separate once and leading ones are
// ignored; a line that ends in a delimiter, and an empty line, yield a last
// empty token. Double quotes group text (delimiters and line ends included)
// into one token and are dropped; carriage returns outside quotes are dropped.
//
// Ownership: made from a stream reference the parser borrows the stream and
// leaves it usable; made from a pointer it owns the stream and deletes it with
// itself. readLine() returns a new String; the caller deletes it. getToken()
// answers a String owned by the parser, valid until the next parseLine() or
// the parser's destruction.
// Throws (as pointers to new objects; the catcher deletes them):
//   readLine(): an IOException of the stream passes through (the partial
//     line is lost); a line longer than StringBuffer::LARGEST_LENGTH bytes
//     (2^31 - 1, the most an int length carries) raises
//     corvane::exceptions::TextTooLongException once that many bytes are
//     read (the line is lost, the input stays where the reading stopped);
//   parseLine(): TextTooLongException likewise for a longer token;
//   getToken(): corvane::exceptions::IndexOutOfBoundsException for an index
//     outside the tokens of the last parseLine(), and for every index before
//     the first parseLine().
// parseLine() takes an IOException of the stream as the end of the input.
#ifndef CORVANE_IO_LINEPARSER_H
#define CORVANE_IO_LINEPARSER_H

#include <corvane.io/InputStream.h>
#include <corvane/Object.h>
#include <corvane/String.h>
#include <corvane/StringBuffer.h>

namespace corvane {
namespace adt {
namespace std {
template <class T> class Sequence;
} // namespace std
} // namespace adt
} // namespace corvane

namespace corvane {
namespace io {

class LineParser : public ::corvane::Object {
public:
    // Borrows stream.
    explicit LineParser(const InputStream& stream);
    // Takes ownership of stream.
    explicit LineParser(InputStream* stream);
    LineParser(const LineParser&) = delete;
    ~LineParser() override;

    // The next line without its line end; a new String (never null), the
    // caller deletes it.
    ::corvane::base::String* readLine();
    // Appends the text readLine() would answer for the next line to text,
    // without making a String of it.
    void appendLineTo(::corvane::base::StringBuffer& text);
    // Replaces the tokens by those of the next line.
    void parseLine();
    // The token at rank index (from 0) of the last parseLine(); borrowed.
    const ::corvane::base::String& getToken(unsigned int index) const;
    // The delimiter of later parseLine() calls.
    void setDelimiter(char delimiter);
    // The number of the last line taken, counting from 0; -1 before the first.
    long getLineNumber() const;
    // True once the end of the input has been met.
    bool hasFinished() const;

private:
    // Takes the next line into `line` and counts it.
    void takeNextLine();
    void startLine();
    long takeLine();
    long firstByteOfLine();

    ::corvane::adt::std::Sequence<::corvane::base::String>* tokens;
    bool borrowed;
    const InputStream* stream;
    long lineNumber;
    char delimiter;
    bool finished;
    // The previous line ended at a carriage return: a line feed that follows
    // belongs to it.
    bool afterCarriageReturn;
    // Collects each line in turn, so that a line costs no buffer of its own.
    ::corvane::base::StringBuffer line;
    // The bytes of line before its first zero byte: the text of the line.
    long textLength;
};

} // namespace io
} // namespace corvane

#endif
