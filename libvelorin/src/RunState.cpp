// RunState: puts the model's run-wide counters back to their start values.
#include <velorin/RunState.h>

#include <corvane.adt/IDictionary.h>
#include <velorin/Heading.h>
#include <velorin/Reference.h>

using corvane::adt::IEIterator;

namespace velorin {

namespace {

// Takes every entry out of Reference::keys without deleting a reference.
// A destroyed page has already taken its references' entries out; entries of
// references still alive (a page kept across documents) would otherwise let
// the next document cite them.
void emptyKeys() {
    IEIterator<Reference>* all = Reference::keys->entries();
    while (all->hasNext()) {
        Reference::keys->remove(all->next());
    }
    delete all;
    Reference::registryChanged();
}

} // namespace

void RunState::reset() {
    Heading::min = Heading::NO_HEADING_YET;
    Reference::number = 0;
    Reference::printed = 0;
    Reference::tableOpen = false;
    Reference::longestKey = 0;
    Reference::externalBibliography = false;
    emptyKeys();
}

} // namespace velorin
