// Page: the document's blocks, the page frame and the LaTeX preamble.
#include <velorin/Page.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include <corvane.adt.std/Sequence.h>
#include <corvane.io/File.h>
#include <corvane.io/FileOutputStream.h>
#include <corvane.io/HTMLWriter.h>
#include <corvane.io/InputStream.h>
#include <corvane.io/LineParser.h>
#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <corvane/StringBuffer.h>
#include <corvane/StringTokenizer.h>
#include <velorin/Block.h>
#include <velorin/BlockSink.h>
#include <velorin/Line.h>
#include <velorin/Paragraph.h>
#include <velorin/Reference.h>
#include <velorin/Title.h>

#include "BlockParser.h"

using corvane::adt::ISequence;
using corvane::adt::std::Sequence;
using corvane::base::String;
using corvane::base::StringBuffer;
using corvane::base::StringTokenizer;
using corvane::io::File;
using corvane::io::FileOutputStream;
using corvane::io::HTMLWriter;
using corvane::io::InputStream;
using corvane::io::LineParser;
using corvane::io::OutputStream;
using corvane::io::PrintWriter;

namespace velorin {

namespace {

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

// The page as the parser's sink: it keeps every block, builds each
// paragraph from its lines and makes the entries through
// Page::parseReference.
class PageSink : public BlockSink {
public:
    PageSink(Page& page, LineParser& lines) : page(page), lines(lines) {}

    void addBlock(std::unique_ptr<Block> block) override { page.add(block.release()); }

    void startParagraph() override { paragraph.reset(new Paragraph()); }
    void addParagraphLine(std::unique_ptr<Line> line) override { paragraph->add(line.release()); }
    void endParagraph() override { page.add(paragraph.release()); }

    void addReference(const ISequence<Line>& entry) override {
        page.add(page.parseReference(entry, lines));
    }

private:
    Page& page;
    LineParser& lines;
    // The paragraph being read; dropped unfinished when the input fails.
    std::unique_ptr<Paragraph> paragraph;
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

} // namespace

Page::Page(const String& documentClass, const String& parameters, const String& packages,
           bool contentOnly)
    : documentClass(new String(documentClass)), parameters(new String(parameters)),
      packages(new String(packages)), styleSheet(new String()), language(new String("en")),
      blocks(new Sequence<Block>()), contentOnly(contentOnly), hasLevelOneTitle(false),
      safe(false) {}

Page::~Page() = default;

void Page::setSafe(bool safe) {
    this->safe = safe;
}

void Page::setLanguage(const String& tag) {
    language.reset(new String(tag));
}

void Page::parse(InputStream& input) {
    LineParser lines(input);
    PageSink sink(*this, lines);
    BlockParser(lines, *documentClass, sink, BlockParser::Trace::WRITTEN).run();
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
    std::unique_ptr<Reference> reference(new Reference());
    reference->append(line);
    return reference.release();
}

Reference* Page::parseReference(const ISequence<Line>& entry, LineParser& parser) {
    std::unique_ptr<Reference> reference(parseReference(*entry.get(0), parser));
    const long count = entry.size();
    for (long rank = 1; rank < count; ++rank) {
        reference->appendLine(*entry.get(rank));
    }
    return reference.release();
}

void Page::parseStyleSheet(InputStream& input) {
    LineParser lines(input);
    StringBuffer text;
    while (!lines.hasFinished()) {
        lines.appendLineTo(text);
    }
    styleSheet.reset(text.asString());
}

PrintWriter* Page::newWriter(OutputStream& output, bool tex) {
    if (tex) {
        return new PrintWriter(output);
    }
    return new HTMLWriter(output);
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

void Page::printHtmlHead(PrintWriter& writer) const {
    if (!contentOnly) {
        writer.print("<!DOCTYPE html>\n");
        writer.printf("<html lang='%s'>\n", language->getChars());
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
        writer.print("<main>\n");
    }
    writer.print("<div class='velorin'>\n");
}

void Page::printHtmlFoot(PrintWriter& writer) const {
    writer.print("</div>\n");
    if (!contentOnly) {
        writer.print("</main>\n");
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
