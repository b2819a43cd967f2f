// ListItem: the text of one list item and its two renderers.
#include <velorin/ListItem.h>

#include <memory>
#include <utility>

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
    appendLine(line.getChars(), line.getLength());
}

void ListItem::appendLine(const char* line, long length) {
    // The buffer is filled from the text so far, then kept for further calls, so a run of appended
    // lines copies the earlier text only once: "a" with "b" and "c" appended becomes "a\nb\nc".
    if (joined == nullptr) {
        std::unique_ptr<StringBuffer> text(new StringBuffer());
        text->append(*getText());
        joined = std::move(text);
    }
    joined->append('\n');
    joined->append(line, length);
    // The String made by an earlier getText() lacks the new line; pointers to it end here.
    joinedText.reset();
}

const String* ListItem::getText() const {
    // Turns the buffer into a String and drops it, so that one of them holds the text; the next
    // appendLine() starts a new buffer from that String.
    if (joined != nullptr) {
        joinedText.reset(new String(joined->getChars(), joined->getLength(), String::NoZeroByte()));
        joined.reset();
    }
    return joinedText != nullptr ? joinedText.get() : Line::getText();
}

const char* ListItem::getChars() const {
    // Reads the buffer directly, without the copy that getText() makes.
    return joined != nullptr ? joined->getChars() : getText()->getChars();
}

long ListItem::getLength() const {
    return joined != nullptr ? joined->getLength() : getText()->getLength();
}

void ListItem::print(PrintWriter& writer, const HtmlText& html, CitationNotes* notes) const {
    printBetween(writer, html, "<li>", "</li>", notes);
}

void ListItem::printTex(PrintWriter& writer, CitationNotes* notes) const {
    // An item whose text starts with '[' would give \item its label.
    printTexBetween(writer, "\\item\n", "\\item{}\n", nullptr, notes);
}

} // namespace velorin
