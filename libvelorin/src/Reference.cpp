// Reference: bibliography entries, their two renderers and the citation registry.
#include <velorin/Reference.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include <corvane.adt.std/Dictionary.h>
#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <velorin/Line.h>

#include "Decimal.h"
#include "FoundReferences.h"
#include "TexText.h"

using corvane::adt::IDictionary;
using corvane::adt::IEIterator;
using corvane::adt::IEntry;
using corvane::adt::std::Dictionary;
using corvane::base::String;
using corvane::io::PrintWriter;

namespace velorin {

int Reference::number = 0;
int Reference::printed = 0;
bool Reference::tableOpen = false;
long Reference::longestKey = 0;
bool Reference::externalBibliography = false;

namespace {

// The registry keys starts with, known by its class: while keys still holds
// it, a citation asks it with one lookup that makes no entry object. Never
// destroyed, so that a reference deleted during program exit still finds it,
// and so it never deletes a reference (a Dictionary deletes the values it
// holds only when it is destroyed).
Dictionary<Reference>* const ownKeys = new Dictionary<Reference>();

// The own registry's answers (FoundReferences), never destroyed either.
FoundReferences* const found = new FoundReferences();

// Keeps an answer when there is room for it: find() throws nothing, and an
// answer not kept is asked of the registry again.
void remember(const char* key, std::uint64_t hash, const Reference* reference) {
    try {
        found->remember(key, hash, reference);
    } catch (const std::bad_alloc&) {
        found->forget();
    }
}

// Appends text for a single-quoted HTML attribute value: an apostrophe
// would end the value, so it is written as a character reference; a safe
// page also has '&', '<' and '>' written as entities, and document text
// (a citation's title) as written those that cannot be markup.
void appendAttributeValue(std::string& output, const char* text, bool dropTabs,
                          const HtmlText& html, bool documentText) {
    const char* const end = text + std::strlen(text);
    for (const char* c = text; *c != '\0'; ++c) {
        const char* entity = html.isSafe()  ? HtmlText::entityOf(*c)
                             : documentText ? HtmlText::writtenEntityAt(c, end)
                                            : nullptr;
        if (*c == '\'') {
            output += "&#39;";
        } else if (entity != nullptr) {
            output += entity;
        } else if (*c != '\t' || !dropTabs) {
            output += *c;
        }
    }
}

// Appends the markup of a literal without measuring it.
template <std::size_t SIZE> void appendLiteral(std::string& out, const char (&literal)[SIZE]) {
    out.append(literal, SIZE - 1);
}

// Whether a key can be an element's id: not empty, no space or tab in it.
bool isIdentifier(const char* key) {
    return *key != '\0' && std::strpbrk(key, " \t") == nullptr;
}

} // namespace

IDictionary<Reference>* Reference::keys = ownKeys;

Reference::Reference() : Block(Block::REFERENCE), ordinal(++number), registered(false) {}

Reference::Reference(const std::string& key, const std::string& text) : Reference() {
    setKey(key.data(), static_cast<long>(key.size()));
    this->text = text;
}

Reference::~Reference() {
    withdraw();
}

namespace {

// Where the key of an entry's first line ends: at its first ']' after the
// '[' at position 0, or at the end of the line.
long keyEndOf(const char* chars, long length) {
    long close = 1;
    while (close < length && chars[close] != ']') {
        ++close;
    }
    return close;
}

} // namespace

std::string Reference::keyOf(const Line& line) {
    return keyOf(line.getText()->getChars(), line.getText()->getLength());
}

std::string Reference::keyOf(const char* text, long length) {
    const long close = keyEndOf(text, length);
    return close > 1 ? std::string(text + 1, static_cast<std::size_t>(close - 1)) : std::string();
}

void Reference::appendTextOf(const char* line, long length, std::string& text) {
    const long close = keyEndOf(line, length);
    if (close + 1 < length) {
        text.append(line + close + 1, static_cast<std::size_t>(length - close - 1));
    }
}

void Reference::appendContinuation(const char* line, long length, std::string& text) {
    long rest = 0;
    while (rest < length && (line[rest] == ' ' || line[rest] == '\t')) {
        ++rest;
    }
    text += ' ';
    text.append(line + rest, static_cast<std::size_t>(length - rest));
}

void Reference::append(const Line& line) {
    const char* chars = line.getText()->getChars();
    const long length = line.getText()->getLength();
    setKey(chars + 1, keyEndOf(chars, length) - 1);
    appendTextOf(chars, length, text);
}

void Reference::setKey(const char* chars, long length) {
    withdraw();
    forgetCitationLinks();
    key.assign(chars, static_cast<std::size_t>(length));
    keyString.reset();
    if (length > longestKey) {
        longestKey = length;
    }
    delete keys->insert(key.c_str(), this);
    found->forget();
    registered = true;
}

void Reference::appendLine(const Line& line) {
    appendContinuation(line.getText()->getChars(), line.getText()->getLength(), text);
    forgetCitationLinks();
}

int Reference::numberUnkept() {
    return ++number;
}

bool Reference::isFirstWithKey(const char* key, int ordinal) {
    const Reference* first = find(key);
    return first != nullptr && first->ordinal == ordinal;
}

const String& Reference::getKey() const {
    if (keyString == nullptr) {
        keyString.reset(
            new String(key.data(), static_cast<long>(key.size()), String::NoZeroByte()));
    }
    return *keyString;
}

const char* Reference::getText() const {
    return text.c_str();
}

// The anchor of the first entry with a key is its id, which citations link
// to (find answers the earliest); a later entry with the same key, or a key
// no id can be, gets an anchor without one, so that ids stay unique and
// valid.
void Reference::print(PrintWriter& writer, const HtmlText& html) const {
    printEntry(writer, html, key.c_str(), text.c_str(), ordinal);
}

// The row is written in one piece: a bibliography of many short entries is
// mostly this.
void Reference::printEntry(PrintWriter& writer, const HtmlText& html, const char* key,
                           const char* text, int ordinal) {
    if (!tableOpen) {
        writer.print("<table class='references'>\n");
        tableOpen = true;
    }
    // Kept from row to row, so that a row costs no allocation.
    static std::string row;
    row.clear();
    if (isIdentifier(key) && isFirstWithKey(key, ordinal)) {
        appendLiteral(row, "<tr>\n<td class='bibkey'><a id='");
        appendAttributeValue(row, key, false, html, false);
        appendLiteral(row, "'>[");
    } else {
        appendLiteral(row, "<tr>\n<td class='bibkey'><a>[");
    }
    appendDecimal(row, ordinal);
    appendLiteral(row, "]</a></td>\n<td class='reference'>");
    html.append(row, text);
    appendLiteral(row, "</td>\n");
    writer.print(row.data(), static_cast<long>(row.size()));
    if (ordinal == number) {
        closeTable(writer);
    }
}

void Reference::closeTable(PrintWriter& writer) {
    if (tableOpen) {
        writer.print("</table>\n");
        tableOpen = false;
    }
}

void Reference::printTex(PrintWriter& writer) const {
    printTexEntry(writer, key.c_str(), text.c_str());
}

void Reference::printTexEntry(PrintWriter& writer, const char* key, const char* text) {
    if (printed == 0) {
        writer.printf("\\begin{thebibliography}{%i}\n\n", number + 1);
    }
    // Kept from item to item, as the rows of the HTML table are.
    static std::string item;
    item.clear();
    appendLiteral(item, "\\bibitem{");
    item += key;
    appendLiteral(item, "}\n");
    textext::appendEscaped(item, text);
    appendLiteral(item, "\n\n");
    writer.print(item.data(), static_cast<long>(item.size()));
    ++printed;
    if (number == printed) {
        writer.print("\\end{thebibliography}\n\n");
    }
}

const std::string& Reference::getCitationLink(const HtmlText& html) const {
    std::string& link = citationLink;
    if (link.empty() || safeLink != html.isSafe()) {
        link.clear();
        safeLink = html.isSafe();
        link += "<a";
        link += " href='#";
        appendAttributeValue(link, key.c_str(), false, html, false);
        link += "' title='";
        appendAttributeValue(link, text.c_str(), true, html, true);
        link += "'";
        link += ">";
        appendDecimal(link, ordinal);
        link += "</a>";
        // Kept for the run: without the room the appends left over.
        link.shrink_to_fit();
    }
    return link;
}

void Reference::forgetCitationLinks() {
    citationLink.clear();
}

// An unknown key is common (every citation of a missing reference), so it
// is answered by containsKey rather than by the miss find throws.
const Reference* Reference::find(const char* key) {
    if (keys == ownKeys) {
        const std::uint64_t hash = FoundReferences::hashOf(key);
        if (const Reference* known = found->find(key, hash)) {
            return known;
        }
        const Reference* answer = ownKeys->valueOf(key);
        if (answer != nullptr) {
            remember(key, hash, answer);
        }
        return answer;
    }
    if (!keys->containsKey(key)) {
        return nullptr;
    }
    const IEntry<Reference>* entry = keys->find(key);
    const Reference* reference = entry->getValue();
    delete entry;
    return reference;
}

void Reference::registryChanged() {
    found->forget();
}

// Takes this reference's entry out of keys. The own registry does it
// without allocating, as the destructor, which calls this, may run when
// memory has run out. Another registry (a test's): usually the entry is the
// first under its key (keys are mostly unique, and a page deletes its
// references in the order it created them), so the first match is tried
// before the entries under the key are walked. Nothing is left to take out
// when RunState::reset emptied keys while this reference lived.
void Reference::withdraw() {
    if (!registered) {
        return;
    }
    registered = false;
    found->forget();
    const char* const ownKey = key.c_str();
    if (keys == ownKeys) {
        ownKeys->removeValue(ownKey, this);
        return;
    }
    if (!keys->containsKey(ownKey)) {
        return;
    }
    IEntry<Reference>* first = keys->find(ownKey);
    if (first->getValue() == this) {
        keys->remove(first);
        return;
    }
    delete first;
    IEIterator<Reference>* sameKey = keys->findAll(ownKey);
    while (sameKey->hasNext()) {
        IEntry<Reference>* entry = sameKey->next();
        if (entry->getValue() == this) {
            keys->remove(entry);
            break;
        }
        delete entry;
    }
    delete sameKey;
}

} // namespace velorin
