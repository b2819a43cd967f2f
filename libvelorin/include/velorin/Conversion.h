// Conversion: the converter's run over all its inputs, in memory that does
// not grow with the document's blocks.
//
// Printing needs three things that only the end of the document decides:
// every reference (key, text, ordinal and the total, which citations and the
// bibliography's frame use), the shallowest heading depth (Heading::min) and
// the trace lines that parsing writes. The conversion therefore reads its
// inputs twice with the document's one parser (BlockParser), each time into
// a sink of its own:
//
//  1. parse(), once per input in order: the first pass. It keeps the
//     references, registered as parsing registers them (Reference::keys,
//     Reference::number), lets the headings set Heading::min, writes the
//     trace lines on standard error, and drops every other block as soon as
//     it is complete, paragraph lines as soon as they are read.
//  2. The caller loads the stylesheet into getPage(), after the last input.
//  3. print() or printTex(), once: the page's frame head, then the second
//     pass, which parses every input again and prints each block as soon as
//     it is complete (a paragraph line by line), then deletes it, then the
//     frame foot. An entry of the bibliography prints from its own
//     lines, with the ordinal the first pass gave it; the first pass keeps
//     only the first entry of each key, the one citations find. Nothing is written on standard
//     error by this pass except what the writer itself writes.
//
// The output is byte for byte that of a Page that parsed the same inputs and
// printed them (Page::print, Page::printTex), standard error included, also
// for an input whose reading failed: the failure is met at the same line of
// it in both passes, the blocks complete before it are printed and the one
// still open is dropped, as Page::parse drops it.
//
// Like the page, the conversion works with the run-wide counters of the
// model (Heading::min, Reference::number, Reference::printed): one
// conversion per process, or RunState::reset() between conversions.
//
// Ownership: parse() takes the input it is given and keeps it until the
// conversion is destroyed. getPage() is borrowed. Writers are borrowed.
// Throws: parse() lets the input's replayed read failure through
// (corvane::io::exceptions::IOException*; the catcher deletes it); the
// input stays part of the document. print() and printTex() throw nothing of
// their own. Conversions are neither copyable nor assignable.
#ifndef VELORIN_CONVERSION_H
#define VELORIN_CONVERSION_H

#include <memory>
#include <string>
#include <vector>

namespace corvane {
namespace adt {
template <class T> class ISequence;
} // namespace adt
namespace base {
class String;
} // namespace base
namespace io {
class PrintWriter;
class WholeInput;
} // namespace io
} // namespace corvane

namespace velorin {

struct EntryPlaces;
class Page;
class ParseReport;
class Reference;
class Warnings;

class Conversion {
public:
    // The settings of the page (see Page).
    Conversion(const corvane::base::String& documentClass, const corvane::base::String& parameters,
               const corvane::base::String& packages, bool contentOnly);
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;
    ~Conversion();

    // The first pass over input, the next input of the document; takes
    // ownership of it. Writes the trace lines.
    void parse(corvane::io::WholeInput* input);
    // The same for an input with a name (as given on the command line;
    // "<stdin>" for standard input): also writes the writer's warnings
    // (Warnings) about it, unless quiet.
    void parse(corvane::io::WholeInput* input, const std::string& name);
    // No warnings from now on (or again some); off by default.
    void setQuiet(bool quiet);
    // The page of the settings and the stylesheet; it holds no block.
    // Borrowed.
    Page& getPage() { return *page; }

    // The second pass: the HTML page (or its content division), as
    // Page::print(writer) writes it.
    void print(corvane::io::PrintWriter& writer);
    // The second pass: the LaTeX document, as Page::printTex(writer) writes
    // it.
    void printTex(corvane::io::PrintWriter& writer);

private:
    void parseFirst(const corvane::io::WholeInput& input, const ParseReport& report);
    // The blocks of every input, read again and printed as they complete.
    void printInputs(corvane::io::PrintWriter& writer, bool tex);

    std::unique_ptr<Page> page;
    std::unique_ptr<corvane::adt::ISequence<corvane::io::WholeInput>> inputs;
    // The name of each input for the warnings, "" for one without.
    std::vector<std::string> names;
    // The first pass's references, in their order (which is their ordinals').
    std::unique_ptr<corvane::adt::ISequence<Reference>> references;
    std::unique_ptr<Warnings> warnings;
    // Where each key was first defined, for the warnings.
    std::unique_ptr<EntryPlaces> entryPlaces;
};

} // namespace velorin

#endif
