// Conversion: the first pass, which keeps the references, and the second,
// which prints every block as soon as the parser completes it.
#include <velorin/Conversion.h>

#include <memory>
#include <string>

#include <corvane.adt.std/Sequence.h>
#include <corvane.io.exceptions/IOException.h>
#include <corvane.io/PrintWriter.h>
#include <corvane.io/WholeInput.h>
#include <corvane/String.h>
#include <velorin/Block.h>
#include <velorin/BlockSink.h>
#include <velorin/Heading.h>
#include <velorin/HtmlText.h>
#include <velorin/Line.h>
#include <velorin/Page.h>
#include <velorin/Paragraph.h>
#include <velorin/Preformatted.h>
#include <velorin/Reference.h>
#include <velorin/Warnings.h>

#include "BlockParser.h"
#include "BlockPrinter.h"
#include "LineSource.h"
#include "LineText.h"

using corvane::adt::ISequence;
using corvane::adt::std::Sequence;
using corvane::base::String;
using corvane::io::PrintWriter;
using corvane::io::WholeInput;
using corvane::io::exceptions::IOException;

namespace velorin {

namespace {

// The entry being read from its lent lines: its key and its text, as a
// Reference made of those lines holds them (Reference::append, appendLine).
struct EntryText {
    // The entry's first line; answers whether its key differs from the
    // entry's before it (true for the first entry).
    bool start(const char* line, long length) {
        std::string next = Reference::keyOf(line, length);
        const bool newKey = !started || next != key;
        key.swap(next);
        started = true;
        text.clear();
        Reference::appendTextOf(line, length, text);
        return newKey;
    }
    void add(const char* line, long length) { Reference::appendContinuation(line, length, text); }

    std::string key;
    std::string text;
    bool started = false;
};

// The first pass's sink: keeps the references and nothing else, and shows
// the page every block for its title. Paragraph lines and the lines of
// verbatim blocks go as they come. Of the entries with one key only the
// first is kept, the one citations find (Reference::find); a later one is
// only numbered, since the second pass prints every entry from its own
// lines.
class GatheringSink : public BlockSink {
public:
    explicit GatheringSink(Page& page, ISequence<Reference>& references)
        : page(page), references(references) {}

    void addBlock(std::unique_ptr<Block> block, long) override { page.noteTitle(*block); }

    void startParagraph() override {}
    void addParagraphLine(std::unique_ptr<Line>, long) override {}
    void addParagraphText(const char*, long, long) override {}
    void endParagraph() override {}

    void addReference(const ISequence<Line>&) override {}

    // An entry with the key of the entry before it is never kept: a run of
    // entries with one key (mostly none) asks the registry once.
    void startEntry(const char* text, long length) override {
        keepsEntry = entry.start(text, length) && Reference::find(entry.key.c_str()) == nullptr;
    }

    void addEntryLine(const char* text, long length) override { entry.add(text, length); }

    void endEntry() override {
        if (keepsEntry) {
            references.addLast(new Reference(entry.key, entry.text));
        } else {
            Reference::numberUnkept();
        }
    }

    // Headings count only for their depth (Heading::min).
    bool takesHeadings() const override { return false; }

    // The lists and margin notes are dropped unread.
    bool keepsLinesOf(int type) const override {
        return type != Block::LIST && type != Block::ORDERED_LIST && type != Block::MARGIN_NOTE &&
               type != Block::REFERENCE;
    }

    // The parser notes whether a raw block loads a bibliography; nothing of
    // a verbatim or raw block is kept.
    bool takesPreformattedText() const override { return true; }
    void startPreformatted(const Preformatted& block, long) override { page.noteTitle(block); }
    void addPreformattedText(const char*, long) override {}
    void endPreformatted() override {}

private:
    Page& page;
    ISequence<Reference>& references;
    EntryText entry;
    // Whether the entry being read is kept.
    bool keepsEntry = false;
};

// The second pass's sink: prints each block it is given and deletes it. Each
// bibliography entry prints from its own lines with the next ordinal, which
// the first pass gave the same entry: the same rules end the same entries of
// the same bytes. Paragraphs print line by line and verbatim blocks a run of
// lines at a time, except in an input that fails, where the paragraph or
// verbatim block open at the failure must be dropped unprinted: there each
// is held until it is complete.
class PrintingSink : public BlockSink {
public:
    PrintingSink(BlockPrinter& printer, int& entriesPrinted, bool paragraphsLineByLine)
        : printer(printer), entriesPrinted(entriesPrinted),
          paragraphsLineByLine(paragraphsLineByLine) {}

    void addBlock(std::unique_ptr<Block> block, long line) override { printer.print(*block, line); }

    // A heading is printed as soon as it is made, so it is made here.
    void addHeading(const char* text, long length, const String& documentClass,
                    long line) override {
        const Heading heading(text, length, documentClass);
        printer.print(heading, line);
    }

    void startParagraph() override {
        if (paragraphsLineByLine) {
            printer.startParagraph();
        } else {
            held.reset(new Paragraph());
        }
    }

    void addParagraphLine(std::unique_ptr<Line> line, long number) override {
        if (paragraphsLineByLine) {
            printer.printParagraphLine(*line, number);
        } else {
            held->add(line.release());
        }
    }

    // The line printed from its text where the parser lends it.
    void addParagraphText(const char* text, long length, long number) override {
        if (paragraphsLineByLine) {
            printer.printParagraphLine(LineText{text, length}, number);
        } else {
            BlockSink::addParagraphText(text, length, number);
        }
    }

    void endParagraph() override {
        if (paragraphsLineByLine) {
            printer.endParagraph();
        } else {
            printer.print(*held);
            held.reset();
        }
    }

    void addReference(const ISequence<Line>&) override {}

    void startEntry(const char* text, long length) override { entry.start(text, length); }

    void addEntryLine(const char* text, long length) override { entry.add(text, length); }

    void endEntry() override { printer.printEntry(entry.key, entry.text, ++entriesPrinted); }

    bool keepsLinesOf(int type) const override { return type != Block::REFERENCE; }

    // In an input that fails each list and verbatim block comes whole, by
    // addBlock.
    bool takesListItems() const override { return paragraphsLineByLine; }
    void startList(const List& list, long) override { printer.startList(list); }
    void addListItem(const ListItem& item, long line) override {
        printer.printListItem(item, line);
    }
    void endList() override { printer.endList(); }

    bool takesPreformattedText() const override { return paragraphsLineByLine; }
    void startPreformatted(const Preformatted& block, long) override {
        printer.startPreformatted(block);
        preformatted = &block;
    }
    void addPreformattedText(const char* lines, long length) override {
        printer.printPreformattedLines(*preformatted, lines, length);
    }
    void endPreformatted() override {
        printer.endPreformatted(*preformatted);
        preformatted = nullptr;
    }

private:
    BlockPrinter& printer;
    int& entriesPrinted;
    EntryText entry;
    const bool paragraphsLineByLine;
    std::unique_ptr<Paragraph> held;
    // The verbatim block being printed, lent by the parser.
    const Preformatted* preformatted = nullptr;
};

// Gives read the lines of input, lent where the input holds them; a read
// failure of the input passes through.
template <class Read> void readLines(const WholeInput& input, Read read) {
    LineSource source(input);
    read(source);
}

} // namespace

Conversion::Conversion(const String& documentClass, const String& parameters,
                       const String& packages, bool contentOnly)
    : page(new Page(documentClass, parameters, packages, contentOnly)),
      inputs(new Sequence<WholeInput>()), references(new Sequence<Reference>()),
      warnings(new Warnings(false)), entryPlaces(new EntryPlaces()) {}

Conversion::~Conversion() = default;

void Conversion::parse(WholeInput* input) {
    inputs->addLast(input);
    names.emplace_back();
    const ParseReport traceOnly;
    parseFirst(*input, traceOnly);
}

void Conversion::parse(WholeInput* input, const std::string& name) {
    inputs->addLast(input);
    names.push_back(name);
    const ParseReport report(name, *warnings, *entryPlaces);
    parseFirst(*input, report);
}

void Conversion::setQuiet(bool quiet) {
    warnings.reset(new Warnings(quiet));
}

void Conversion::parseFirst(const WholeInput& input, const ParseReport& report) {
    readLines(input, [this, &report](LineSource& source) {
        GatheringSink sink(*page, *references);
        BlockParser(source, page->getDocumentClass(), sink, &report).run();
    });
}

void Conversion::print(PrintWriter& writer) {
    page->printHtmlHead(writer);
    printInputs(writer, false);
    page->printHtmlFoot(writer);
}

void Conversion::printTex(PrintWriter& writer) {
    page->printTexHead(writer);
    printInputs(writer, true);
    page->printTexFoot(writer);
}

void Conversion::printInputs(PrintWriter& writer, bool tex) {
    // Where the keys were first defined matters only while the inputs are
    // read: the memory goes to the printing.
    entryPlaces.reset(new EntryPlaces());
    BlockPrinter printer(writer, tex, page->getHtmlText());
    int entriesPrinted = 0;
    const long count = inputs->size();
    for (long rank = 0; rank < count; ++rank) {
        const WholeInput& input = *inputs->get(rank);
        const std::string& name = names[static_cast<std::size_t>(rank)];
        printer.setSource(name.empty() ? nullptr : &name, warnings.get());
        PrintingSink sink(printer, entriesPrinted, !input.hasFailed());
        try {
            readLines(input, [this, &sink](LineSource& source) {
                BlockParser(source, page->getDocumentClass(), sink, nullptr).run();
            });
        } catch (IOException* failure) {
            // Reported by the first pass, which met it at the same line.
            delete failure;
        }
    }
    printer.finish();
}

} // namespace velorin
