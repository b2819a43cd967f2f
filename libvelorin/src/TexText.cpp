// TexText: escaping of the texts blocks print as the author wrote them.
#include "TexText.h"

namespace velorin {
namespace textext {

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
    int braceDepth = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\\') {
            output += *c;
            if (c[1] != '\0') {
                output += *++c;
            }
            continue;
        }
        if (*c == '{') {
            ++braceDepth;
        } else if (*c == '}' && braceDepth == 0) {
            output += "\\}";
            continue;
        } else if (*c == '}') {
            --braceDepth;
        }
        const char* textForm = braceDepth == 0 ? textFormOf(*c) : nullptr;
        if (textForm != nullptr) {
            output += textForm;
        } else {
            output += *c;
        }
    }
    return output;
}

} // namespace textext
} // namespace velorin
