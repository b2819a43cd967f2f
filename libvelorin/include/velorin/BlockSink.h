// BlockSink: what the page's block parser hands its results to.
//
// The parser (Page::parse) reads the lines and decides by the line rules
// which block each line belongs to and where each block ends; the sink
// decides what becomes of the blocks. The page appends them to itself; the
// converter's first pass keeps only the references, its second pass prints
// each block as soon as it is complete and deletes it (Conversion).
//
// The defaults are the page's own behaviour: the parser fills plain
// Paragraphs, every bibliography run writes "Page::parseReference\n" to
// standard error, and every entry becomes a new Reference (numbered and
// registered in Reference::keys by its constructor and append()), which is
// given its continuation lines and handed to add() once it is complete.
//
// Ownership: add() takes the block; newParagraph() and newReference() answer
// new blocks the caller owns. The lines given to the reference operations
// are borrowed for the call. An entry still open when the sink is destroyed
// (the input failed inside a run) is deleted with it.
// Throws: nothing of its own; add() lets an exception of a printing sink's
// writer through.
#ifndef VELORIN_BLOCKSINK_H
#define VELORIN_BLOCKSINK_H

namespace velorin {

class Block;
class Line;
class Paragraph;
class Reference;

class BlockSink {
public:
    BlockSink();
    BlockSink(const BlockSink&) = delete;
    BlockSink& operator=(const BlockSink&) = delete;
    virtual ~BlockSink();

    // A finished block, in document order; the sink owns it. Paragraphs come
    // here empty too: a sink drops or ignores an empty one.
    virtual void add(Block* block) = 0;
    // A new, empty paragraph for the parser to fill and then hand to add().
    virtual Paragraph* newParagraph();

    // A bibliography run starts; its first entry follows.
    virtual void startReferenceRun();
    // The first line of an entry; the entry before it, if any, has ended.
    virtual void startReference(const Line& line);
    // A line that continues the entry started last.
    virtual void continueReference(const Line& line);
    // The entry started last is complete.
    virtual void endReference();

protected:
    // The entry read from its first line; the caller deletes it.
    virtual Reference* newReference(const Line& line);

private:
    // The entry between startReference and endReference.
    Reference* entry;
};

} // namespace velorin

#endif
