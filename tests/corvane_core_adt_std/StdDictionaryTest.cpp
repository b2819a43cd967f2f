// Tests of the core dictionaries (insertion order and sorted) and their
// entry iterators.
#include <corvane.core.adt.std/StdDictionary.h>
#include <corvane.core.adt.std/StdSortedDictionary.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <corvane.core.adt.std/StdADTFactory.h>
#include <corvane.core.adt.std/StdKey.h>
#include <corvane.core/CharString.h>

#include "CoreTestObjects.h"

using corvane::core::adt::IDictionary;
using corvane::core::adt::IEIterator;
using corvane::core::adt::IEntry;
using corvane::core::adt::IIterator;
using corvane::core::adt::IKey;
using corvane::core::adt::std::StdADTFactory_createDictionary;
using corvane::core::adt::std::StdADTFactory_createKey;
using corvane::core::adt::std::StdADTFactory_createSortedDictionary;
using corvane::core::adt::std::StdADTFactory_createValue_IObject;
using corvane::core::base::CRuntime_GetAllocationCount;
using corvane::core::base::free_CharString;
using corvane::core::base::new_CharString;

namespace {

// A dictionary under test with keys made and released on the fly.
class StdDictionaryTest : public BalancedTest {
protected:
    void TearDown() override {
        if (dictionary) {
            dictionary->free(dictionary);
        }
        BalancedTest::TearDown();
    }

    // Only the pointer is replaced. A dictionary already held is not released here, so loops must
    // release the old one before calling this again.
    void use(IDictionary* created) { dictionary = created; }

    // The result is stored before the key is released and returned afterwards. It may therefore be
    // an entry, an iterator or a number, but nothing that points into the temporary key.
    template <typename Operation> auto withKey(const char* text, Operation operation) {
        IKey* key = StdADTFactory_createKey(text);
        auto result = operation(key);
        key->free(key);
        return result;
    }

    // The element stays with the caller and has to live as long as the entry refers to it.
    const IEntry* insertRef(const char* key, void* element) {
        return withKey(key, [&](IKey* k) { return dictionary->insertRef(dictionary, k, element); });
    }
    const IEntry* find(const char* key) {
        return withKey(key, [&](IKey* k) { return dictionary->find(dictionary, k); });
    }
    const IEntry* startsWith(const char* key) {
        return withKey(key, [&](IKey* k) { return dictionary->startsWith(dictionary, k); });
    }

    // Copies the text into a string, so the result stays valid after the entry is removed.
    static ::std::string keyOf(const IEntry* entry) {
        const IKey* key = entry->getKey(entry);
        return key->getChars(key);
    }

    // Drains an entry iterator, releases it and answers the entries it visited.
    static ::std::vector<const IEntry*> drain(IEIterator* iterator) {
        ::std::vector<const IEntry*> visited;
        while (iterator->hasNext(iterator)) {
            visited.push_back(iterator->next(iterator));
        }
        // Reading past the end must answer null rather than fail or start over. This is checked
        // for each iterator drained here, including empty ones.
        EXPECT_EQ(nullptr, iterator->next(iterator));
        iterator->free(iterator);
        return visited;
    }

    ::std::vector<::std::string> keysInOrder() {
        ::std::vector<::std::string> keys;
        // The entries still belong to the dictionary. Only the iterator has been released by the
        // time this loop runs.
        for (const IEntry* entry : drain(dictionary->entries(dictionary))) {
            keys.push_back(keyOf(entry));
        }
        return keys;
    }

    IDictionary* dictionary = nullptr;
};

using ::std::string;
using ::std::vector;

// One insertion member of the record, used with the same element kinds so
// that the order tests can run over every member.
enum class Member { Insert, InsertRef, InsertObject, InsertObjectRef, InsertValue };

// Runs two variants times five members, ten dictionaries in all, each filled with the same three
// keys.
TEST_F(StdDictionaryTest, OrderFollowsTheVariantWhicheverInsertMemberIsUsed) {
    struct Variant {
        IDictionary* (*create)();
        vector<string> expected;
        vector<int> expectedIds; // which insertion produced each entry, in order
    };
    // The keys b, a, b get the ids 0, 1, 2. Insertion order gives 0, 1, 2, while sorting moves a
    // to the front and gives 1, 0, 2. Id 0 before id 2 shows that equal keys keep their insertion
    // order in the sorted variant.
    const Variant variants[] = {
        {StdADTFactory_createDictionary, {"b", "a", "b"}, {0, 1, 2}},
        {StdADTFactory_createSortedDictionary, {"a", "b", "b"}, {1, 0, 2}},
    };
    const Member members[] = {Member::Insert, Member::InsertRef, Member::InsertObject,
                              Member::InsertObjectRef, Member::InsertValue};
    const char* keys[] = {"b", "a", "b"};
    for (const Variant& variant : variants) {
        for (Member member : members) {
            use(variant.create());
            int releases = 0;
            // Collects the probes passed through the two Ref members, which the dictionary does
            // not own and the test must release.
            vector<ProbeObject*> borrowed;
            for (int id = 0; id < 3; ++id) {
                ProbeObject* probe = new_ProbeObject(&releases, id);
                withKey(keys[id], [&](IKey* k) {
                    switch (member) {
                    case Member::Insert: // a core object is runtime memory too
                        return dictionary->insert(dictionary, k, probe);
                    case Member::InsertRef:
                        borrowed.push_back(probe);
                        return dictionary->insertRef(dictionary, k, probe);
                    case Member::InsertObject:
                        return dictionary->insertObject(dictionary, k, probe);
                    case Member::InsertObjectRef:
                        borrowed.push_back(probe);
                        return dictionary->insertObjectRef(dictionary, k, probe);
                    case Member::InsertValue:
                        return dictionary->insertValue(dictionary, k,
                                                       StdADTFactory_createValue_IObject(probe));
                    }
                    // The cast is needed because all returns of the lambda must deduce the same
                    // type, and a bare nullptr would not match the entry pointers above.
                    return static_cast<const IEntry*>(nullptr);
                });
            }
            EXPECT_EQ(variant.expected, keysInOrder());
            vector<int> ids;
            IIterator* values = dictionary->values(dictionary);
            while (values->hasNext(values)) {
                // The cast holds because each element is a probe. For InsertValue this also
                // requires the iterator to hand out the boxed object, not the box.
                ids.push_back(static_cast<const ProbeObject*>(values->next(values))->id);
            }
            values->free(values);
            EXPECT_EQ(variant.expectedIds, ids) << "member " << static_cast<int>(member);
            // Releasing answers null, so the assignment also clears the member and TearDown will
            // not release it again.
            dictionary = static_cast<IDictionary*>(dictionary->free(dictionary));
            // Borrowed probes go only after the dictionary that refers to them. For the three
            // owning members the list is empty and nothing happens.
            for (ProbeObject* probe : borrowed) {
                free_ProbeObject(probe);
            }
        }
    }
}

TEST_F(StdDictionaryTest, SortedOrderIsByteOrder) {
    use(StdADTFactory_createSortedDictionary());
    char element[] = "e";
    // Upper case B (0x42) sorts before a (0x61), the empty key before everything, and a before its
    // extension ab. The byte 0xc3 must come last, so bytes have to compare as unsigned: as a
    // signed char it would be -61 and sort before B.
    for (const char* key : {"ab", "a", "B", "", "b", "\xc3"}) {
        insertRef(key, element);
    }
    EXPECT_EQ((vector<string>{"", "B", "a", "ab", "b", "\xc3"}), keysInOrder());
}

TEST_F(StdDictionaryTest, LookupsAnswerTheFirstMatchInOrder) {
    use(StdADTFactory_createDictionary());
    // Distinct arrays let the value check tell the two entries with key b apart.
    char first[] = "1", second[] = "2", third[] = "3";
    const IEntry* b1 = insertRef("b", first);
    const IEntry* a = insertRef("abc", second);
    const IEntry* b2 = insertRef("b", third);

    EXPECT_EQ(b1, find("b"));
    EXPECT_EQ(first, b1->getValue(b1));
    EXPECT_EQ(a, find("abc"));
    EXPECT_EQ(nullptr, find("ab"));
    // Both duplicates come back in insertion order. The iterator is drained after withKey has
    // released the search key, so it must not depend on that key.
    EXPECT_EQ((vector<const IEntry*>{b1, b2}),
              drain(withKey("b", [&](IKey* k) { return dictionary->findAll(dictionary, k); })));
    // A key without entries still yields a real iterator that is simply empty, since drain calls
    // through it without a null check.
    EXPECT_TRUE(
        drain(withKey("z", [&](IKey* k) { return dictionary->findAll(dictionary, k); })).empty());

    // The argument is the prefix and the stored key the longer text: ab finds abc, although an
    // exact find of ab fails. In the other direction abcd finds nothing, because it is longer than
    // abc.
    EXPECT_EQ(a, startsWith("ab"));
    EXPECT_EQ(b1, startsWith("")) << "the empty key is a prefix of the first entry";
    EXPECT_EQ(nullptr, startsWith("abcd"));
    EXPECT_EQ(1, withKey("abc", [&](IKey* k) { return dictionary->containsKey(dictionary, k); }));
    EXPECT_EQ(0, withKey("ab", [&](IKey* k) { return dictionary->containsKey(dictionary, k); }));
    EXPECT_EQ(1,
              withKey("a", [&](IKey* k) { return dictionary->containsKeyPrefix(dictionary, k); }));
    EXPECT_EQ(
        0, withKey("abcd", [&](IKey* k) { return dictionary->containsKeyPrefix(dictionary, k); }));
    // Duplicates count separately, so the keys b, abc, b make three entries.
    EXPECT_EQ(3, dictionary->size(dictionary));
    EXPECT_EQ(0, dictionary->isEmpty(dictionary));
}

TEST_F(StdDictionaryTest, EmptyDictionaryAnswersNothing) {
    use(StdADTFactory_createDictionary());
    EXPECT_EQ(0, dictionary->size(dictionary));
    EXPECT_EQ(1, dictionary->isEmpty(dictionary));
    EXPECT_EQ(nullptr, find("a"));
    // The empty prefix matches any key, but with no entries there is nothing to answer.
    EXPECT_EQ(nullptr, startsWith(""));
    EXPECT_TRUE(drain(dictionary->entries(dictionary)).empty());
    // Even an empty dictionary hands out an iterator object, which the caller has to release.
    IIterator* values = dictionary->values(dictionary);
    EXPECT_EQ(0, values->hasNext(values));
    EXPECT_EQ(nullptr, values->next(values));
    values->free(values);
}

TEST_F(StdDictionaryTest, RemoveHandsBackTheElementAndRefusesForeignEntries) {
    use(StdADTFactory_createDictionary());
    IDictionary* other = StdADTFactory_createDictionary();
    char* owned = new_CharString("owned");
    char borrowed[] = "borrowed";
    // This entry and the next share the key k but differ in ownership, so the removals below must
    // go by entry and not by key.
    const IEntry* ownedEntry =
        withKey("k", [&](IKey* k) { return dictionary->insert(dictionary, k, owned); });
    insertRef("k", borrowed);
    // The foreign entry has the same key and the same element as the second entry of the
    // dictionary under test. Only its identity can tell them apart.
    const IEntry* foreign =
        withKey("k", [&](IKey* k) { return other->insertRef(other, k, borrowed); });

    // Refusal means a null answer and an unchanged size of 2, even though an entry with an equal
    // key and element is present.
    EXPECT_EQ(nullptr, dictionary->remove(dictionary, foreign));
    EXPECT_EQ(2, dictionary->size(dictionary));

    ::std::int64_t before = CRuntime_GetAllocationCount();
    // The element's ownership returns to the test here, which is why it is released by hand at the
    // end.
    EXPECT_EQ(owned, dictionary->remove(dictionary, ownedEntry));
    EXPECT_STREQ("owned", owned) << "remove must not release the element";
    EXPECT_LT(CRuntime_GetAllocationCount(), before) << "the entry, its key and box are released";
    EXPECT_EQ(1, dictionary->size(dictionary));
    // The entry is already gone, so its pointer can serve only as an address to look up. The
    // remaining entry with key k must not be removed in its place.
    EXPECT_EQ(nullptr, dictionary->remove(dictionary, ownedEntry)) << "already removed";

    // With the first duplicate removed, a lookup must now reach the second one, so any key index
    // has to be updated by the removal.
    const IEntry* rest = find("k");
    ASSERT_NE(nullptr, rest);
    EXPECT_EQ(borrowed, rest->getValue(rest));
    EXPECT_EQ(borrowed, dictionary->remove(dictionary, rest));
    EXPECT_EQ(1, dictionary->isEmpty(dictionary));

    other->free(other);
    free_CharString(owned); // the dictionary's free later must not have released it
}

TEST_F(StdDictionaryTest, FreeReleasesOwnedElementsOnly) {
    for (IDictionary* (*create)() :
         {StdADTFactory_createDictionary, StdADTFactory_createSortedDictionary}) {
        char borrowed[] = "borrowed";
        int ownedReleases = 0;
        int borrowedReleases = 0;
        // Created before the count is taken, so its memory is part of the baseline. It is released
        // only after the counts have been compared.
        ProbeObject* borrowedProbe = new_ProbeObject(&borrowedReleases);
        ::std::int64_t before = CRuntime_GetAllocationCount();
        IDictionary* subject = create();
        // No pointer to the new text is kept. If the dictionary failed to release it, the count
        // below would stay above the baseline.
        withKey("runtime",
                [&](IKey* k) { return subject->insert(subject, k, new_CharString("x")); });
        withKey("ref", [&](IKey* k) { return subject->insertRef(subject, k, borrowed); });
        withKey("object", [&](IKey* k) {
            return subject->insertObject(subject, k, new_ProbeObject(&ownedReleases));
        });
        withKey("objectRef",
                [&](IKey* k) { return subject->insertObjectRef(subject, k, borrowedProbe); });
        EXPECT_EQ(nullptr, subject->free(subject));
        // An equal count shows that the entries, keys, boxes and both owned elements are gone
        // together with the dictionary itself.
        EXPECT_EQ(before, CRuntime_GetAllocationCount());
        EXPECT_STREQ("borrowed", borrowed);
        // The counter must be exactly 1: zero would mean a leaked object, two a double release.
        EXPECT_EQ(1, ownedReleases);
        EXPECT_EQ(0, borrowedReleases);
        free_ProbeObject(borrowedProbe);
    }
}

TEST_F(StdDictionaryTest, StoredKeyOutlivesTheCallersKey) {
    use(StdADTFactory_createDictionary());
    char element[] = "e";
    char* text = new_CharString("key");
    IKey* key = StdADTFactory_createKey(text);
    const IEntry* entry = dictionary->insertRef(dictionary, key, element);
    // Both the key and the text it was made from are released before the entry is read, so the
    // stored key cannot refer to either of them.
    key->free(key);
    free_CharString(text);
    EXPECT_EQ("key", keyOf(entry));
    // The search key is a new object made from a different string, so the match has to be by text
    // and not by pointer.
    EXPECT_EQ(entry, find("key"));
}

TEST_F(StdDictionaryTest, EntryIteratorResetsAndOutlivesLaterInsertions) {
    use(StdADTFactory_createDictionary());
    char element[] = "e";
    const IEntry* first = insertRef("a", element);
    const IEntry* second = insertRef("b", element);
    IEIterator* entries = dictionary->entries(dictionary);
    // Inserted after the iterator was created but before its first step, so the iterator must
    // already have fixed its entries as a and b.
    insertRef("c", element);
    EXPECT_EQ(first, entries->next(entries));
    EXPECT_EQ(second, entries->next(entries));
    EXPECT_EQ(0, entries->hasNext(entries)) << "a snapshot does not see later entries";
    // Resetting goes back to the first entry even though the iterator had been exhausted.
    entries->reset(entries);
    EXPECT_EQ(1, entries->hasNext(entries));
    EXPECT_EQ(first, entries->next(entries));
    EXPECT_EQ(nullptr, entries->free(entries));
    EXPECT_EQ(3, dictionary->size(dictionary)) << "releasing an iterator leaves the dictionary";
}

// find, containsKey and findAll must answer what a walk of the entries in
// dictionary order answers, after any mix of insertions and removals: many
// equal keys, removals of first, middle and last duplicates, and enough
// entries to make the key index grow several times.
TEST_F(StdDictionaryTest, KeyLookupsAgreeWithAWalkOfTheEntries) {
    for (IDictionary* (*create)() :
         {StdADTFactory_createDictionary, StdADTFactory_createSortedDictionary}) {
        use(create());
        char element[] = "e";
        // The step 7 and 37 share no factor, so the keys run 0, 7, 14, 21, 28, 35, 5 and so on
        // through all 37 before repeating. With 600 insertions each key is used 16 or 17 times,
        // which gives the many duplicates this test needs.
        const int KEYS = 37;
        auto keyName = [](int n) { return "k" + ::std::to_string(n); };
        vector<const IEntry*> inserted;
        for (int i = 0; i < 600; ++i) {
            inserted.push_back(insertRef(keyName((i * 7) % KEYS).c_str(), element));
            // Every fifth insertion is followed by a removal, 120 in all, leaving 480 entries. The
            // position cycles: i = 4 removes the middle (index 2 of 5), i = 9 the oldest, i = 14
            // the newest.
            if (i % 5 == 4) {
                // Alternately the oldest, a middle and the newest live entry.
                const size_t victim = (i % 3 == 0)   ? 0
                                      : (i % 3 == 1) ? inserted.size() / 2
                                                     : inserted.size() - 1;
                EXPECT_EQ(element, dictionary->remove(dictionary, inserted[victim]));
                // The pointer leaves the list together with its entry, so no released entry is
                // picked as a later victim.
                inserted.erase(inserted.begin() + static_cast<long>(victim));
            }
        }
        // The walk serves as the reference for the lookups. Only its size is compared with the
        // inserted list, because the sorted variant visits entries in another order.
        const vector<const IEntry*> walk = drain(dictionary->entries(dictionary));
        ASSERT_EQ(inserted.size(), walk.size());
        // The insertions use numbers 0 to 36 only, so k37 checks the answers for an absent key:
        // null, 0 and an empty iterator.
        for (int n = 0; n <= KEYS; ++n) { // n == KEYS names no entry
            const string key = keyName(n);
            vector<const IEntry*> expected;
            for (const IEntry* entry : walk) {
                if (keyOf(entry) == key) {
                    expected.push_back(entry);
                }
            }
            // The first match in the walk is the expected answer, so with duplicates find must
            // give the earliest in dictionary order, also after removals.
            EXPECT_EQ(expected.empty() ? nullptr : expected.front(), find(key.c_str())) << key;
            EXPECT_EQ(expected.empty() ? 0 : 1,
                      withKey(key.c_str(),
                              [&](IKey* k) { return dictionary->containsKey(dictionary, k); }))
                << key;
            EXPECT_EQ(expected,
                      drain(withKey(key.c_str(),
                                    [&](IKey* k) { return dictionary->findAll(dictionary, k); })))
                << key;
        }
        // Takes out the rest newest first, so the lookup structures must also shrink correctly
        // down to nothing.
        while (!inserted.empty()) {
            dictionary->remove(dictionary, inserted.back());
            inserted.pop_back();
        }
        EXPECT_EQ(nullptr, find(keyName(0).c_str())) << "an emptied dictionary finds nothing";
        // Released and cleared by hand because the next round stores a new dictionary in the
        // member, and after the last round TearDown must find it null.
        dictionary->free(dictionary);
        dictionary = nullptr;
    }
}

} // namespace
