// CitationGroups: the closing bracket and the keys of each bracket group.
#include "CitationGroups.h"

#include <string.h>

#include <algorithm>
#include <cstring>

#include <velorin/Line.h>
#include <velorin/Reference.h>

#include "Scanner.h"

namespace velorin {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The last blank in [from, to) of text, or from - 1 when there is none:
// searched from the end, a block at a time.
long lastBlankIn(const char* text, long from, long to) {
    if (to <= from) {
        return from - 1;
    }
    const std::size_t size = static_cast<std::size_t>(to - from);
    const void* space = ::memrchr(text + from, ' ', size);
    const void* tab = ::memrchr(text + from, '\t', size);
    const char* last = std::max(static_cast<const char*>(space), static_cast<const char*>(tab));
    return last == nullptr ? from - 1 : last - text;
}

// Where the LaTeX search for a closing bracket stops to look: a line feed
// ends it, either bracket may close the group.
using LatexBracketStops = scanner::ByteStops<'[', ']', '\n'>;

} // namespace

CitationGroups::CitationGroups(const char* text, long length, bool latex, bool anyKey,
                               CitationNotes* notes)
    : text(text), length(length), latex(latex), anyKey(anyKey), notes(notes) {}

// A closing bracket follows a character that is not whitespace; the one at
// 0 follows none.
bool CitationGroups::closesAt(long position) const {
    const char c = text[position];
    return (c == ']' || (latex && c == '[')) && position > 0 &&
           !scanner::isWhiteSpace(scanner::classAt(text, length, position - 1));
}

// Whether a character closes a group does not depend on the bracket that
// opened it, so the first closing bracket after one bracket is also the
// first after every bracket up to it.
long CitationGroups::closingAfter(long open) {
    if (open < searchEnd) {
        return closing;
    }
    long at = open + 1;
    for (;; ++at) {
        at = nextStop(at);
        if (at >= length || text[at] == '\n' || closesAt(at)) {
            break;
        }
    }
    searchEnd = at;
    closing = at < length && text[at] != '\n' ? at : -1;
    if (closing >= 0) {
        judgeKeysAfterCommas(open, closing);
        current = segmentFrom(open + 1, closing);
    }
    return closing;
}

// In HTML only a ']' can close, found a block at a time, as is the next line
// feed (kept, so that each is searched for once).
long CitationGroups::nextStop(long at) {
    if (latex) {
        return at + LatexBracketStops::firstIn(text + at, length - at);
    }
    if (nextFeed < at) {
        const void* feed = std::memchr(text + at, '\n', static_cast<std::size_t>(length - at));
        nextFeed = feed == nullptr ? length : static_cast<const char*>(feed) - text;
    }
    const long end = nextFeed;
    const void* bracket = std::memchr(text + at, ']', static_cast<std::size_t>(end - at));
    return bracket == nullptr ? end : static_cast<const char*>(bracket) - text;
}

// Every bracket that shares this closing bracket comes after open, so each
// key after a comma of the group of open is judged here once for all of
// them. A key that cannot be one makes every group that holds it none; of
// the keys after the last such one, only those that name no entry matter.
void CitationGroups::judgeKeysAfterCommas(long open, long close) {
    lastUnfitComma = -1;
    lastMissingComma = -1;
    missing.clear();
    firstMissing = 0;
    const long firstComma = segmentFrom(open + 1, close).end;
    for (long comma = firstComma; comma < close;) {
        const Segment key = segmentFrom(comma + 1, close);
        if (!key.canBeKey()) {
            lastUnfitComma = comma;
        }
        comma = key.end;
    }
    if (anyKey) {
        return;
    }
    long comma = lastUnfitComma < 0 ? firstComma : segmentFrom(lastUnfitComma + 1, close).end;
    while (comma < close) {
        const Segment key = segmentFrom(comma + 1, close);
        if (!namesEntry(key.first, key.last)) {
            lastMissingComma = comma;
            if (notes != nullptr) {
                missing.push_back({comma, key.first, key.last});
            }
        }
        comma = key.end;
    }
}

// The comma and the blanks are found a block at a time: a group may be
// long, and each of its keys is walked more than once.
CitationGroups::Segment CitationGroups::segmentFrom(long start, long close) const {
    Segment key = {start, close, -1, -1, start - 1};
    if (start < close) {
        const void* comma = std::memchr(text + start, ',', static_cast<std::size_t>(close - start));
        key.end = comma == nullptr ? close : static_cast<const char*>(comma) - text;
    }
    long first = start;
    while (first < key.end && isBlank(text[first])) {
        ++first;
    }
    if (first == key.end) {
        return key;
    }
    long last = key.end - 1;
    while (isBlank(text[last])) {
        --last;
    }
    key.first = first;
    key.last = last;
    key.blankBeforeLast = lastBlankIn(text, start, last);
    return key;
}

bool CitationGroups::namesEntry(long from, long to) {
    lastEntry = nullptr;
    if (anyKey) {
        return true;
    }
    const long keyLength = to - from + 1;
    if (keyLength > Reference::longestKey) {
        return false;
    }
    const std::string key(text + from, static_cast<std::size_t>(keyLength));
    lastEntry = Reference::find(key.c_str());
    return lastEntry != nullptr;
}

void CitationGroups::note(long first, long last, long open) const {
    const std::string key(text + first, static_cast<std::size_t>(last - first + 1));
    notes->noEntry(key.c_str(), text, open);
}

// The bracket's first key runs from the character after it, which is no
// blank (a citation opens only before a character that is not whitespace),
// to the first comma or the closing bracket: the rest of the key of the
// group that holds the bracket, which is a key when no blank lies between
// the two.
long CitationGroups::citationAt(long open) {
    const long close = closingAfter(open);
    if (close < 0) {
        return -1;
    }
    while (current.end < open) {
        current = segmentFrom(current.end + 1, close);
    }
    const long firstEnd = current.end;
    const bool firstCanBeKey = open + 1 < firstEnd && current.blankBeforeLast < open + 1;
    if (!firstCanBeKey || firstEnd <= lastUnfitComma) {
        return -1;
    }
    const bool firstNamesEntry = namesEntry(open + 1, current.last);
    if (firstNamesEntry && firstEnd > lastMissingComma) {
        return close;
    }
    if (notes != nullptr) {
        if (!firstNamesEntry) {
            note(open + 1, current.last, open);
        }
        while (firstMissing < missing.size() && missing[firstMissing].comma < firstEnd) {
            ++firstMissing;
        }
        for (std::size_t k = firstMissing; k < missing.size(); ++k) {
            note(missing[k].first, missing[k].last, open);
        }
    }
    return -1;
}

} // namespace velorin
