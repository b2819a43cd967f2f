// BlockSink: the interface's destructor, the paragraph line made from its
// text for the sinks that keep Lines, and the defaults of the sinks that
// take whole blocks.
#include <velorin/BlockSink.h>

#include <memory>
#include <utility>

#include <corvane/String.h>
#include <corvane/StringBuffer.h>
#include <velorin/Heading.h>
#include <velorin/Line.h>

namespace velorin {

BlockSink::~BlockSink() = default;

// Wraps the text in a Heading and passes it to addBlock, so a sink that treats headings like other
// blocks need not override this.
void BlockSink::addHeading(const char* text, long length,
                           const corvane::base::String& documentClass, long line) {
    addBlock(std::unique_ptr<Block>(new Heading(text, length, documentClass)), line);
}

bool BlockSink::keepsLinesOf(int) const {
    return true;
}

bool BlockSink::takesHeadings() const {
    return true;
}

void BlockSink::startEntry(const char*, long) {}

void BlockSink::addEntryLine(const char*, long) {}

void BlockSink::endEntry() {}

// While this answers false, a list arrives whole through addBlock; a sink that answers true must
// override the three list calls below, whose empty defaults would drop its items.
bool BlockSink::takesListItems() const {
    return false;
}

void BlockSink::startList(const List&, long) {}

void BlockSink::addListItem(const ListItem&, long) {}

void BlockSink::endList() {}

bool BlockSink::takesPreformattedText() const {
    return false;
}

void BlockSink::startPreformatted(const Preformatted&, long) {}

void BlockSink::addPreformattedText(const char*, long) {}

void BlockSink::endPreformatted() {}

// Copies the lent text into a Line that the sink can keep; PrintingSink falls back on this for a
// paragraph it holds until complete.
void BlockSink::addParagraphText(const char* text, long length, long number) {
    corvane::base::StringBuffer copy;
    copy.append(text, length);
    std::unique_ptr<corvane::base::String> chars(copy.asString());
    std::unique_ptr<Line> line(new Line(chars.get()));
    // Released only once the Line exists and owns the string: if allocating the Line throws, chars
    // still frees it.
    chars.release();
    addParagraphLine(std::move(line), number);
}

} // namespace velorin
