// Reference: what an entry reads from its lines, its numbering, and the
// registry citations look keys up in.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <corvane.adt/IDictionary.h>
#include <corvane/NoSuchElementException.h>
#include <velorin/Line.h>
#include <velorin/Reference.h>
#include <velorin/RunState.h>

#include "FoundReferences.h"
#include "Rendering.h"

using corvane::adt::IEIterator;
using corvane::adt::IEntry;
using corvane::exceptions::NoSuchElementException;
using velorin::Reference;
using velorin::RunState;

namespace {

// The result has read its first line, which sets key and text; further lines go through
// appendLine(). The caller owns it, and how long it lives decides how long its key can be found.
std::unique_ptr<Reference> entry(const char* firstLine) {
    std::unique_ptr<Reference> reference(new Reference());
    reference->append(lineOf(firstLine));
    return reference;
}

struct EntryCase {
    const char* line;
    const char* key;
    const char* text;
};

// The key ends at the first closing bracket, so "[a]b] c" has the key "a" and keeps the second
// bracket in its text. The blank after the bracket belongs to the text, and without a closing
// bracket everything is key.
const EntryCase ENTRY_CASES[] = {
    {"[smith] Smith, J.", "smith", " Smith, J."},
    {"[smith]Smith", "smith", "Smith"},
    {"[k]", "k", ""},
    {"[] no key", "", " no key"},
    {"[no closing bracket", "no closing bracket", ""},
    {"[", "", ""},
    {"[a]b] c", "a", "b] c"},
};

TEST(References, TheFirstLineGivesKeyAndText) {
    for (const EntryCase& c : ENTRY_CASES) {
        const std::unique_ptr<Reference> reference = entry(c.line);
        EXPECT_STREQ(c.key, reference->getKey().getChars()) << c.line;
        EXPECT_STREQ(c.text, reference->getText()) << c.line;
    }
}

TEST(References, ContinuationLinesJoinWithOneSpace) {
    const std::unique_ptr<Reference> reference = entry("[k] first");
    // Blanks and tabs at the start of the line give way to the one joining space, but the two
    // blanks inside it stay. A carriage return does not count as a blank, so the third line keeps
    // its own.
    reference->appendLine(lineOf(" \t \tsecond  line"));
    reference->appendLine(lineOf("third"));
    reference->appendLine(lineOf("\r kept"));
    EXPECT_STREQ(" first second  line third \r kept", reference->getText());
}

TEST(References, OrdinalsCountTheReferencesCreated) {
    const std::unique_ptr<Reference> first(new Reference());
    const std::unique_ptr<Reference> second(new Reference());
    // Compared with each other and not with fixed numbers, because other tests in the same process
    // may have created references before.
    EXPECT_EQ(first->getOrdinal() + 1, second->getOrdinal());
    EXPECT_EQ(Reference::number, second->getOrdinal());
}

TEST(References, ALookupFindsTheEarliestLiveReferenceWithTheKey) {
    EXPECT_EQ(nullptr, Reference::find("dup"));
    std::unique_ptr<Reference> first = entry("[dup] first");
    const std::unique_ptr<Reference> second = entry("[dup] second");
    const std::unique_ptr<Reference> other = entry("[other] other");
    EXPECT_EQ(first.get(), Reference::find("dup"));
    EXPECT_EQ(other.get(), Reference::find("other"));
    EXPECT_EQ(nullptr, Reference::find("du"));
    // The first one has just been the answer for this key, so a remembered answer must go with it
    // and the next one in order take its place.
    first.reset();
    EXPECT_EQ(second.get(), Reference::find("dup"));
}

TEST(References, ADeletedReferenceIsNoLongerFound) {
    // The temporary is destroyed at the end of this statement, so the key is already gone when it
    // is looked up.
    entry("[gone] text");
    EXPECT_EQ(nullptr, Reference::find("gone"));
    // A citation of an unknown key is printed as it was written, brackets included.
    EXPECT_EQ("[gone]\n", html(lineOf("[gone]")));
}

// Citations go through Reference::keys: every reference is in it under its
// key, in creation order, and a miss throws as the dictionary does.
std::vector<Reference*> referencesUnder(const char* key) {
    IEIterator<Reference>* same = Reference::keys->findAll(key);
    std::vector<Reference*> found;
    while (same->hasNext()) {
        IEntry<Reference>* each = same->next();
        // The entry is deleted but not the value in it, which belongs to whoever created the
        // reference.
        found.push_back(each->getValue());
        delete each;
    }
    delete same;
    return found;
}

TEST(References, KeysHoldEveryReferenceUnderItsKeyInOrder) {
    const std::unique_ptr<Reference> first = entry("[same] first");
    std::unique_ptr<Reference> second = entry("[same] second");
    const std::unique_ptr<Reference> third = entry("[same] third");
    EXPECT_EQ((std::vector<Reference*>{first.get(), second.get(), third.get()}),
              referencesUnder("same"));
    second.reset(); // not the first entry under its key
    EXPECT_EQ((std::vector<Reference*>{first.get(), third.get()}), referencesUnder("same"));
    try {
        // find() hands out an entry; should the key be found against expectation, it is still
        // released before the failure is recorded.
        delete Reference::keys->find("absent");
        ADD_FAILURE() << "a missing key must throw";
    } catch (NoSuchElementException* missing) {
        delete missing;
    }
}

// The reset empties keys but leaves the references to their owner, whose
// later deletion of them must still be sound.
TEST(References, ResetEmptiesKeysWithoutDeletingReferences) {
    std::unique_ptr<Reference> kept = entry("[kept] text");
    RunState::reset();
    EXPECT_TRUE(Reference::keys->isEmpty());
    EXPECT_EQ(nullptr, Reference::find("kept"));
    EXPECT_STREQ("kept", kept->getKey().getChars());
    // Deletes a reference that the registry no longer holds, which must neither fail nor disturb
    // the emptied registry.
    kept.reset();
    EXPECT_TRUE(Reference::keys->isEmpty());
}

// find() keeps the registry's answers: after any mix of references made,
// deleted, re-keyed and a reset, it answers what the registry itself does,
// the earliest live reference under the key.
TEST(References, FindAnswersAsTheRegistryAfterEveryChange) {
    RunState::reset();
    const char* const keys[] = {"a", "b", "c", "d"};
    std::vector<std::unique_ptr<Reference>> alive;
    // A fixed seed, so that a round that fails will fail again in the next run.
    std::mt19937 random(3);
    for (int round = 0; round < 3000; ++round) {
        const char* key = keys[random() % 4];
        // Of six equal chances two create a reference, one deletes, one gives a new key, one
        // seldom resets (once in about 300 rounds) and one changes nothing. Creating more than
        // deleting keeps several references under each of the four keys.
        switch (random() % 6) {
        case 0:
        case 1:
            alive.push_back(entry((std::string("[") + key + "] x").c_str()));
            break;
        case 2:
            if (!alive.empty()) {
                alive.erase(alive.begin() + static_cast<long>(random() % alive.size()));
            }
            break;
        case 3:
            if (!alive.empty()) {
                // A second first line gives a living reference another key, so answers for both
                // the old and the new key may change. After a reset this can also hit a reference
                // that is no longer registered.
                alive[random() % alive.size()]->append(
                    lineOf((std::string("[") + key + "]").c_str()));
            }
            break;
        case 4:
            if (random() % 50 == 0) {
                RunState::reset();
            }
            break;
        default:
            break;
        }
        for (const char* asked : keys) {
            const std::vector<Reference*> under = referencesUnder(asked);
            const Reference* expected = under.empty() ? nullptr : under.front();
            ASSERT_EQ(expected, Reference::find(asked)) << "round " << round << " key " << asked;
            // The first question may have stored the answer, so the second checks what was stored.
            ASSERT_EQ(expected, Reference::find(asked)) << "asked again";
        }
    }
    // The references go first, then the registry is reset, so that the tests after this one find
    // neither keys nor counts from here.
    alive.clear();
    RunState::reset();
}

// Keys whose hashes crowd one place: those past the probes are not kept,
// and no key is ever answered by another's reference.
TEST(FoundReferences, CrowdedKeysAreAnsweredRightOrNotAtAll) {
    std::vector<std::unique_ptr<Reference>> made;
    velorin::FoundReferences found;
    // The caller supplies the hash, so any value does as long as all twenty keys share it.
    const std::uint64_t sameHash = 12345;
    for (int k = 0; k < 20; ++k) {
        made.push_back(entry(("[k" + std::to_string(k) + "] x").c_str()));
        found.remember(made.back()->getKeyChars(), sameHash, made.back().get());
    }
    int kept = 0;
    for (int k = 0; k < 20; ++k) {
        const Reference* answer =
            found.find(made[static_cast<std::size_t>(k)]->getKeyChars(), sameHash);
        // No answer is allowed, a wrong one is not: a miss just means that the registry has to be
        // asked.
        EXPECT_TRUE(answer == nullptr || answer == made[static_cast<std::size_t>(k)].get()) << k;
        kept += answer != nullptr ? 1 : 0;
    }
    EXPECT_GT(kept, 0);
    // Fails if every key was kept, which would mean that the limit on probes was not reached by
    // twenty keys.
    EXPECT_LT(kept, 20);
    // The same hash and a text that begins with a stored key: the whole key has to be compared,
    // not just the hash or the first characters.
    EXPECT_EQ(nullptr, found.find("k0x", sameHash));
    found.forget();
    EXPECT_EQ(nullptr, found.find(made[0]->getKeyChars(), sameHash));
    made.clear();
    RunState::reset();
}

} // namespace
