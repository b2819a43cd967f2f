// BlockSink: the document's events, as the block parser meets them.
//
// The parser (BlockParser, behind Page::parse and the conversion's two
// passes) reads the lines and decides by the line rules which block each
// line belongs to and where each block ends; a sink decides what becomes of
// the blocks. The page appends them to itself (Page::parse); the
// converter's first pass keeps only the references, its second pass prints
// each block as soon as it is complete (Conversion).
//
// The events come in document order:
// - addBlock: a complete block that is neither a paragraph nor a
//   bibliography entry (title, list, numbered list, quotation marker, margin
//   note, verbatim or raw block).
// - addHeading: a heading line, as its text, to a sink that takes headings
//   (takesHeadings); unless the sink says otherwise it becomes a Heading
//   handed over by addBlock.
// - startParagraph, then addParagraphLine for each of its lines (at least
//   one), then endParagraph: a paragraph is handed over as it is read, so
//   that no sink has to hold a whole one.
// - addReference: a complete bibliography entry, as its lines: the first
//   (which starts with '[') and the lines that continue it. The sink makes
//   the Reference, or not: making one numbers and registers it for the run.
//   A sink that keeps no lines of entries (keepsLinesOf(Block::REFERENCE)
//   false) is told each entry as lent texts instead, with no Line made:
//   startEntry with its first line, addEntryLine with each line that
//   continues it, then endEntry once the entry is complete.
// - startList, addListItem for each of its items once complete, then
//   endList: a list or numbered list as it is read, to a sink that takes it
//   so (takesListItems) and need not hold it whole; any other sink gets the
//   complete list by addBlock.
// - startPreformatted, addPreformattedText for runs of its lines, then
//   endPreformatted: a verbatim or raw block as it is read, to a sink that
//   takes it so (takesPreformattedText) and need not hold it whole; any
//   other sink gets the complete block by addBlock.
//
// Ownership: addBlock and addParagraphLine hand the block or line over; the
// text of addParagraphText and the lines of addReference are borrowed for
// the call, as are the texts of addHeading, of the entry events and of
// addPreformattedText, and the item of addListItem; the block of
// startPreformatted is lent until endPreformatted, the list of startList
// until endList. When the input fails, the parser stops between events: a
// paragraph, a list, a verbatim block or an entry started and not ended is
// dropped by the sink with itself.
// Throws: nothing of its own but std::bad_alloc (addParagraphText); a printing sink lets its
// writer's exceptions through.
#ifndef VELORIN_BLOCKSINK_H
#define VELORIN_BLOCKSINK_H

#include <memory>

namespace corvane {
namespace adt {
template <class T> class ISequence;
} // namespace adt
namespace base {
class String;
} // namespace base
} // namespace corvane

namespace velorin {

class Block;
class Line;
class List;
class ListItem;
class Preformatted;

class BlockSink {
public:
    BlockSink() = default;
    BlockSink(const BlockSink&) = delete;
    BlockSink& operator=(const BlockSink&) = delete;
    virtual ~BlockSink();

    // line: the source line where the block starts, from 1 (a list's lines
    // follow each other from there, an item's after the item before).
    virtual void addBlock(std::unique_ptr<Block> block, long line) = 0;
    // A heading line of length bytes at text (no zero byte among them), lent
    // for the call; documentClass is the page's (as Heading takes them).
    // Makes the Heading for addBlock unless a sink that needs no block of
    // its own says otherwise.
    virtual void addHeading(const char* text, long length,
                            const corvane::base::String& documentClass, long line);

    virtual void startParagraph() = 0;
    // number: the line's own, from 1.
    virtual void addParagraphLine(std::unique_ptr<Line> line, long number) = 0;
    // The same line as its text of length bytes (no zero byte among them),
    // lent for the call: the parser's event. Makes a Line of it for
    // addParagraphLine unless a sink that needs no Line says otherwise.
    virtual void addParagraphText(const char* text, long length, long number);
    virtual void endParagraph() = 0;

    // The entry's lines in source order, its first line at rank 0; to a sink
    // that keeps the lines of entries.
    virtual void addReference(const corvane::adt::ISequence<Line>& entry) = 0;
    // The same entry to a sink that keeps no lines of entries: each text of
    // length bytes (no zero byte among them) is lent for the call. Each
    // does nothing unless the sink says otherwise.
    virtual void startEntry(const char* text, long length);
    virtual void addEntryLine(const char* text, long length);
    virtual void endEntry();

    // Whether the sink reads the lines of the blocks of type (Block::LIST,
    // ORDERED_LIST, MARGIN_NOTE, PREFORMATTED, REFERENCE): when not, the
    // parser makes no Line of them and hands such a block over without
    // them, an entry as lent texts. Asked once per block; the same
    // answer for a type throughout. Every type, unless a sink says otherwise.
    virtual bool keepsLinesOf(int type) const;
    // Whether the sink is handed the headings: when not, the parser makes
    // none and only notes each heading's depth for the run
    // (Heading::noteDepth). Asked once per parse. True unless a sink says
    // otherwise.
    virtual bool takesHeadings() const;

    // Whether the sink takes each list and numbered list an item at a time,
    // through the three calls below, instead of whole by addBlock. False
    // unless a sink says otherwise, which then overrides the three (they do
    // nothing here); asked once per list, and only of a sink that keeps the
    // list's lines.
    virtual bool takesListItems() const;
    // list: the list or numbered list, holding at most its first item, lent
    // until endList; line: its first line.
    virtual void startList(const List& list, long line);
    // The list's next item, complete; line: the item's first line.
    virtual void addListItem(const ListItem& item, long line);
    virtual void endList();

    // Whether the sink takes each verbatim or raw block as it is read,
    // through the three calls below, instead of whole by addBlock. False
    // unless a sink says otherwise, which then overrides the three (they do
    // nothing here); asked once per block.
    virtual bool takesPreformattedText() const;
    // block: made from the run's opening line, without lines; line: that
    // line's number.
    virtual void startPreformatted(const Preformatted& block, long line);
    // The block's next lines, in order: length bytes of one or more lines
    // joined by line feeds, without the line end of the last, no zero byte
    // among them (as Preformatted::printLines takes them). Lines that follow
    // each other in the input may come together.
    virtual void addPreformattedText(const char* lines, long length);
    virtual void endPreformatted();
};

} // namespace velorin

#endif
