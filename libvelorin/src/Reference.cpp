// Reference: bibliography entries, their two renderers and the citation registry.
#include <velorin/Reference.h>

#include <string>
#include <unordered_map>

#include <corvane.io/PrintWriter.h>
#include <corvane/FormattedString.h>
#include <corvane/String.h>
#include <corvane/StringBuffer.h>
#include <velorin/Line.h>

using corvane::base::FormattedString;
using corvane::base::String;
using corvane::base::StringBuffer;
using corvane::io::PrintWriter;

namespace velorin {

int Reference::number = 0;
int Reference::printed = 0;

namespace {

typedef std::unordered_map<std::string, std::list<const Reference*>> Registry;

// Key to the live references registered under it, earliest first. A citation
// is looked up once per key it names, so a hash index keeps the whole
// conversion linear where a scan of every reference per citation would not
// be. Created on first use and never destroyed, so that a reference deleted
// during program exit still finds it.
Registry& registry() {
    static Registry* const references = new Registry();
    return *references;
}

// Appends text for a single-quoted HTML attribute value: an apostrophe
// would end the value, so it is written as a character reference.
void appendAttributeValue(StringBuffer& output, const char* text, bool dropTabs) {
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\'') {
            output.append("&#39;");
        } else if (*c != '\t' || !dropTabs) {
            output.append(*c);
        }
    }
}

} // namespace

Reference::Reference()
    : Block(Block::REFERENCE), key(new String()), buffer(new StringBuffer()), ordinal(++number),
      registered(false), registration() {}

Reference::~Reference() {
    withdraw();
    delete key;
    delete buffer;
}

void Reference::append(const Line& line) {
    const char* chars = line.getText()->getChars();
    const long last = line.getText()->getLength() - 1;
    long close = 1;
    while (close <= last && chars[close] != ']') {
        ++close;
    }
    withdraw();
    delete key;
    key = close > 1 ? new String(chars, 1, close - 1) : new String();
    if (close + 1 <= last) {
        buffer->append(chars + close + 1);
    }
    enrol();
}

void Reference::appendLine(const Line& line) {
    const char* rest = line.getText()->getChars();
    while (*rest == ' ' || *rest == '\t') {
        ++rest;
    }
    buffer->append(' ');
    buffer->append(rest);
}

const char* Reference::getText() const { return buffer->getChars(); }

void Reference::print(PrintWriter& writer) const {
    if (ordinal == 1) {
        writer.print("<table class='references'>\n");
    }
    writer.print("<tr>\n");
    StringBuffer name;
    appendAttributeValue(name, key->getChars(), false);
    writer.printf("<td class='bibkey'><a name='%s'>", name.getChars());
    writer.printf("[%i]", ordinal);
    writer.print("</a></td>\n");
    writer.print("<td class='reference'>");
    writer.printf("%s", buffer->getChars());
    writer.print("</td>\n");
    if (ordinal == number) {
        writer.print("</table>\n");
    }
}

void Reference::printTex(PrintWriter& writer) const {
    if (printed == 0) {
        writer.printf("\\begin{thebibliography}{%i}\n\n", number + 1);
    }
    writer.printf("\\bibitem{%s}\n%s\n\n", key->getChars(), buffer->getChars());
    ++printed;
    if (number == printed) {
        writer.print("\\end{thebibliography}\n\n");
    }
}

void Reference::appendCitationLink(StringBuffer& output) const {
    output.append("<a");
    output.append(" href='#");
    appendAttributeValue(output, key->getChars(), false);
    output.append("' title='");
    appendAttributeValue(output, buffer->getChars(), true);
    output.append("'");
    output.append(">");
    output.append(FormattedString("%i", ordinal));
    output.append("</a>");
}

const Reference* Reference::find(const char* key) {
    const Registry::const_iterator found = registry().find(key);
    return found == registry().end() ? nullptr : found->second.front();
}

void Reference::enrol() {
    std::list<const Reference*>& sameKey = registry()[key->getChars()];
    registration = sameKey.insert(sameKey.end(), this);
    registered = true;
}

void Reference::withdraw() {
    if (!registered) {
        return;
    }
    const Registry::iterator found = registry().find(key->getChars());
    found->second.erase(registration);
    if (found->second.empty()) {
        registry().erase(found);
    }
    registered = false;
}

} // namespace velorin
