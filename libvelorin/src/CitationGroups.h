// CitationGroups: which brackets of a line cite entries of the document.
//
// Where a machine of Line may open a citation at a bracket, the group is the
// text from it to the bracket that closes it: the first ']' after it (in
// LaTeX, the first '[' or ']') whose previous character is not whitespace,
// on the same source line (a group never holds a line feed). Its keys are
// the group's text split at every ',', each without the spaces and tabs at
// its ends. The group is a citation when every key is non-empty, holds no
// space or tab and names an entry (Reference::find), or, with any key, when
// every key is non-empty and holds no space or tab (LaTeX that loads a
// bibliography of its own). Otherwise the bracket is an ordinary character.
//
// A conversion asks for the brackets in the order of the text, each bracket
// once. Both answers cost time linear in the length of the text over a whole
// conversion, however the groups nest: the closing bracket found for one
// bracket is the answer for every bracket before it, and the groups that
// share a closing bracket share the keys after their first comma, which are
// judged once for all of them (where the last key that cannot be one
// starts). A lookup is made only for a key no longer than the longest key
// of an entry (Reference::longestKey).
//
// Ownership: the text and the notes are borrowed. Throws std::bad_alloc, and
// what the notes throw.
#ifndef VELORIN_SRC_CITATIONGROUPS_H
#define VELORIN_SRC_CITATIONGROUPS_H

#include <string>
#include <vector>

namespace velorin {

class CitationNotes;
class Reference;

class CitationGroups {
public:
    // For a text of length characters. latex: either bracket closes a group;
    // anyKey: a key need name no entry; notes (may be null) are told of the
    // groups that are no citation although none of their keys is empty or
    // holds a blank.
    CitationGroups(const char* text, long length, bool latex, bool anyKey, CitationNotes* notes);

    // Whether the group of the bracket at open, where a citation may open,
    // is a citation: answers the position of its closing bracket, or -1 when
    // the bracket is an ordinary character (having told the notes, once per
    // key that names no entry). Brackets are asked for in increasing order.
    long citationAt(long open);

    // After citationAt answered a citation of entries: the entry its first
    // key names (borrowed), so that it need not be looked up again.
    const Reference* firstEntry() const { return lastEntry; }

    // Calls each(key, length) for each key of the citation from open to
    // close, in order.
    template <typename Each> void forEachKey(long open, long close, Each each) const {
        for (long start = open + 1;;) {
            const Segment key = segmentFrom(start, close);
            each(text + key.first, key.last - key.first + 1);
            if (key.end == close) {
                return;
            }
            start = key.end + 1;
        }
    }

private:
    // A key's place in the group: from start to end (a comma or the closing
    // bracket, not included), its text without the blanks at its ends from
    // first to last (first -1 when it has none), and the last blank before
    // last (start - 1 when none).
    struct Segment {
        long start;
        long end;
        long first;
        long last;
        long blankBeforeLast;

        bool isEmpty() const { return first < 0; }
        // Not empty and no blank inside.
        bool canBeKey() const { return first >= 0 && blankBeforeLast < first; }
    };
    // A key that names no entry, for the notes.
    struct Missing {
        long comma;
        long first;
        long last;
    };

    bool closesAt(long position) const;
    long closingAfter(long open);
    // The first position from at on where a closing bracket may stand or a
    // line feed does, or length.
    long nextStop(long at);
    void judgeKeysAfterCommas(long open, long close);
    Segment segmentFrom(long start, long close) const;
    bool namesEntry(long first, long last);
    void note(long first, long last, long open) const;

    const char* const text;
    const long length;
    const bool latex;
    const bool anyKey;
    CitationNotes* const notes;

    // The search for a closing bracket last made: every bracket before
    // searchEnd has closing (-1: none).
    long searchEnd = 0;
    long closing = -1;
    // The first line feed at or after the last search's start (HTML), or
    // length; -1 before the first search.
    long nextFeed = -1;
    // For the groups that end at closing: the comma that starts the last key
    // that is empty or holds a blank, and the one that starts the last key
    // that names no entry after it (-1 for none); with notes, each key after
    // the last that cannot be one that names no entry, in order, and the
    // first of them that a later bracket may reach.
    long lastUnfitComma = -1;
    long lastMissingComma = -1;
    std::vector<Missing> missing;
    std::size_t firstMissing = 0;
    // The key of the group that holds the bracket asked for last.
    Segment current = {0, 0, -1, -1, -1};
    // The entry that the key looked up last names (null: none).
    const Reference* lastEntry = nullptr;
};

} // namespace velorin

#endif
