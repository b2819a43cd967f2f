// Blockquote: the quotation markers and their two renderers.
#include <velorin/Blockquote.h>

#include <corvane.io/PrintWriter.h>

using corvane::io::PrintWriter;

namespace velorin {

// Each block writes one end of a quotation, so the quoted blocks must stand between an OPEN and a
// CLOSE block for the output to balance.
Blockquote::Blockquote(int kind) : Block(Block::BLOCKQUOTE), kind(kind) {}

Blockquote::~Blockquote() {}

void Blockquote::print(PrintWriter& writer, const HtmlText&) const {
    // A kind that is neither OPEN nor CLOSE writes nothing.
    if (kind == OPEN) {
        writer.print("<blockquote>\n");
    } else if (kind == CLOSE) {
        writer.print("</blockquote>\n");
    }
}

void Blockquote::printTex(PrintWriter& writer) const {
    if (kind == OPEN) {
        writer.print("\\begin{quote}\n");
    } else if (kind == CLOSE) {
        writer.print("\\end{quote}\n");
    }
}

} // namespace velorin
