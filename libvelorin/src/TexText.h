// TexText: the LaTeX form of the texts that blocks print without the inline
// conversion: title and author lines, headings, margin notes and the text of
// bibliography entries.
//
// The text is read from left to right. A backslash and the character after
// it are copied together, so commands and escapes the author wrote (\LaTeX,
// \&, \%) keep working. Braces are copied and counted; inside braces every
// character is copied as it is (\ref{fig_one}), and a closing brace with no
// brace open is text, written \}. Everywhere else the characters
// that LaTeX would take for markup are written as their text forms:
//   #  \#        $  \$        %  \%                  &  \&
//   _  \_        ^  \textasciicircum{}               <  \textless{}
//   >  \textgreater{}         |  \textbar{}
// and every other character is copied.
//
// Nothing here throws but std::bad_alloc.
#ifndef VELORIN_SRC_TEXTEXT_H
#define VELORIN_SRC_TEXTEXT_H

#include <string>

namespace velorin {
namespace textext {

// The LaTeX form of text, which ends at its first zero byte.
std::string escape(const char* text);
// The same appended to output, for a caller that writes it between fixed
// text of its own.
void appendEscaped(std::string& output, const char* text);
// Whether text holds none of the characters that escaping looks at (the
// backslash, the braces and those of the table): its LaTeX form is then the
// text itself.
bool isPlain(const char* text);

// The text form of one character that is markup to LaTeX (the table above),
// or null for a character that stands for itself.
const char* textFormOf(char c);

} // namespace textext
} // namespace velorin

#endif
