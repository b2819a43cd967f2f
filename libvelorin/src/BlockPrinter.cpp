// BlockPrinter: the rules between neighbouring blocks of a print.
#include "BlockPrinter.h"

#include <corvane.io/PrintWriter.h>
#include <velorin/Block.h>
#include <velorin/Line.h>
#include <velorin/Paragraph.h>
#include <velorin/Reference.h>
#include <velorin/Title.h>

using corvane::io::PrintWriter;

namespace velorin {

namespace {

// Whether block is a title line (level 1) or, with author, an author line.
bool isTitleLine(const Block* block, bool author) {
    if (block == nullptr || block->getType() != Block::TITLE) {
        return false;
    }
    const Title* title = dynamic_cast<const Title*>(block);
    return title != nullptr && (title->getLevel() == 1) != author;
}

} // namespace

BlockPrinter::BlockPrinter(PrintWriter& writer, bool tex, const HtmlText& html)
    : writer(writer), tex(tex), html(html) {}

void BlockPrinter::print(const Block& block) {
    before(&block);
    if (tex) {
        block.printTex(writer);
    } else {
        block.print(writer, html);
    }
    after(&block);
}

void BlockPrinter::startParagraph() {
    before(nullptr);
    braceDepth = 0;
    if (tex) {
        Paragraph::printTexStart(writer);
    } else {
        Paragraph::printStart(writer);
    }
}

void BlockPrinter::printParagraphLine(const Line& line) {
    if (tex) {
        line.printTex(writer, braceDepth);
    } else {
        line.print(writer, html);
    }
}

void BlockPrinter::endParagraph() {
    if (tex) {
        Paragraph::printTexEnd(writer);
    } else {
        Paragraph::printEnd(writer);
    }
    after(nullptr);
}

void BlockPrinter::finish() {
    before(nullptr);
}

void BlockPrinter::before(const Block* block) {
    if (!tex) {
        if (block == nullptr || block->getType() != Block::REFERENCE) {
            Reference::closeTable(writer);
        }
        return;
    }
    const bool author = isTitleLine(block, true);
    if (afterTitle && !author) {
        writer.print("\\author{}\n\\maketitle\n");
    } else if (!afterTitle && author) {
        writer.print("\\title{}\n");
    }
    afterTitle = false;
}

void BlockPrinter::after(const Block* block) {
    afterTitle = tex && isTitleLine(block, false);
}

} // namespace velorin
