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

ListItem::~ListItem() {
    delete joined;
    delete joinedText;
}

void ListItem::appendLine(const String& line) {
    if (joined == nullptr) {
        joined = new StringBuffer();
        joined->append(*Line::getText());
    }
    joined->append('\n');
    joined->append(line);
    delete joinedText;
    joinedText = nullptr;
}

const String* ListItem::getText() const {
    if (joined == nullptr) {
        return Line::getText();
    }
    if (joinedText == nullptr) {
        joinedText = joined->asString();
    }
    return joinedText;
}

void ListItem::print(PrintWriter& writer, const HtmlText& html) const {
    printBetween(writer, html, "<li>", "</li>");
}

void ListItem::printTex(PrintWriter& writer) const {
    printTexBetween(writer, "\\item\n", nullptr);
}

} // namespace velorin
