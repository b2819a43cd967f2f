// HtmlText: document text as written, or escaped for a safe page.
#include <velorin/HtmlText.h>

#include <cstring>

#include <corvane.io/PrintWriter.h>

using corvane::io::PrintWriter;

namespace velorin {

namespace {

// The length of the run at text that holds no character with an entity.
long plainRun(const char* text) {
    return static_cast<long>(std::strcspn(text, "&<>"));
}

} // namespace

void HtmlText::print(PrintWriter& writer, const char* text) const {
    if (!safe) {
        writer.print(text);
        return;
    }
    while (*text != '\0') {
        const long run = plainRun(text);
        if (run > 0) {
            writer.print(text, run);
            text += run;
        } else {
            writer.print(entityOf(*text));
            ++text;
        }
    }
}

} // namespace velorin
