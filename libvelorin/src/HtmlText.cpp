// HtmlText: document text as written, or escaped for a safe page.
#include <velorin/HtmlText.h>

#include <cstring>

#include <corvane.io/PrintWriter.h>

using corvane::io::PrintWriter;

namespace velorin {

namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether the text from at on, up to end, starts a tag, a closing tag or a
// declaration or comment.
bool startsTag(const char* at, const char* end) {
    if (at + 1 >= end) {
        return false;
    }
    const char next = at[1];
    return isAsciiLetter(next) || next == '!' ||
           (next == '/' && at + 2 < end && isAsciiLetter(at[2]));
}

// Whether the text from the '&' at at on, up to end, is a character
// reference: one or more characters the test accepts, then ';'.
template <typename Accept> bool endsReference(const char* first, const char* end, Accept accept) {
    const char* c = first;
    while (c < end && accept(*c)) {
        ++c;
    }
    return c > first && c < end && *c == ';';
}

bool startsReference(const char* at, const char* end) {
    const char* after = at + 1;
    if (after < end && *after == '#') {
        if (after + 1 < end && (after[1] == 'x' || after[1] == 'X')) {
            return endsReference(after + 2, end, isHexDigit);
        }
        return endsReference(after + 1, end, [](char c) { return c >= '0' && c <= '9'; });
    }
    return endsReference(after, end,
                         [](char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9'); });
}

} // namespace

const char* HtmlText::writtenEntityAt(const char* at, const char* end) {
    if (*at == '<') {
        return startsTag(at, end) ? nullptr : "&lt;";
    }
    if (*at == '&') {
        return startsReference(at, end) ? nullptr : "&amp;";
    }
    return nullptr;
}

// Hands put(bytes, length) the pieces of the NUL-terminated text as html
// writes it: the runs written as they are and the entities between them.
template <typename Put> void HtmlText::putPieces(const char* text, Put put) const {
    const char* const end = text + std::strlen(text);
    const char* const marks = safe ? "&<>" : "&<";
    const char* run = text;
    for (const char* c = text + std::strcspn(text, marks); c < end;
         c += 1 + std::strcspn(c + 1, marks)) {
        const char* entity = entityAt(c, end);
        if (entity != nullptr) {
            put(run, static_cast<std::size_t>(c - run));
            put(entity, std::strlen(entity));
            run = c + 1;
        }
    }
    put(run, static_cast<std::size_t>(end - run));
}

void HtmlText::print(PrintWriter& writer, const char* text) const {
    putPieces(text, [&writer](const char* bytes, std::size_t length) {
        writer.print(bytes, static_cast<long>(length));
    });
}

void HtmlText::append(std::string& out, const char* text) const {
    putPieces(text, [&out](const char* bytes, std::size_t length) { out.append(bytes, length); });
}

} // namespace velorin
