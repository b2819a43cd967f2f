// Conversion: the first pass, which keeps the references, and the second,
// which prints every block as soon as the parser completes it.
#include <velorin/Conversion.h>

#include <memory>

#include <corvane.adt.std/Sequence.h>
#include <corvane.io.exceptions/IOException.h>
#include <corvane.io/InputStream.h>
#include <corvane.io/PrintWriter.h>
#include <corvane.io/WholeInput.h>
#include <corvane/String.h>
#include <velorin/BlockSink.h>
#include <velorin/HtmlText.h>
#include <velorin/Line.h>
#include <velorin/Page.h>
#include <velorin/Paragraph.h>
#include <velorin/Reference.h>

using corvane::adt::ISequence;
using corvane::adt::std::Sequence;
using corvane::base::String;
using corvane::io::InputStream;
using corvane::io::PrintWriter;
using corvane::io::WholeInput;
using corvane::io::exceptions::IOException;

namespace velorin {

namespace {

// Parses input into sink; a read failure of the input ends the parse and
// passes through.
void parseInto(const Page& page, const WholeInput& input, BlockSink& sink) {
    const std::unique_ptr<InputStream> stream(input.newStream());
    page.parse(*stream, sink);
}

// A paragraph of the first pass: nothing it holds is printed from it, so its
// lines go as they come.
class DroppingParagraph : public Paragraph {
public:
    void add(Line* line) override { delete line; }
};

// The first pass's sink: keeps the references and nothing else, and shows
// the page every block for its title.
class GatheringSink : public BlockSink {
public:
    GatheringSink(Page& page, ISequence<Reference>& references)
        : page(page), references(references) {}

    void add(Block* block) override {
        page.noteTitle(*block);
        if (block->getType() == Block::REFERENCE) {
            references.addLast(static_cast<Reference*>(block));
        } else {
            delete block;
        }
    }

    Paragraph* newParagraph() override { return new DroppingParagraph(); }

private:
    Page& page;
    ISequence<Reference>& references;
};

// How one pass prints: the format and, for HTML, how document text is
// written.
struct Printing {
    PrintWriter& writer;
    const bool tex;
    const HtmlText html;
};

void printBlock(const Block& block, const Printing& printing) {
    if (printing.tex) {
        block.printTex(printing.writer);
    } else {
        block.print(printing.writer, printing.html);
    }
}

// A paragraph of the second pass: each line is printed as it comes, the
// paragraph's start before the first one; finish() writes its end. A
// paragraph that got no line prints nothing, as the page drops it.
class PrintingParagraph : public Paragraph {
public:
    explicit PrintingParagraph(const Printing& printing) : printing(printing) {}

    void add(Line* line) override {
        const std::unique_ptr<Line> owned(line);
        if (!started) {
            if (printing.tex) {
                printTexStart(printing.writer);
            } else {
                printStart(printing.writer);
            }
            started = true;
        }
        printBlock(*line, printing);
    }

    void finish() {
        if (started && printing.tex) {
            printTexEnd(printing.writer);
        } else if (started) {
            printEnd(printing.writer);
        }
    }

private:
    const Printing& printing;
    bool started = false;
};

// The second pass's sink: prints each block it is given and deletes it. Each
// bibliography entry prints the next of the references the first pass kept,
// which is the same entry: the same rules end the same entries of the same
// bytes. Paragraphs print line by line, except in an input that fails, where
// the paragraph open at the failure must be dropped unprinted: there they are
// held until complete.
class PrintingSink : public BlockSink {
public:
    PrintingSink(const Printing& printing, const ISequence<Reference>& references,
                 long& nextReference, bool paragraphsLineByLine)
        : printing(printing), references(references), nextReference(nextReference),
          paragraphsLineByLine(paragraphsLineByLine) {}

    void add(Block* block) override {
        const std::unique_ptr<Block> owned(block);
        if (block->getType() != Block::PARAGRAPH) {
            printBlock(*block, printing);
        } else if (paragraphsLineByLine) {
            static_cast<PrintingParagraph*>(block)->finish();
        } else if (!static_cast<Paragraph*>(block)->isEmpty()) {
            printBlock(*block, printing);
        }
    }

    Paragraph* newParagraph() override {
        if (paragraphsLineByLine) {
            return new PrintingParagraph(printing);
        }
        return new Paragraph();
    }

    // The first pass wrote the trace line of every run, and made every entry.
    void startReferenceRun() override {}
    void startReference(const Line&) override {}
    void continueReference(const Line&) override {}
    void endReference() override { printBlock(*references.get(nextReference++), printing); }

private:
    const Printing& printing;
    const ISequence<Reference>& references;
    long& nextReference;
    const bool paragraphsLineByLine;
};

} // namespace

// The blocks of every input, printed by the second pass between the page's
// frame.
class Conversion::Content : public PageContent {
public:
    Content(const Conversion& conversion, bool tex) : conversion(conversion), tex(tex) {}

    void print(PrintWriter& writer) override {
        const Printing printing{writer, tex, conversion.page->getHtmlText()};
        long nextReference = 0;
        const long count = conversion.inputs->size();
        for (long rank = 0; rank < count; ++rank) {
            const WholeInput& input = *conversion.inputs->get(rank);
            PrintingSink sink(printing, *conversion.references, nextReference, !input.hasFailed());
            try {
                parseInto(*conversion.page, input, sink);
            } catch (IOException* failure) {
                // Reported by the first pass, which met it at the same line.
                delete failure;
            }
        }
    }

private:
    const Conversion& conversion;
    const bool tex;
};

Conversion::Conversion(const String& documentClass, const String& parameters,
                       const String& packages, bool contentOnly)
    : page(new Page(documentClass, parameters, packages, contentOnly)),
      inputs(new Sequence<WholeInput>()), references(new Sequence<Reference>()) {}

Conversion::~Conversion() = default;

void Conversion::parse(WholeInput* input) {
    inputs->addLast(input);
    GatheringSink sink(*page, *references);
    parseInto(*page, *input, sink);
}

void Conversion::print(PrintWriter& writer) {
    Content content(*this, false);
    page->print(writer, content);
}

void Conversion::printTex(PrintWriter& writer) {
    Content content(*this, true);
    page->printTex(writer, content);
}

} // namespace velorin
