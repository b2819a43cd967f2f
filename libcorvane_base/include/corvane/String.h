// String: the object layer's immutable text of single-byte characters.
//
// A String never changes after construction: every operation that seems to
// change it (trim, substring, removeWhitespace, htmlEncode) returns a new
// String. Characters are bytes; lengths count bytes; comparisons compare bytes.
// Whitespace means tab, line feed and space only (carriage return is not).
//
// Ownership: every operation returning String* returns a new String; the
// caller deletes it. getChars()/getBytes() are borrowed: valid while the
// String lives. emptyString() is shared and must not be deleted.
// Throws: charAt() and substring() throw a new
// corvane::exceptions::IndexOutOfBoundsException (as a pointer; the catcher
// deletes it) carrying the offending index. Out of memory, every operation
// that makes a String or its characters throws ::std::bad_alloc (by value)
// and leaves nothing behind. Nothing else throws.
// Strings are copyable by construction (a deep copy) but not assignable.
#ifndef CORVANE_BASE_STRING_H
#define CORVANE_BASE_STRING_H

#include <corvane/ICloneable.h>
#include <corvane/Object.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {
struct _IString;
} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

namespace corvane {
namespace base {

class String : public Object, public ICloneable {
public:
    String();
    explicit String(char c);
    // A copy of the NUL-terminated text; a null pointer gives the empty text.
    String(const char* text);
    // Up to length bytes of text beginning at byte start; stops early at the
    // end of text; empty for a negative start or length or a start past the end.
    String(const char* text, long start, long length);
    // The tag of the constructor below.
    struct NoZeroByte {};
    // A copy of the length bytes at bytes, which the caller knows to hold no
    // zero byte (a line reader that split them off has looked at each), made
    // without searching them for the NUL again; empty for a length below 1.
    String(const char* bytes, long length, NoZeroByte);
    String(const String& other);
    // The decimal form of value, as printf's "%i" writes it.
    explicit String(int value);
    ~String() override;

    // A new String with the same text; the caller deletes it.
    String* clone() const override;
    // A new String with the same text; the caller deletes it.
    virtual String* asString() const;
    // True when object is a String with the same text; false for null.
    virtual bool equals(const Object* object) const;
    // True when object is a String (any subclass) with the same text.
    virtual bool equals(const Object& object) const;
    virtual bool equals(const String& other) const;

    // The characters, NUL-terminated; borrowed (both answer the same pointer).
    const char* getChars() const { return chars; }
    const char* getBytes() const { return chars; }
    long getLength() const;
    bool isEmpty() const;
    // True when every byte is a tab, line feed or space (and for "").
    bool isOnlyWhitespace() const;

    // The byte at index. Throws IndexOutOfBoundsException(index) unless
    // 0 <= index < getLength().
    char charAt(long index) const;
    // A new String of the bytes from start to end, both inclusive; empty when
    // end < start; the caller deletes it. Throws
    // IndexOutOfBoundsException(end) when end > getLength() - 1, and
    // IndexOutOfBoundsException(start) when start is negative.
    String* substring(long start, long end) const;
    // A new String without leading and trailing whitespace; caller deletes it.
    String* trim() const;
    // A new String with every whitespace byte removed; caller deletes it.
    String* removeWhitespace() const;

    // Byte-wise ordering as strcmp gives it: negative, 0 or positive.
    int compareTo(const String& other) const;
    // As above; a null pointer compares as the empty text.
    int compareTo(const String* other) const;
    bool contentEquals(const String& other) const;
    // True when other occurs as a contiguous substring ("" always does).
    bool contains(const String& other) const;
    bool startsWith(const String& prefix) const;
    bool endsWith(const String& suffix) const;

    // The shared empty String; borrowed for the life of the program.
    static const String& emptyString();
    // A new String in which every "<" is "&lt;" and every ">" is "&gt;"; all
    // other bytes, "&" included, are copied. The caller deletes it.
    static String* htmlEncode(const String& text);

protected:
    // Replaces the text, for subclasses that compute it after construction
    // (FormattedString); takes ownership of the core string. Null (the core
    // could not make it) throws ::std::bad_alloc and keeps the old text.
    void adopt(::corvane::core::adt::std::_IString* text);

private:
    struct Adopt {};
    // Takes ownership of a core string made elsewhere.
    String(Adopt, ::corvane::core::adt::std::_IString* text);
    static String* adopting(::corvane::core::adt::std::_IString* text);

    const char* chars;
    ::corvane::core::adt::std::_IString* string;
};

} // namespace base
} // namespace corvane

#endif
