// BlockSink: the page's own handling of paragraphs and bibliography entries.
#include <velorin/BlockSink.h>

#include <memory>

#include <corvane.io/IO.h>
#include <velorin/Line.h>
#include <velorin/Paragraph.h>
#include <velorin/Reference.h>

using corvane::io::IO;

namespace velorin {

// Builds one bibliography entry at a time: startReference() opens it, continueReference() needs it
// open, and endReference() passes it to add().
BlockSink::BlockSink() : entry(nullptr) {}

BlockSink::~BlockSink() {
    delete entry;
}

Paragraph* BlockSink::newParagraph() {
    return new Paragraph();
}

void BlockSink::startReferenceRun() {
    IO::err()->print("Page::parseReference\n");
}

void BlockSink::startReference(const Line& line) {
    delete entry;
    // Cleared first, so that a throw from newReference() leaves no deleted pointer for the
    // destructor.
    entry = nullptr;
    entry = newReference(line);
}

void BlockSink::continueReference(const Line& line) {
    entry->appendLine(line);
}

void BlockSink::endReference() {
    Block* complete = entry;
    // Cleared before add() takes ownership, so that the destructor cannot delete the entry again.
    entry = nullptr;
    add(complete);
}

Reference* BlockSink::newReference(const Line& line) {
    std::unique_ptr<Reference> reference(new Reference());
    reference->append(line);
    return reference.release();
}

} // namespace velorin
