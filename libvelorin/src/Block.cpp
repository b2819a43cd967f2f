// Block: the type code and the default add() of the blocks that hold no lines.
#include <velorin/Block.h>

#include <cstdio>
#include <cstdlib>

using corvane::io::PrintWriter;

namespace velorin {

Block::~Block() {}

void Block::add(Line*) {
    std::fputs("Adding Line to non-container Block, aborting!\n", stderr);
    std::abort();
}

void Block::print(PrintWriter& writer, const HtmlText& html, CitationNotes*) const {
    print(writer, html);
}

void Block::printTex(PrintWriter& writer, CitationNotes*) const {
    printTex(writer);
}

} // namespace velorin
