// BlockPrinter: the rules between neighbouring blocks of a print.
#include "BlockPrinter.h"

#include <algorithm>
#include <cstring>

#include <corvane.adt/ISequence.h>
#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <velorin/Block.h>
#include <velorin/Line.h>
#include <velorin/List.h>
#include <velorin/ListItem.h>
#include <velorin/Paragraph.h>
#include <velorin/Preformatted.h>
#include <velorin/Reference.h>
#include <velorin/Title.h>
#include <velorin/Warnings.h>

#include "LineText.h"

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

// The list or numbered list that block is, or null: known by the type, which
// costs no cast at every block.
const List* listOf(const Block* block) {
    const bool isList = block != nullptr && (block->getType() == Block::LIST ||
                                             block->getType() == Block::ORDERED_LIST);
    return isList ? static_cast<const List*>(block) : nullptr;
}

} // namespace

// Turns the offset of a group's bracket in a line's text into the group's
// source line and warns there. A block's lines follow each other from its
// first line; in a list, an item's lines come after the item before. The
// notes of a block come in the order of their places, so the walk over the
// items and over an item's line feeds moves only forward: linear in the
// block's text however many notes there are.
class BlockPrinter::SourceNotes : public CitationNotes {
public:
    SourceNotes(const BlockPrinter& printer, const Block* block, long line)
        : printer(printer), list(listOf(block)), itemLine(line) {}

    void noEntry(const char* key, const char* text, long bracketOffset) override {
        moveToItemOf(text);
        const long last = std::max(bracketOffset, counted);
        feedsBefore += feedsIn(text + counted, text + last);
        counted = last;
        printer.warnings->warnOfNoEntry(*printer.file, itemLine + feedsBefore, key);
    }

private:
    // The line feeds from from to to, found a block at a time: a line's text
    // has none, an item's a few.
    static long feedsIn(const char* from, const char* to) {
        long feeds = 0;
        for (const void* feed = std::memchr(from, '\n', static_cast<std::size_t>(to - from));
             feed != nullptr;) {
            ++feeds;
            from = static_cast<const char*>(feed) + 1;
            feed = std::memchr(from, '\n', static_cast<std::size_t>(to - from));
        }
        return feeds;
    }

    // Makes the item whose text this is the current one.
    void moveToItemOf(const char* text) {
        if (list == nullptr || text == currentText) {
            currentText = text;
            return;
        }
        const corvane::adt::ISequence<ListItem>& items = list->getItems();
        for (; item < items.size(); ++item) {
            const ListItem& listed = *items.get(item);
            if (listed.getChars() == text) {
                break;
            }
            itemLine += 1 + feedsIn(listed.getChars(), listed.getChars() + listed.getLength());
        }
        currentText = text;
        counted = 0;
        feedsBefore = 0;
    }

    const BlockPrinter& printer;
    const List* const list;
    long item = 0;
    long itemLine;
    const char* currentText = nullptr;
    long counted = 0;
    long feedsBefore = 0;
};

BlockPrinter::BlockPrinter(PrintWriter& writer, bool tex, const HtmlText& html)
    : writer(writer), tex(tex), html(html) {}

void BlockPrinter::setSource(const std::string* file, const Warnings* warnings) {
    this->file = file;
    this->warnings = warnings;
}

bool BlockPrinter::tellsNotes(long line) const {
    return file != nullptr && warnings != nullptr && line > 0 && Reference::number > 0;
}

void BlockPrinter::print(const Block& block, long line) {
    before(&block);
    if (tellsNotes(line)) {
        SourceNotes notes(*this, &block, line);
        printBlock(block, &notes);
    } else {
        printBlock(block, nullptr);
    }
    after(&block);
}

void BlockPrinter::printBlock(const Block& block, CitationNotes* notes) {
    if (tex) {
        block.printTex(writer, notes);
    } else {
        block.print(writer, html, notes);
    }
}

void BlockPrinter::startList(const List& list) {
    before(&list);
    openList = &list;
    writer.print(list.opening(tex));
}

// An item's notes start at its own first line.
void BlockPrinter::printListItem(const ListItem& item, long line) {
    SourceNotes notes(*this, nullptr, line);
    CitationNotes* told = tellsNotes(line) ? &notes : nullptr;
    if (tex) {
        item.printTex(writer, told);
    } else {
        item.print(writer, html, told);
    }
}

void BlockPrinter::endList() {
    writer.print(openList->closing(tex));
    after(openList);
    openList = nullptr;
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

void BlockPrinter::printParagraphLine(const Line& line, long number) {
    SourceNotes notes(*this, nullptr, number);
    CitationNotes* told = tellsNotes(number) ? &notes : nullptr;
    if (tex) {
        line.printTex(writer, braceDepth, told);
    } else {
        line.print(writer, html, told);
    }
}

void BlockPrinter::printParagraphLine(const LineText& line, long number) {
    SourceNotes notes(*this, nullptr, number);
    CitationNotes* told = tellsNotes(number) ? &notes : nullptr;
    if (tex) {
        braceDepth = printTex(line, writer, braceDepth, told);
    } else {
        printHtml(line, writer, html, told);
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

void BlockPrinter::printEntry(const std::string& key, const std::string& text, int ordinal) {
    beforeBlock(true, false);
    if (tex) {
        Reference::printTexEntry(writer, key.c_str(), text.c_str());
    } else {
        Reference::printEntry(writer, html, key.c_str(), text.c_str(), ordinal);
    }
    after(nullptr);
}

void BlockPrinter::startPreformatted(const Preformatted& block) {
    before(&block);
    if (tex) {
        block.printTexStart(writer);
    } else {
        block.printStart(writer, html);
    }
}

void BlockPrinter::printPreformattedLines(const Preformatted& block, const char* lines,
                                          long length) {
    if (tex) {
        block.printTexLines(writer, lines, length);
    } else {
        block.printLines(writer, html, lines, length);
    }
}

void BlockPrinter::endPreformatted(const Preformatted& block) {
    if (tex) {
        block.printTexEnd(writer);
    } else {
        block.printEnd(writer, html);
    }
    after(&block);
}

void BlockPrinter::finish() {
    before(nullptr);
}

void BlockPrinter::before(const Block* block) {
    beforeBlock(block != nullptr && block->getType() == Block::REFERENCE, isTitleLine(block, true));
}

void BlockPrinter::beforeBlock(bool entry, bool author) {
    if (!tex) {
        if (!entry) {
            Reference::closeTable(writer);
        }
        return;
    }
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
