// OrderedList: numbered lists, item splitting and the two renderers.
#include <velorin/OrderedList.h>

#include <memory>

#include <corvane.adt/ISequence.h>
#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <velorin/Line.h>
#include <velorin/ListItem.h>

#include "Scanner.h"

using corvane::io::PrintWriter;

namespace velorin {

namespace {

// The first position at or after i whose character is not accepted.
template <typename Accepts> long skip(const char* text, long last, long i, Accepts accepts) {
    while (i <= last && accepts(text[i])) {
        ++i;
    }
    return i;
}

} // namespace

OrderedList::OrderedList() : List(Block::ORDERED_LIST) {}

OrderedList::~OrderedList() {}

void OrderedList::add(Line* line) {
    const std::unique_ptr<Line> owned(line);
    const bool startsItem =
        getItems().isEmpty() || line->startsWithListNumber() || line->startsWith('#') > 0;
    if (!startsItem) {
        continueItem(*line);
        return;
    }
    // The item's text follows its marker: digits, ')', '#' and spaces, each
    // run skipped in that order.
    const char* text = line->getText()->getChars();
    const long last = line->getText()->getLength() - 1;
    long start = skip(text, last, 0, scanner::isDigit);
    start = skip(text, last, start, [](char c) { return c == ')'; });
    start = skip(text, last, start, [](char c) { return c == '#'; });
    start = skip(text, last, start, [](char c) { return c == ' '; });
    startItem(*line, start);
}

void OrderedList::print(PrintWriter& writer, const HtmlText& html, CitationNotes* notes) const {
    writer.print("<ol>\n");
    printItems(writer, &html, notes);
    writer.print("</ol>\n");
}

void OrderedList::printTex(PrintWriter& writer, CitationNotes* notes) const {
    writer.print("\\begin{enumerate}\n");
    printItems(writer, nullptr, notes);
    writer.print("\\end{enumerate}\n");
}

} // namespace velorin
