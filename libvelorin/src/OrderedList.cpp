// OrderedList: numbered lists, where their items start and what they are
// written between.
#include <velorin/OrderedList.h>

#include <corvane.adt/ISequence.h>
#include <velorin/ListItem.h>

#include "LineText.h"
#include "Scanner.h"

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

long OrderedList::itemStart(const char* text, long length) const {
    const LineText line{text, length};
    const bool startsItem =
        getItems().isEmpty() || line.startsWithListNumber() || line.startsWith('#') > 0;
    if (!startsItem) {
        return -1;
    }
    // The item's text follows its marker: digits, ')', '#' and spaces, each
    // run skipped in that order.
    const long last = length - 1;
    long start = skip(text, last, 0, scanner::isDigit);
    start = skip(text, last, start, [](char c) { return c == ')'; });
    start = skip(text, last, start, [](char c) { return c == '#'; });
    return skip(text, last, start, [](char c) { return c == ' '; });
}

const char* OrderedList::opening(bool tex) const {
    return tex ? "\\begin{enumerate}\n" : "<ol>\n";
}

const char* OrderedList::closing(bool tex) const {
    return tex ? "\\end{enumerate}\n" : "</ol>\n";
}

} // namespace velorin
