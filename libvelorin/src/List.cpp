// List: bullet lists, item splitting and the two renderers.
#include <velorin/List.h>

#include <memory>

#include <corvane.adt.std/Sequence.h>
#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <velorin/ListItem.h>

using corvane::adt::std::Sequence;
using corvane::base::String;
using corvane::io::PrintWriter;

namespace velorin {

List::List() : List(Block::LIST) {}

List::List(int type) : Block(type), items(new Sequence<ListItem>()) {}

List::~List() = default;

void List::add(Line* line) {
    const std::unique_ptr<Line> owned(line);
    if (!items->isEmpty() && !line->startsWithListCharacter()) {
        continueItem(*line);
        return;
    }
    // The spaces after the 'o' are dropped, but never the last character.
    const char* text = line->getText()->getChars();
    const long last = line->getText()->getLength() - 1;
    long start = 1;
    while (start < last && text[start] == ' ') {
        ++start;
    }
    startItem(*line, start);
}

void List::print(PrintWriter& writer, const HtmlText& html) const {
    print(writer, html, nullptr);
}

void List::printTex(PrintWriter& writer) const {
    printTex(writer, nullptr);
}

void List::print(PrintWriter& writer, const HtmlText& html, CitationNotes* notes) const {
    writer.print("<ul>\n");
    printItems(writer, &html, notes);
    writer.print("</ul>\n");
}

void List::printTex(PrintWriter& writer, CitationNotes* notes) const {
    writer.print("\\begin{itemize}\n");
    printItems(writer, nullptr, notes);
    writer.print("\\end{itemize}\n");
}

// The item grows in place rather than being replaced by a fresh item holding
// a copy of its whole text, so that a long item stays linear (ListItem).
void List::continueItem(const Line& line) {
    items->getLast()->appendLine(*line.getText());
}

void List::startItem(const Line& line, long start) {
    const String& text = *line.getText();
    items->addLast(new ListItem(text.substring(start, text.getLength() - 1)));
}

void List::printItems(PrintWriter& writer, const HtmlText* html, CitationNotes* notes) const {
    const long count = items->size();
    for (long rank = 0; rank < count; ++rank) {
        const ListItem* item = items->get(rank);
        if (html != nullptr) {
            item->print(writer, *html, notes);
        } else {
            item->printTex(writer, notes);
        }
    }
}

} // namespace velorin
