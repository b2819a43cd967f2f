/*
 * Wraps a core string record in a C++ object: comparison, search and trimming are passed to the
 * core, while character access, substring bounds and angle bracket encoding are handled here. Each
 * object owns one record, held in string, and keeps chars pointing at that record's characters.
 * Constructors end in adopt, which sets both fields together. Operations that derive a text leave
 * the original as it is and answer a new String the caller must delete. A null record from the
 * core becomes std::bad_alloc on the way in.
 */
#include <corvane/String.h>

#include <corvane/IndexOutOfBoundsException.h>
#include <corvane/StringBuffer.h>

#include <corvane.core.adt.std/StdString.h>

#include <cstdio>
#include <new>

namespace corvane {
namespace base {

namespace {

using ::corvane::exceptions::IndexOutOfBoundsException;
namespace core = ::corvane::core::adt::std;

// The record of a core string just made; std::bad_alloc when the core
// could not make it.
core::_IString* made(core::StdString* string) {
    if (string == nullptr) {
        throw ::std::bad_alloc();
    }
    return &string->super;
}

// The record of a new core string holding a copy of text.
core::_IString* newCoreString(const char* text) {
    return made(core::new_StdString(text));
}

bool isWhitespace(char c) {
    return c == '\t' || c == '\n' || c == ' ';
}

// The index of the first "<" or ">" of chars from start on; length when none.
long nextAngleBracket(const char* chars, long start, long length) {
    // The bounds test comes first, so chars[length] is never examined.
    while (start < length && chars[start] != '<' && chars[start] != '>') {
        ++start;
    }
    return start;
}

// Made before main runs (by the initialiser below) and released at exit.
const String& sharedEmpty() {
    static const String empty;
    return empty;
}

// Bound only to force the construction at start-up. Callers still go through sharedEmpty(), so an
// initialiser elsewhere that runs before this one also gets a finished string.
const String& EMPTY_AT_START_UP = sharedEmpty();

} // namespace

String::String() : String(Adopt(), newCoreString("")) {}

// Delegating with null first completes the object, so the destructor runs even if the adopt in the
// body throws.
String::String(char c) : String(Adopt(), nullptr) {
    const char text[2] = {c, '\0'};
    adopt(newCoreString(text));
}

String::String(const char* text) : String(Adopt(), newCoreString(text ? text : "")) {}

String::String(const char* text, long start, long length)
    : String(Adopt(), made(core::new_StdString_start_length(text ? text : "", start, length))) {}

String::String(const char* bytes, long length, NoZeroByte)
    : String(Adopt(), made(core::new_StdString_bytes(bytes, length))) {}

// Both fields start as null because adopt releases whatever string holds before it takes the copy.
String::String(const String& other)
    : Object(other), ICloneable(other), chars(nullptr), string(nullptr) {
    adopt(core::StdString_copy(other.string));
}

String::String(int value) : String(Adopt(), nullptr) {
    // Ample room: a 32-bit int takes at most 12 bytes, as in "-2147483648" plus the NUL.
    char digits[128];
    ::std::snprintf(digits, sizeof digits, "%i", value);
    adopt(newCoreString(digits));
}

// Null is accepted here, unlike in adopt: it leaves both fields null for a delegating constructor
// that must call adopt in its own body.
String::String(Adopt, core::_IString* text) : chars(nullptr), string(nullptr) {
    if (text) {
        adopt(text);
    }
}

String::~String() {
    core::free_StdString(string);
}

// Takes ownership of text in every case: the new String holds it, or it is released before the
// exception goes on.
String* String::adopting(core::_IString* text) {
    if (text == nullptr) {
        throw ::std::bad_alloc();
    }
    try {
        return new String(Adopt(), text);
    } catch (...) {
        core::free_StdString(text);
        throw;
    }
}

// Null is refused before the old record is released, so a failure leaves the object unchanged. On
// a first adoption string is still null, so free_StdString has to accept null. chars must be read
// again after each change of record.
void String::adopt(core::_IString* text) {
    if (text == nullptr) {
        throw ::std::bad_alloc();
    }
    core::free_StdString(string);
    string = text;
    chars = core::StdString_getChars(string);
}

String* String::clone() const {
    return new String(*this);
}

String* String::asString() const {
    return new String(*this);
}

// Null equals nothing, not even an empty text; compareTo with a null pointer differs, as it
// compares with the empty string.
bool String::equals(const Object* object) const {
    return object != nullptr && equals(*object);
}

bool String::equals(const Object& object) const {
    const String* other = dynamic_cast<const String*>(&object);
    return other != nullptr && compareTo(*other) == 0;
}

bool String::equals(const String& other) const {
    return compareTo(other) == 0;
}

long String::getLength() const {
    return static_cast<long>(core::StdString_getSize(string));
}

bool String::isEmpty() const {
    return getLength() == 0;
}

// True for an empty text, since the loop then finds nothing to reject.
bool String::isOnlyWhitespace() const {
    for (const char* c = chars; *c != '\0'; ++c) {
        if (!isWhitespace(*c)) {
            return false;
        }
    }
    return true;
}

char String::charAt(long index) const {
    if (index < 0 || index >= getLength()) {
        throw new IndexOutOfBoundsException(index);
    }
    return chars[index];
}

// A negative start is refused like an end beyond the text, so no caller can
// read before the characters.
String* String::substring(long start, long end) const {
    // Both bounds are inclusive: on "abcde", substring(1, 3) copies 3 - 1 + 1 = 3 characters,
    // "bcd". The end is checked first, so it is the index reported when both are bad.
    if (end > getLength() - 1) {
        throw new IndexOutOfBoundsException(end);
    }
    if (start < 0) {
        throw new IndexOutOfBoundsException(start);
    }
    // Reached for an empty range such as substring(0, -1), which passes both checks even on an
    // empty text.
    if (end < start) {
        return new String();
    }
    return adopting(made(core::new_StdString_start_length(chars, start, end - start + 1)));
}

String* String::trim() const {
    return adopting(core::StdString_trim(string));
}

String* String::removeWhitespace() const {
    return adopting(core::StdString_removeWhitespace(string));
}

int String::compareTo(const String& other) const {
    return core::StdString_compare(string, other.chars);
}

int String::compareTo(const String* other) const {
    return other ? compareTo(*other) : compareTo(emptyString());
}

bool String::contentEquals(const String& other) const {
    return compareTo(other) == 0;
}

bool String::contains(const String& other) const {
    return core::StdString_contains(string, other.chars) != 0;
}

bool String::startsWith(const String& prefix) const {
    return core::StdString_startsWith(string, prefix.chars) != 0;
}

bool String::endsWith(const String& suffix) const {
    return core::StdString_endsWith(string, suffix.chars) != 0;
}

const String& String::emptyString() {
    return sharedEmpty();
}

// The runs between angle brackets are copied whole; a text without any is
// copied at once.
String* String::htmlEncode(const String& text) {
    const char* chars = text.getChars();
    const long length = text.getLength();
    if (nextAngleBracket(chars, 0, length) == length) {
        return new String(text);
    }
    StringBuffer encoded;
    for (long start = 0; start < length;) {
        // For "a<b" the first pass finds bracket 1 and appends "a" and "&lt;"; the second starts
        // at 2, finds none, appends "b" and sets start to 4, which ends the loop. Adjacent
        // brackets give a run of length 0, for which append does nothing.
        long bracket = nextAngleBracket(chars, start, length);
        encoded.append(chars + start, bracket - start);
        if (bracket < length) {
            encoded.append(chars[bracket] == '<' ? "&lt;" : "&gt;");
        }
        start = bracket + 1;
    }
    return encoded.asString();
}

} // namespace base
} // namespace corvane
