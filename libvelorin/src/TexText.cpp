// TexText: escaping of the texts blocks print as the author wrote them.
#include "TexText.h"

#include <cstring>

namespace velorin {
namespace textext {

namespace {

// The characters that escaping looks at: the backslash and the braces, and
// outside braces those that textFormOf writes otherwise.
const char* const MATTERS_OUTSIDE_BRACES = "\\{}#$%&_^<>|";
const char* const MATTERS_INSIDE_BRACES = "\\{}";

} // namespace

// Escapes LaTeX special characters in a text but keeps its commands and braced arguments as
// written. The walk in escape tracks the brace depth and looks up replacements here; null means
// the character is copied unchanged.
const char* textFormOf(char c) {
    switch (c) {
    case '#':
        return "\\#";
    case '$':
        return "\\$";
    case '%':
        return "\\%";
    case '&':
        return "\\&";
    case '_':
        return "\\_";
    case '^':
        return "\\textasciicircum{}";
    case '<':
        return "\\textless{}";
    case '>':
        return "\\textgreater{}";
    case '|':
        return "\\textbar{}";
    default:
        return nullptr;
    }
}

std::string escape(const char* text) {
    std::string output;
    appendEscaped(output, text);
    return output;
}

// The text between two characters that matter is appended as one run.
void appendEscaped(std::string& output, const char* text) {
    int braceDepth = 0;
    const char* c = text;
    for (;;) {
        const char* const run = c;
        c += std::strcspn(c, braceDepth == 0 ? MATTERS_OUTSIDE_BRACES : MATTERS_INSIDE_BRACES);
        output.append(run, static_cast<std::size_t>(c - run));
        switch (*c) {
        case '\0':
            return;
        case '\\':
            output += *c++;
            if (*c != '\0') {
                output += *c++;
            }
            break;
        case '{':
            ++braceDepth;
            output += *c++;
            break;
        case '}':
            if (braceDepth == 0) {
                output += "\\}";
            } else {
                --braceDepth;
                output += '}';
            }
            ++c;
            break;
        default:
            output += textFormOf(*c++);
            break;
        }
    }
}

bool isPlain(const char* text) {
    return text[std::strcspn(text, MATTERS_OUTSIDE_BRACES)] == '\0';
}

} // namespace textext
} // namespace velorin
