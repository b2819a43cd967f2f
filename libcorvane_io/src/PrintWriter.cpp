#include <corvane.io/PrintWriter.h>

#include <cstdarg>
#include <cstdio>

#include <corvane/Runtime.h>
#include <corvane.core/CharString.h>

namespace corvane {
namespace io {

using ::corvane::base::Runtime;
using ::corvane::base::String;

namespace {

// The first formatting attempt fits texts of up to 9 characters.
const unsigned long FIRST_BUFFER = 10;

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

void PrintWriter::print(const String* text) const { print(text->getChars(), text->getLength()); }

void PrintWriter::print(const String& text) const { print(text.getChars(), text.getLength()); }

void PrintWriter::print(String* text) const {
    print(static_cast<const String*>(text));
    delete text;
}

void PrintWriter::print(const char* text) const {
    write(text, 0, ::corvane::core::base::CharString_getLength(text));
}

void PrintWriter::print(const char* text, long length) const { write(text, 0, length); }

void PrintWriter::printf(const char* format, ...) const {
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    char* buffer = static_cast<char*>(Runtime::calloc(FIRST_BUFFER, 1));
    int needed = ::std::vsnprintf(buffer, FIRST_BUFFER, format, arguments);
    if (needed >= static_cast<int>(FIRST_BUFFER)) {
        Runtime::free(buffer);
        unsigned long size = static_cast<unsigned long>(needed) + 1;
        buffer = static_cast<char*>(Runtime::calloc(size, 1));
        ::std::vsnprintf(buffer, size, format, again);
    }
    va_end(again);
    va_end(arguments);
    print(buffer, ::corvane::core::base::CharString_getLength(buffer));
    Runtime::free(buffer);
}

void PrintWriter::println() const { write(static_cast<char>(EOL)); }

void PrintWriter::printlnDos() const {
    write('\r');
    write('\n');
}

void PrintWriter::printlnMac() const { write('\r'); }

void PrintWriter::printlnUnix() const { write('\n'); }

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

void PrintWriter::flush() const { stream->flush(); }

void PrintWriter::write(const char* text, long offset, long length) const {
    stream->write(reinterpret_cast<const unsigned char*>(text), offset, length);
}

void PrintWriter::write(char c) const { stream->write(static_cast<unsigned char>(c)); }

void PrintWriter::write(const String* text, long offset, long length) const {
    write(text->getChars(), offset, length);
}

PrintWriter* PrintWriter::clone() const { return new PrintWriter(stream->clone()); }

OutputStream* PrintWriter::getOutputStream() { return stream; }

const OutputStream* PrintWriter::getOutputStream() const { return stream; }

} // namespace io
} // namespace corvane
