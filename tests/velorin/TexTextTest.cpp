// TexText: the LaTeX form of the texts that blocks print without the inline
// conversion, whole and appended to a text of the caller's.
#include <string>

#include <gtest/gtest.h>

#include "TexText.h"

using namespace velorin;

namespace {

struct EscapeCase {
    const char* text;
    const char* tex;
    bool plain;
};

const EscapeCase ESCAPE_CASES[] = {
    {"", "", true},
    {"plain words, caf\xc3\xa9 (1-2)", "plain words, caf\xc3\xa9 (1-2)", true},
    {"#$%&_", "\\#\\$\\%\\&\\_", false},
    {"a^b<c>d|e", "a\\textasciicircum{}b\\textless{}c\\textgreater{}d\\textbar{}e", false},
    {"\\LaTeX and \\& kept", "\\LaTeX and \\& kept", false},
    {"\\{ is no brace }", "\\{ is no brace \\}", false},
    {"{a_b {c%}} d_e", "{a_b {c%}} d\\_e", false},
    {"} first, {open_", "\\} first, {open_", false},
    {"ends in \\", "ends in \\", false},
};

TEST(TexText, MarkupOutsideBracesIsWrittenAsText) {
    for (const EscapeCase& c : ESCAPE_CASES) {
        EXPECT_EQ(c.tex, textext::escape(c.text)) << c.text;
        std::string appended = "\\section{";
        textext::appendEscaped(appended, c.text);
        EXPECT_EQ(std::string("\\section{") + c.tex, appended) << c.text;
        EXPECT_EQ(c.plain, textext::isPlain(c.text)) << c.text;
    }
}

} // namespace
