// FoundReferences: the answers of Reference::find that the run's own
// registry gave, kept for the next lookup of the same key.
//
// A citation asks the registry for its key; the registry's records (bucket,
// node, key, entry, value) lie apart in memory, so in a document of many
// entries each lookup meets a cache miss at each of them. The answers are
// kept here in one flat table of small slots, a slot to a key, each with a
// tag of the key's hash and the reference (whose own key decides): a
// lookup of a key found before touches one slot and the reference.
//
// The table forgets everything whenever the registry changes (forget(): one
// step, the slots of an older generation count as empty), so it never
// answers other than the registry would. It keeps only what a short probe
// reaches: keys whose hashes crowd one place (chosen to, perhaps) are asked
// of the registry each time, as without the table, and cost no more than
// that. The table doubles once three quarters of it are used; it holds no
// more than the registry's distinct keys that were asked for.
//
// Ownership: borrows the references it answers. Throws std::bad_alloc from
// remember(); nothing else.
#ifndef VELORIN_SRC_FOUNDREFERENCES_H
#define VELORIN_SRC_FOUNDREFERENCES_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velorin {

class Reference;

class FoundReferences {
public:
    // The hash by which key is kept.
    static std::uint64_t hashOf(const char* key);

    // The reference kept for key (with hash), or null when none is.
    const Reference* find(const char* key, std::uint64_t hash) const;
    // Keeps reference (not null) as the registry's answer for key.
    void remember(const char* key, std::uint64_t hash, const Reference* reference);
    // Drops every answer: the registry has changed.
    void forget();

private:
    struct Slot {
        const Reference* reference;
        std::uint32_t tag;
        std::uint32_t generation;
    };
    // How many slots a lookup looks at, from the key's own on.
    static constexpr std::size_t PROBES = 8;

    std::size_t placeOf(std::uint64_t hash, std::size_t probe) const;
    void grow();

    std::vector<Slot> slots;
    std::size_t used = 0;
    // The generation of the slots that count; 0 marks a slot never used.
    std::uint32_t generation = 1;
};

} // namespace velorin

#endif
