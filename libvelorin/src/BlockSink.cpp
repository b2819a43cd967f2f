// BlockSink: the interface's destructor, and the paragraph line made from
// its text for the sinks that keep Lines.
#include <velorin/BlockSink.h>

#include <memory>
#include <utility>

#include <corvane/String.h>
#include <corvane/StringBuffer.h>
#include <velorin/Line.h>

namespace velorin {

BlockSink::~BlockSink() = default;

bool BlockSink::keepsLinesOf(int) const {
    return true;
}

bool BlockSink::takesHeadings() const {
    return true;
}

void BlockSink::startEntry(const char*, long) {}

void BlockSink::addEntryLine(const char*, long) {}

void BlockSink::endEntry() {}

void BlockSink::addParagraphText(const char* text, long length, long number) {
    corvane::base::StringBuffer copy;
    copy.append(text, length);
    std::unique_ptr<corvane::base::String> chars(copy.asString());
    std::unique_ptr<Line> line(new Line(chars.get()));
    chars.release();
    addParagraphLine(std::move(line), number);
}

} // namespace velorin
