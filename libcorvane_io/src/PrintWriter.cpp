#include <corvane.io/PrintWriter.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <corvane/Runtime.h>

namespace corvane {
namespace io {

using ::corvane::base::Runtime;
using ::corvane::base::String;

namespace {

// Most printed lines fit here, so they are formatted once and need no block
// of their own; a longer text is formatted again into a counted block of its
// exact size. (The two attempts print the same text as a first attempt of
// 10 bytes and a second one would.)
const unsigned long LOCAL_BUFFER = 1024;

// The expansion of format into buffer (at most size bytes with its NUL) when
// its only conversions are "%s" and "%%" and no text argument is null: the
// text those conversions give, without a pass through the system formatter.
// Answers the full length of the expansion, which may exceed size - 1 (the
// buffer then holds its start), or -1 for any other format (nothing used).
long expandTextsOnly(char* buffer, unsigned long size, const char* format, va_list arguments) {
    va_list texts;
    va_copy(texts, arguments);
    unsigned long length = 0;
    auto put = [&](const char* run, unsigned long count) {
        if (length + 1 < size) {
            unsigned long room = size - 1 - length;
            ::std::memcpy(buffer + length, run, count < room ? count : room);
        }
        length += count;
    };
    bool plain = true;
    for (const char* f = format; plain && *f != '\0';) {
        unsigned long literal = ::std::strcspn(f, "%");
        put(f, literal);
        f += literal;
        if (*f == '\0') {
            break;
        }
        if (f[1] == '%') {
            put(f, 1);
        } else if (f[1] == 's') {
            const char* text = va_arg(texts, const char*);
            plain = text != nullptr;
            if (plain) {
                put(text, ::std::strlen(text));
            }
        } else {
            plain = false;
        }
        f += 2;
    }
    va_end(texts);
    if (!plain) {
        return -1;
    }
    buffer[length < size ? length : size - 1] = '\0';
    return static_cast<long>(length);
}

// The expansion of format into buffer as vsnprintf gives it: its full length,
// or a negative number when the system cannot expand it.
long expandFully(char* buffer, unsigned long size, const char* format, va_list arguments) {
    va_list copy;
    va_copy(copy, arguments);
    buffer[0] = '\0';
    long length = ::std::vsnprintf(buffer, size, format, copy);
    va_end(copy);
    return length;
}

long expand(char* buffer, unsigned long size, const char* format, va_list arguments) {
    long length = expandTextsOnly(buffer, size, format, arguments);
    return length >= 0 ? length : expandFully(buffer, size, format, arguments);
}

} // namespace

PrintWriter::PrintWriter(OutputStream& stream) : borrowed(true), stream(&stream) {
    stream.open();
}

PrintWriter::PrintWriter(OutputStream* stream) : borrowed(false), stream(stream) {
    stream->open();
}

PrintWriter::~PrintWriter() {
    flush();
    close();
    if (!borrowed) {
        delete stream;
    }
}

void PrintWriter::print(const String* text) const {
    print(text->getChars(), text->getLength());
}

void PrintWriter::print(const String& text) const {
    print(text.getChars(), text.getLength());
}

void PrintWriter::print(String* text) const {
    print(static_cast<const String*>(text));
    delete text;
}

// Measured with strlen: a text past 4 GiB keeps its whole length.
void PrintWriter::print(const char* text) const {
    write(text, 0, static_cast<long>(::std::strlen(text)));
}

void PrintWriter::print(const char* text, long length) const {
    write(text, 0, length);
}

// The text printed is the part of the expansion before its first zero byte
// (a "%c" of 0 ends it).
void PrintWriter::printf(const char* format, ...) const {
    va_list arguments;
    va_start(arguments, format);
    char local[LOCAL_BUFFER];
    char* buffer = local;
    long needed = expand(local, LOCAL_BUFFER, format, arguments);
    if (needed >= static_cast<long>(LOCAL_BUFFER)) {
        unsigned long size = static_cast<unsigned long>(needed) + 1;
        buffer = static_cast<char*>(Runtime::calloc(size, 1));
        expand(buffer, size, format, arguments);
    }
    va_end(arguments);
    print(buffer, static_cast<long>(::std::strlen(buffer)));
    if (buffer != local) {
        Runtime::free(buffer);
    }
}

void PrintWriter::println() const {
    write(static_cast<char>(EOL));
}

void PrintWriter::printlnDos() const {
    write('\r');
    write('\n');
}

void PrintWriter::printlnMac() const {
    write('\r');
}

void PrintWriter::printlnUnix() const {
    write('\n');
}

void PrintWriter::println(const String* text) const {
    print(text);
    println();
}

void PrintWriter::println(const String& text) const {
    print(text);
    println();
}

void PrintWriter::println(String* text) const {
    print(static_cast<const String*>(text));
    println();
    delete text;
}

void PrintWriter::println(const char* text) const {
    print(text);
    println();
}

void PrintWriter::println(const char* text, long length) const {
    print(text, length);
    println();
}

void PrintWriter::close() {
    if (!borrowed) {
        stream->close();
    }
}

void PrintWriter::flush() const {
    stream->flush();
}

void PrintWriter::write(const char* text, long offset, long length) const {
    stream->write(reinterpret_cast<const unsigned char*>(text), offset, length);
}

char* PrintWriter::lendRoom(long& room) const {
    room = 0;
    return nullptr;
}

void PrintWriter::writeLent(long) const {}

char* PrintWriter::lendStreamRoom(long& room) const {
    return reinterpret_cast<char*>(stream->lendRoom(room));
}

void PrintWriter::takeStreamRoom(long length) const {
    stream->takeLent(length);
}

void PrintWriter::write(char c) const {
    stream->write(static_cast<unsigned char>(c));
}

void PrintWriter::write(const String* text, long offset, long length) const {
    write(text->getChars(), offset, length);
}

PrintWriter* PrintWriter::clone() const {
    return new PrintWriter(stream->clone());
}

OutputStream* PrintWriter::getOutputStream() {
    return stream;
}

const OutputStream* PrintWriter::getOutputStream() const {
    return stream;
}

} // namespace io
} // namespace corvane
