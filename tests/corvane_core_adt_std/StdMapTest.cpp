// Tests of the core sorted map.
#include <corvane.core.adt.std/StdMap.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <corvane.core.adt.std/StdADTFactory.h>
#include <corvane.core/CharString.h>

#include "CoreTestObjects.h"

using corvane::core::adt::IIterator;
using corvane::core::adt::IKey;
using corvane::core::adt::std::IMap;
using corvane::core::adt::std::StdADTFactory_createKey;
using corvane::core::adt::std::StdADTFactory_createMap;
using corvane::core::base::free_CharString;
using corvane::core::base::new_CharString;

namespace {

class StdMapTest : public BalancedTest {
protected:
    // The map is created after the base is set up and freed before the base is torn down, so its
    // whole life lies inside the base's.
    void SetUp() override {
        BalancedTest::SetUp();
        map = StdADTFactory_createMap();
    }
    void TearDown() override {
        map->free(map);
        BalancedTest::TearDown();
    }

    // Runs one operation with a temporary key and frees the key before answering. The operation
    // must return a value, and neither that value nor the map may depend on this key afterwards.
    template <typename Operation> auto withKey(const char* text, Operation operation) {
        IKey* key = StdADTFactory_createKey(text);
        auto result = operation(key);
        key->free(key);
        return result;
    }

    // Stores a borrowed element and answers the one previously under the key, or null if there was
    // none.
    void* putRef(const char* key, void* element) {
        return withKey(key, [&](IKey* k) { return map->putRef(map, k, element); });
    }
    const void* get(const char* key) {
        return withKey(key, [&](IKey* k) { return map->get(map, k); });
    }
    void* remove(const char* key) {
        return withKey(key, [&](IKey* k) { return map->remove(map, k); });
    }

    // Takes over the iterator and frees it after the walk, so callers pass a fresh one and must
    // not use it again.
    static ::std::vector<const void*> drain(IIterator* iterator) {
        ::std::vector<const void*> items;
        while (iterator->hasNext(iterator)) {
            items.push_back(iterator->next(iterator));
        }
        iterator->free(iterator);
        return items;
    }

    ::std::vector<::std::string> keys() {
        ::std::vector<::std::string> texts;
        // The iterator is already freed when the texts are read, so the keys it yielded have to
        // live on in the map.
        for (const void* item : drain(map->keys(map))) {
            const IKey* key = static_cast<const IKey*>(item);
            texts.push_back(key->getChars(key));
        }
        return texts;
    }

    IMap* map = nullptr;
};

// The keys go in as y, x, z and come out sorted. A second put under y swaps its element and leaves
// the size at 3, and the values follow the order of the keys: x, y2, z.
TEST_F(StdMapTest, KeepsKeysUniqueAndInByteOrder) {
    char x[] = "x", y[] = "y", z[] = "z", y2[] = "y2";
    EXPECT_EQ(nullptr, putRef("y", y));
    EXPECT_EQ(nullptr, putRef("x", x));
    EXPECT_EQ(nullptr, putRef("z", z));
    EXPECT_EQ((::std::vector<::std::string>{"x", "y", "z"}), keys());
    EXPECT_EQ(y, putRef("y", y2)) << "replacement answers the previous element";
    EXPECT_EQ(3, map->size(map));
    EXPECT_EQ((::std::vector<const void*>{x, y2, z}), drain(map->values(map)));

    // All five share one element, since just their order matters. The empty key sorts first, "B"
    // (0x42) before "a" (0x61), "a" before its extension "ab", and "\xc3" after "z" because bytes
    // compare as unsigned.
    for (const char* key : {"B", "a", "ab", "", "\xc3"}) {
        putRef(key, x);
    }
    EXPECT_EQ((::std::vector<::std::string>{"", "B", "a", "ab", "x", "y", "z", "\xc3"}), keys());
}

TEST_F(StdMapTest, GetAndRemoveAnswerNullForAbsentKeys) {
    char a[] = "a", b[] = "b";
    EXPECT_EQ(1, map->isEmpty(map));
    EXPECT_EQ(nullptr, get("a"));
    EXPECT_EQ(nullptr, remove("a"));
    putRef("a", a);
    putRef("b", b);
    EXPECT_EQ(a, get("a"));
    // A stored "a" must not answer for "ab": the whole key has to match, not a prefix of it.
    EXPECT_EQ(nullptr, get("ab"));
    EXPECT_EQ(nullptr, remove("ab"));
    EXPECT_EQ(a, remove("a"));
    EXPECT_EQ(nullptr, get("a"));
    // Removing the same key again is harmless and answers null, like a key that was never stored.
    EXPECT_EQ(nullptr, remove("a"));
    EXPECT_EQ((::std::vector<::std::string>{"b"}), keys());
    EXPECT_EQ(1, map->size(map));
    EXPECT_EQ(0, map->isEmpty(map));
}

// Ownership is chosen per element: put and putObject hand it to the map, putRef does not. An owned
// element that is replaced or removed goes back to the caller.
TEST_F(StdMapTest, ReleasesOnlyOwnedElementsAndHandsReplacedOnesBack) {
    int ownedReleases = 0;
    int borrowedReleases = 0;
    ProbeObject* borrowedProbe = new_ProbeObject(&borrowedReleases);
    char borrowed[] = "borrowed";
    char* first = new_CharString("first");
    withKey("text", [&](IKey* k) { return map->put(map, k, first); });
    char* replaced = static_cast<char*>(
        withKey("text", [&](IKey* k) { return map->put(map, k, new_CharString("second")); }));
    EXPECT_EQ(first, replaced);
    free_CharString(replaced); // handed back, not released by the map
    withKey("object",
            [&](IKey* k) { return map->putObject(map, k, new_ProbeObject(&ownedReleases)); });
    withKey("ref", [&](IKey* k) { return map->putRef(map, k, borrowed); });
    withKey("objectRef", [&](IKey* k) { return map->putRef(map, k, borrowedProbe); });

    // Removal hands over the owned text, so the map no longer releases it and the caller must.
    char* removed = static_cast<char*>(remove("text"));
    EXPECT_STREQ("second", removed);
    free_CharString(removed);

    // The map still holds the owned probe and the two borrowed elements. It is freed here so that
    // the counters can be read while the borrowed ones are alive: 1 for the owned probe, 0 for the
    // other.
    map = static_cast<IMap*>(map->free(map));
    map = StdADTFactory_createMap(); // the fixture releases a map at the end
    EXPECT_EQ(1, ownedReleases);
    EXPECT_EQ(0, borrowedReleases);
    EXPECT_STREQ("borrowed", borrowed);
    free_ProbeObject(borrowedProbe);
}

// The caller's key is freed before the lookup, so the map must hold its own copy. The lookup uses
// a new key object, which shows that keys match by text and not by address.
TEST_F(StdMapTest, StoredKeyOutlivesTheCallersKey) {
    char element[] = "e";
    IKey* key = StdADTFactory_createKey("k");
    map->putRef(map, key, element);
    key->free(key);
    EXPECT_EQ((::std::vector<::std::string>{"k"}), keys());
    EXPECT_EQ(element, get("k"));
}

} // namespace
