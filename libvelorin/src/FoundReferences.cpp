// FoundReferences: the flat table of the registry's answers.
#include "FoundReferences.h"

#include <cstring>
#include <functional>
#include <string_view>

#include <velorin/Reference.h>

namespace velorin {

namespace {

const std::size_t FIRST_SLOTS = 1024;

std::uint32_t tagOf(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> 32);
}

} // namespace

std::uint64_t FoundReferences::hashOf(const char* key) {
    return static_cast<std::uint64_t>(std::hash<std::string_view>()(std::string_view(key)));
}

std::size_t FoundReferences::placeOf(std::uint64_t hash, std::size_t probe) const {
    return (static_cast<std::size_t>(hash) + probe) & (slots.size() - 1);
}

const Reference* FoundReferences::find(const char* key, std::uint64_t hash) const {
    if (slots.empty()) {
        return nullptr;
    }
    for (std::size_t probe = 0; probe < PROBES; ++probe) {
        const Slot& slot = slots[placeOf(hash, probe)];
        if (slot.generation != generation) {
            return nullptr;
        }
        if (slot.tag == tagOf(hash) && std::strcmp(slot.reference->getKeyChars(), key) == 0) {
            return slot.reference;
        }
    }
    return nullptr;
}

void FoundReferences::remember(const char* key, std::uint64_t hash, const Reference* reference) {
    if (4 * (used + 1) > 3 * slots.size()) {
        grow();
    }
    for (std::size_t probe = 0; probe < PROBES; ++probe) {
        Slot& slot = slots[placeOf(hash, probe)];
        if (slot.generation != generation) {
            slot = Slot{reference, tagOf(hash), generation};
            ++used;
            return;
        }
        if (slot.tag == tagOf(hash) && std::strcmp(slot.reference->getKeyChars(), key) == 0) {
            return;
        }
    }
}

void FoundReferences::forget() {
    used = 0;
    if (++generation == 0) {
        // Every generation number has been used: the slots start over.
        for (Slot& slot : slots) {
            slot.generation = 0;
        }
        generation = 1;
    }
}

// The answers kept so far are dropped rather than moved: the table is only a
// shortcut, and each is asked of the registry again once.
void FoundReferences::grow() {
    std::vector<Slot> larger(slots.empty() ? FIRST_SLOTS : 2 * slots.size(), Slot{nullptr, 0, 0});
    slots.swap(larger);
    used = 0;
    generation = 1;
}

} // namespace velorin
