// Page: the block-level parser, the page frame and the LaTeX preamble.
#include <velorin/Page.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include <corvane.adt.std/Sequence.h>
#include <corvane.io/File.h>
#include <corvane.io/FileOutputStream.h>
#include <corvane.io/InputStream.h>
#include <corvane.io/LineParser.h>
#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <corvane/StringBuffer.h>
#include <corvane/StringTokenizer.h>
#include <velorin/Block.h>
#include <velorin/BlockSink.h>
#include <velorin/Blockquote.h>
#include <velorin/Heading.h>
#include <velorin/Line.h>
#include <velorin/List.h>
#include <velorin/MarginNote.h>
#include <velorin/OrderedList.h>
#include <velorin/Paragraph.h>
#include <velorin/Preformatted.h>
#include <velorin/Reference.h>
#include <velorin/Title.h>

using corvane::adt::ISequence;
using corvane::adt::std::Sequence;
using corvane::base::String;
using corvane::base::StringBuffer;
using corvane::base::StringTokenizer;
using corvane::io::File;
using corvane::io::FileOutputStream;
using corvane::io::InputStream;
using corvane::io::LineParser;
using corvane::io::PrintWriter;

namespace velorin {

namespace {

// The parser's state for one input: the open container that receives
// ordinary lines (a Paragraph, List or OrderedList between lines, never
// absent while lines are read), and whether a comment or a quotation is open.
// Each line is read once and classified by its first characters; the runs
// (bibliography, verbatim, margin note) read on from the same line parser.
// Every block it closes goes to the sink, which also makes its paragraphs
// and its bibliography entries.
class BlockParser {
public:
    BlockParser(BlockSink& sink, LineParser& lines, const String& documentClass)
        : sink(sink), lines(lines), documentClass(documentClass), current(sink.newParagraph()) {}

    void run() {
        while (!lines.hasFinished()) {
            std::unique_ptr<Line> line = readLine();
            if (inComment) {
                inComment = line->startsWith('!') == 0;
            } else {
                classify(std::move(line));
            }
        }
        close();
    }

private:
    std::unique_ptr<Line> readLine() { return std::unique_ptr<Line>(new Line(lines.readLine())); }

    // Hands the open block to the sink (which drops it when it is an empty
    // paragraph).
    void close() { sink.add(current.release()); }

    void reopen(Block* block) {
        close();
        current.reset(block);
    }

    void reopenParagraph() { reopen(sink.newParagraph()); }

    // Closes the open block, adds block after it and opens a new paragraph.
    void closeWith(Block* block) {
        close();
        sink.add(block);
        current.reset(sink.newParagraph());
    }

    // The rules in order; the first whose test matches applies. Most lines
    // are ordinary text, which no test matches: their first character tells
    // so at once.
    void classify(std::unique_ptr<Line> line) {
        if (line->startsWithPlainCharacter()) {
            current->add(line.release());
        } else if (line->isWhitespace()) {
            reopenParagraph();
        } else if (line->startsWithDots() != 0) {
            closeWith(new Heading(*line, documentClass));
        } else if (line->startsWith('[') != 0) {
            sink.startReferenceRun();
            close();
            referenceRun(*line);
            current.reset(sink.newParagraph());
        } else if (line->startsWith('-') != 0) {
            closeWith(new Title(*line));
        } else if (line->startsWithListCharacter()) {
            addToContainer(Block::LIST, std::move(line));
        } else if (line->startsWithListNumber()) {
            addToContainer(Block::ORDERED_LIST, std::move(line));
        } else if (line->startsWith('~') != 0) {
            Block* preformatted = new Preformatted(*line);
            close();
            collectRun(preformatted, '~');
        } else if (line->startsWith('@') != 0) {
            close();
            collectRun(new MarginNote(), '@');
        } else if (line->startsWith('!') != 0) {
            reopenParagraph();
            inComment = true;
        } else if (line->startsWith('|') != 0) {
            closeWith(new Blockquote(inBlockquote ? Blockquote::CLOSE : Blockquote::OPEN));
            inBlockquote = !inBlockquote;
        } else if (line->startsWithTab()) {
            if (current->getType() == Block::PARAGRAPH) {
                reopenParagraph();
            }
            current->add(line.release());
        } else {
            current->add(line.release());
        }
    }

    // A list line goes to the open list of its kind, or opens one.
    void addToContainer(int listType, std::unique_ptr<Line> line) {
        if (current->getType() != listType) {
            reopen(listType == Block::LIST ? new List() : new OrderedList());
        }
        current->add(line.release());
    }

    // Bibliography entries up to the next whitespace line. Inside the run
    // only "[]" starts a further entry; every other line continues the
    // current one.
    void referenceRun(const Line& first) {
        sink.startReference(first);
        while (!lines.hasFinished()) {
            const std::unique_ptr<Line> line = readLine();
            if (line->isWhitespace()) {
                break;
            }
            if (line->startsWithSquareBrackets()) {
                sink.endReference();
                sink.startReference(*line);
            } else {
                sink.continueReference(*line);
            }
        }
        sink.endReference();
    }

    // Every line up to one that starts with closing (dropped) goes to block
    // as it is; no other rule applies inside the run. A run left open ends
    // with the input.
    void collectRun(Block* block, char closing) {
        current.reset(block);
        while (!lines.hasFinished()) {
            std::unique_ptr<Line> line = readLine();
            if (line->startsWith(closing) != 0) {
                break;
            }
            current->add(line.release());
        }
        close();
        current.reset(sink.newParagraph());
    }

    BlockSink& sink;
    LineParser& lines;
    const String& documentClass;
    std::unique_ptr<Block> current;
    bool inComment = false;
    bool inBlockquote = false;
};

// Whether a package name, without the spaces at its ends, is the one that
// defines \makeglossaries.
bool namesGlossaries(const String& name) {
    const char* chars = name.getChars();
    long first = 0;
    long end = name.getLength();
    while (first < end && chars[first] == ' ') {
        ++first;
    }
    while (end > first && chars[end - 1] == ' ') {
        --end;
    }
    const char glossaries[] = "glossaries";
    const long glossariesLength = sizeof glossaries - 1;
    return end - first == glossariesLength &&
           std::memcmp(chars + first, glossaries, glossariesLength) == 0;
}

// The text of a title as the page's title element holds it: without the
// spaces and tabs at its ends, with '&', '<' and '>' written as entities.
std::string pageTitleOf(const String& text) {
    const char* chars = text.getChars();
    long first = 0;
    long end = text.getLength();
    while (first < end && (chars[first] == ' ' || chars[first] == '\t')) {
        ++first;
    }
    while (end > first && (chars[end - 1] == ' ' || chars[end - 1] == '\t')) {
        --end;
    }
    std::string title;
    for (long i = first; i < end; ++i) {
        const char* entity = HtmlText::entityOf(chars[i]);
        if (entity != nullptr) {
            title += entity;
        } else {
            title += chars[i];
        }
    }
    return title;
}

// Prints blocks as HTML, their document text as the page's HtmlText says.
class HtmlPrinter {
public:
    explicit HtmlPrinter(bool safe) : html(safe) {}
    void operator()(const Block& block, PrintWriter& writer) const { block.print(writer, html); }

private:
    const HtmlText html;
};

// The page as the parser's sink: it keeps every block and makes the entries
// through Page::parseReference.
class PageSink : public BlockSink {
public:
    PageSink(Page& page, LineParser& lines) : page(page), lines(lines) {}

    void add(Block* block) override { page.add(block); }

protected:
    Reference* newReference(const Line& line) override { return page.parseReference(line, lines); }

private:
    Page& page;
    LineParser& lines;
};

void printLatex(const Block& block, PrintWriter& writer) {
    block.printTex(writer);
}

template <typename PrintBlock>
void printEachBlock(const ISequence<Block>& blocks, PrintWriter& writer, PrintBlock printBlock) {
    const long count = blocks.size();
    for (long rank = 0; rank < count; ++rank) {
        printBlock(*blocks.get(rank), writer);
    }
}

// Takes the blocks from the front one by one, prints each, and deletes it
// unless it is a reference; the references go back into blocks in their
// order. Should printing throw, the block being printed and the references
// printed so far go back to the front of blocks: the page still owns, in
// order, every block that was not deleted.
template <typename PrintBlock>
void printReleasingEachBlock(ISequence<Block>& blocks, PrintWriter& writer, PrintBlock printBlock) {
    Sequence<Block> references;
    std::unique_ptr<Block> block;
    try {
        while (!blocks.isEmpty()) {
            block.reset(blocks.removeFirst());
            printBlock(*block, writer);
            if (block->getType() == Block::REFERENCE) {
                references.addLast(block.release());
            }
            block.reset();
        }
    } catch (...) {
        if (block) {
            blocks.addFirst(block.release());
        }
        while (!references.isEmpty()) {
            blocks.addFirst(references.removeLast());
        }
        throw;
    }
    while (!references.isEmpty()) {
        blocks.addLast(references.removeFirst());
    }
}

} // namespace

PageContent::~PageContent() = default;

Page::Page(const String& documentClass, const String& parameters, const String& packages,
           bool contentOnly)
    : documentClass(new String(documentClass)), parameters(new String(parameters)),
      packages(new String(packages)), styleSheet(new String()), blocks(new Sequence<Block>()),
      contentOnly(contentOnly), hasLevelOneTitle(false), safe(false) {}

Page::~Page() = default;

void Page::setSafe(bool safe) {
    this->safe = safe;
}

void Page::parse(InputStream& input) {
    LineParser lines(input);
    PageSink sink(*this, lines);
    BlockParser(sink, lines, *documentClass).run();
}

void Page::parse(InputStream& input, BlockSink& sink) const {
    LineParser lines(input);
    BlockParser(sink, lines, *documentClass).run();
}

void Page::add(Block* block) {
    if (block->getType() == Block::PARAGRAPH && static_cast<Paragraph*>(block)->isEmpty()) {
        delete block;
        return;
    }
    noteTitle(*block);
    blocks->addLast(block);
}

void Page::noteTitle(const Block& block) {
    if (hasLevelOneTitle || block.getType() != Block::TITLE) {
        return;
    }
    const Title* title = dynamic_cast<const Title*>(&block);
    if (title != nullptr && title->getLevel() == 1) {
        hasLevelOneTitle = true;
        pageTitle = pageTitleOf(title->getText());
    }
}

Reference* Page::parseReference(const Line& line, LineParser&) {
    Reference* reference = new Reference();
    reference->append(line);
    return reference;
}

void Page::parseStyleSheet(InputStream& input) {
    LineParser lines(input);
    StringBuffer text;
    while (!lines.hasFinished()) {
        lines.appendLineTo(text);
    }
    styleSheet.reset(text.asString());
}

// The writer and the stream borrow the File, so closing them leaves the
// caller's stream open: a File made from a system stream never closes it.
void Page::print(void* stream) const {
    File file(stream);
    FileOutputStream output(file);
    PrintWriter writer(output);
    print(writer);
}

void Page::print(PrintWriter& writer) const {
    printHtmlHead(writer);
    printEachBlock(*blocks, writer, HtmlPrinter(safe));
    printHtmlFoot(writer);
}

void Page::printTex(PrintWriter& writer) const {
    printTexHead(writer);
    printEachBlock(*blocks, writer, printLatex);
    printTexFoot(writer);
}

void Page::print(PrintWriter& writer, PageContent& content) const {
    printHtmlHead(writer);
    content.print(writer);
    printHtmlFoot(writer);
}

void Page::printTex(PrintWriter& writer, PageContent& content) const {
    printTexHead(writer);
    content.print(writer);
    printTexFoot(writer);
}

void Page::printReleasing(PrintWriter& writer) {
    printHtmlHead(writer);
    printReleasingEachBlock(*blocks, writer, HtmlPrinter(safe));
    printHtmlFoot(writer);
}

void Page::printTexReleasing(PrintWriter& writer) {
    printTexHead(writer);
    printReleasingEachBlock(*blocks, writer, printLatex);
    printTexFoot(writer);
}

void Page::printHtmlHead(PrintWriter& writer) const {
    if (!contentOnly) {
        writer.print("<!DOCTYPE html>\n");
        writer.print("<html>\n");
        writer.print("<head>\n");
        writer.print("<meta charset='utf-8'>\n");
        writer.print("<meta name='viewport' content='width=device-width'>\n");
        if (!pageTitle.empty()) {
            writer.printf("<title>%s</title>\n", pageTitle.c_str());
        }
        if (!styleSheet->isEmpty()) {
            writer.print("<style type='text/css'>\n");
            writer.println(*styleSheet);
            writer.print("</style>\n");
        }
        writer.print("</head>\n");
        writer.print("<body class='velorin'>\n");
    }
    writer.print("<div class='velorin'>\n");
}

void Page::printHtmlFoot(PrintWriter& writer) const {
    writer.print("</div>\n");
    if (!contentOnly) {
        writer.print("</body>\n");
        writer.print("</html>\n");
    }
}

void Page::printTexHead(PrintWriter& writer) const {
    writer.printf("\\documentclass[%s]{%s}\n", parameters->getChars(), documentClass->getChars());
    writer.print("\\usepackage{moreverb}\n");
    writer.print("\\usepackage{verbatim}\n");
    writer.print("\\usepackage{graphicx}\n");
    writer.print("\\usepackage{epstopdf}\n");
    writer.print("\\usepackage{float}\n");
    writer.print("\\usepackage{textcomp}\n");
    StringTokenizer names(*packages);
    names.setDelimiter(',');
    bool glossaries = false;
    while (names.hasMoreTokens()) {
        const std::unique_ptr<String> name(names.nextToken());
        writer.printf("\\usepackage{%s}\n", name->getChars());
        glossaries = glossaries || namesGlossaries(*name);
    }
    writer.print("\\makeindex\n");
    if (glossaries) {
        writer.print("\\makeglossaries\n");
    }
    writer.print("\\begin{document}\n");
    // A reference opens the bibliography when it is the first one this
    // print writes, so that printing the page again writes it all again.
    Reference::printed = 0;
}

void Page::printTexFoot(PrintWriter& writer) const {
    writer.print("\\end{document}\n");
}

} // namespace velorin
