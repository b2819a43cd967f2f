// StringTokenizer: splits a text into tokens one at a time.
//
// Tokens are separated by one delimiter character (a space unless set) or by
// any character of a delimiter set. Two adjacent delimiters give an empty
// token between them, but a final delimiter never gives a trailing empty
// token, and an empty text has no tokens. Double quotes group delimiters into
// a token and are dropped unless keepQuotes is set; an unclosed quote runs to
// the end of the text; with respectQuotes cleared quotes are plain characters.
// With breakOnCaps set, a capital A-Z begins a new token (it never splits the
// token it starts).
//
// Ownership: the tokenizer works on its own copy of the text. nextToken()
// and clone() return new objects; the caller deletes them.
// Throws: nextToken() throws a new corvane::exceptions::NoSuchElementException
// when no token is left (the catcher deletes it). Nothing else throws.
// Not copyable by construction (use clone()) nor assignable.
#ifndef CORVANE_BASE_STRINGTOKENIZER_H
#define CORVANE_BASE_STRINGTOKENIZER_H

#include <corvane/ICloneable.h>
#include <corvane/Object.h>
#include <corvane/String.h>

namespace corvane {
namespace base {

class StringTokenizer : public Object, public ICloneable {
public:
    explicit StringTokenizer(const String& text);
    StringTokenizer(const StringTokenizer&) = delete;
    ~StringTokenizer() override;

    // A new tokenizer over the same text, at the same place and with the same
    // settings, that goes on independently; the caller deletes it.
    StringTokenizer* clone() const override;

    // Splits at c from now on; forgets any delimiter set.
    void setDelimiter(char c);
    // Splits at any character of set from now on (a copy is kept).
    void setDelimiters(const String& set);
    void setBreakOnCaps(bool on);
    void setKeepQuotes(bool on);
    void setRespectQuotes(bool on);

    // True when another token is left (it is parsed now and kept pending).
    bool hasMoreTokens();
    // The next token; the caller deletes it. Throws NoSuchElementException
    // when there is none.
    String* nextToken();
    // The character that ended the token last returned by nextToken(): the
    // delimiter, the capital that began the next token, or 0 at the end of
    // the text.
    char getLastDelimiter() const;

private:
    bool isDelimiter(char c) const;
    String* parseToken();

    char delimiter;
    String* delimiters;
    String* source;
    int position;
    String* pending;
    char lastDelimiter;
    char pendingDelimiter;
    bool breakOnCaps;
    bool keepQuotes;
    bool respectQuotes;
};

} // namespace base
} // namespace corvane

#endif
