// Printer: the print side of a text writer (strings, texts and line ends).
//
// Ownership: print(String*) and println(String*) take the string over and
// delete it; every other form leaves its argument to the caller. clone()
// returns a new Printer; the caller deletes it.
// Nothing here throws.
#ifndef CORVANE_IO_PRINTER_H
#define CORVANE_IO_PRINTER_H

#include <corvane/Interface.h>
#include <corvane/String.h>

namespace corvane {
namespace io {

class Printer : public ::corvane::Interface {
public:
    ~Printer() override;

    virtual void print(const ::corvane::base::String* text) const = 0;
    virtual void print(const ::corvane::base::String& text) const = 0;
    // Deletes text after printing it.
    virtual void print(::corvane::base::String* text) const = 0;
    virtual void print(const char* text) const = 0;
    // The first length bytes of text.
    virtual void print(const char* text, long length) const = 0;
    virtual void println(const ::corvane::base::String* text) const = 0;
    virtual void println(const ::corvane::base::String& text) const = 0;
    // Deletes text after printing it.
    virtual void println(::corvane::base::String* text) const = 0;
    virtual void println(const char* text) const = 0;
    virtual void println(const char* text, long length) const = 0;
    // A line feed.
    virtual void println() const = 0;
    // Carriage return, line feed.
    virtual void printlnDos() const = 0;
    // Carriage return.
    virtual void printlnMac() const = 0;
    // Line feed.
    virtual void printlnUnix() const = 0;
    virtual void flush() const = 0;
    // A new Printer; the caller deletes it.
    virtual Printer* clone() const = 0;
};

} // namespace io
} // namespace corvane

#endif
