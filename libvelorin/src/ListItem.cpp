// ListItem: the text of one list item and its two renderers.
#include <velorin/ListItem.h>

#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <corvane/StringBuffer.h>

using corvane::base::String;
using corvane::base::StringBuffer;
using corvane::io::PrintWriter;

namespace velorin {

ListItem::ListItem(String* text)
    : Line(text, Block::LIST_ITEM), joined(nullptr), joinedText(nullptr) {}

ListItem::~ListItem() = default;

void ListItem::appendLine(const String& line) {
    if (joined == nullptr) {
        joined.reset(new StringBuffer());
        joined->append(*Line::getText());
    }
    joined->append('\n');
    joined->append(line);
    joinedText.reset();
}

const String* ListItem::getText() const {
    if (joined == nullptr) {
        return Line::getText();
    }
    if (joinedText == nullptr) {
        joinedText.reset(joined->asString());
    }
    return joinedText.get();
}

void ListItem::print(PrintWriter& writer, const HtmlText& html, CitationNotes* notes) const {
    printBetween(writer, html, "<li>", "</li>", notes);
}

void ListItem::printTex(PrintWriter& writer, CitationNotes* notes) const {
    // An item whose text starts with '[' would give \item its label.
    printTexBetween(writer, "\\item\n", "\\item{}\n", nullptr, notes);
}

} // namespace velorin
