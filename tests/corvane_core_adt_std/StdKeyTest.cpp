// Tests of the core key, value box and entry.
#include <corvane.core.adt.std/StdEntry.h>
#include <corvane.core.adt.std/StdKey.h>
#include <corvane.core.adt.std/StdValue.h>

#include <cstring>

#include <gtest/gtest.h>

#include <corvane.core/CharString.h>

#include "CoreTestObjects.h"

using corvane::core::adt::IComparitor;
using corvane::core::adt::IKey;
using corvane::core::adt::IObject_free;
using corvane::core::adt::IValue;
using corvane::core::adt::std::free_StdEntry;
using corvane::core::adt::std::free_StdKey;
using corvane::core::adt::std::free_StdValue;
using corvane::core::adt::std::Key;
using corvane::core::adt::std::new_StdEntry;
using corvane::core::adt::std::new_StdKey;
using corvane::core::adt::std::new_StdValue;
using corvane::core::adt::std::new_StdValue_IObject;
using corvane::core::adt::std::new_StdValue_IObject_ref;
using corvane::core::adt::std::new_StdValue_ref;
using corvane::core::adt::std::StdEntry;
using corvane::core::adt::std::StdEntry_replaceValue;
using corvane::core::adt::std::StdValue;
using corvane::core::base::CRuntime_GetAllocationCount;
using corvane::core::base::new_CharString;

namespace {

// Reduces any comparison result to -1, 0 or 1, so the table below pins the direction of an order
// and not its size: 5 gives 1 - 0 = 1, -3 gives 0 - 1 = -1.
int sign(int value) {
    return (value > 0) - (value < 0);
}

class StdKeyTest : public BalancedTest {};

// The two expectations are independent: "ab" over "a" and "abd" over "abc" both have order 1, but
// just the first pair is also a prefix match.
struct KeyCase {
    const char* key;
    const char* other;
    int order;       // sign of key.compareTo(other)
    bool startsWith; // other is a prefix of key
};

TEST_F(StdKeyTest, ComparesAndMatchesPrefixesByBytes) {
    // The order is by unsigned byte, not by alphabet: "B" (0x42) comes before "a" (0x61), and
    // "\xff" comes after "a", which a signed char comparison would turn round. An empty text is a
    // prefix of every key here, itself included.
    const KeyCase cases[] = {
        {"a", "a", 0, true},     {"B", "a", -1, false},    {"ab", "a", 1, true},
        {"a", "ab", -1, false},  {"abc", "ab", 1, true},   {"abc", "", 1, true},
        {"", "", 0, true},       {"ab", "abc", -1, false}, {"abd", "abc", 1, false},
        {"\xff", "a", 1, false}, {"xa", "a", 1, false},
    };
    for (const KeyCase& c : cases) {
        Key* key = new_StdKey(c.key);
        Key* other = new_StdKey(c.other);
        // The functions sit in the record inside the key, and the key itself has to be passed as
        // the first argument of each call.
        IKey* record = &key->super;
        EXPECT_EQ(c.order, sign(record->compareTo(key, &other->super)))
            << c.key << " vs " << c.other;
        // Equality has no column of its own: it must hold exactly when the order is 0, so the two
        // functions cannot drift apart.
        EXPECT_EQ(c.order == 0 ? 1 : 0, record->contentEquals(key, &other->super)) << c.key;
        EXPECT_EQ(c.startsWith ? 1 : 0, record->startsWith(key, &other->super))
            << c.key << " starts with " << c.other;
        key->super.free(key);
        other->super.free(other);
    }
}

TEST_F(StdKeyTest, KeepsAPrivateCopyOfItsText) {
    char* text = new_CharString("alpha");
    Key* key = new_StdKey(text);
    // The source is overwritten and then released before the key is read. A key that had kept the
    // pointer would answer "Xlpha" or read freed memory.
    text[0] = 'X';
    corvane::core::base::free_CharString(text);
    EXPECT_STREQ("alpha", key->super.getChars(key));

    IKey* copy = key->super.copy(key);
    // Compares addresses, not texts: the copy must hold its own buffer, because the original is
    // released first and the copy is read after that.
    EXPECT_NE(static_cast<const void*>(key->super.getChars(key)), copy->getChars(copy));
    EXPECT_EQ(1, copy->contentEquals(copy, &key->super));
    EXPECT_EQ(nullptr, IObject_free(key)); // through the generic release
    EXPECT_STREQ("alpha", copy->getChars(copy));
    EXPECT_EQ(nullptr, copy->free(copy));
}

// Negates strcmp, so "a" against "b" gives a positive result, the opposite of the key's own order.
int reverseOrder(const IKey* first, const IKey* second) {
    return -::std::strcmp(first->getChars(first), second->getChars(second));
}

// The same pair is compared both ways. Since the signs differ, compareToUsing must have taken its
// answer from the comparator and not fallen back on compareTo.
TEST_F(StdKeyTest, CompareToUsingAsksTheComparator) {
    IComparitor reverse{};
    reverse.compareKeys = reverseOrder;
    Key* a = new_StdKey("a");
    Key* b = new_StdKey("b");
    EXPECT_LT(a->super.compareTo(a, &b->super), 0);
    EXPECT_GT(a->super.compareToUsing(a, &b->super, &reverse), 0);
    free_StdKey(a);
    free_StdKey(b);
}

// Each call ends a child process and its message is matched there, so the key is still alive in
// this process and has to be freed at the end. The word after the function name keeps the patterns
// apart: the first does not match the 64-bit message.
TEST(StdKeyDeathTest, HashingIsNotProvided) {
    Key* key = new_StdKey("k");
    EXPECT_DEATH(key->super.getHashValue(key),
                 "corvane::core::adt::std::Key_getHashValue not implemented yet!");
    EXPECT_DEATH(key->super.getHashValue64(key),
                 "corvane::core::adt::std::Key_getHashValue64 not implemented yet!");
    free_StdKey(key);
}

class StdValueTest : public BalancedTest {};

// Covers plain and object elements, each owned and borrowed, and null elements for the two owning
// constructors. The counters and the allocation count tell a release from a missed one.
TEST_F(StdValueTest, ReleasesItsElementAsItsFlagsSay) {
    char borrowed[] = "borrowed";
    int probeReleases = 0;
    int borrowedProbeReleases = 0;
    ProbeObject* borrowedProbe = new_ProbeObject(&borrowedProbeReleases);

    ::std::int64_t before = CRuntime_GetAllocationCount();
    // The count is taken after the borrowed probe exists, so just the box and its text lie between
    // the two readings. A leak of either would leave the count above its start.
    StdValue* owned = new_StdValue(new_CharString("owned"));
    EXPECT_EQ(nullptr, owned->super.free(owned));
    EXPECT_EQ(before, CRuntime_GetAllocationCount()) << "the owned text must be released";

    EXPECT_EQ(nullptr, IObject_free(new_StdValue_ref(borrowed)));
    EXPECT_EQ(nullptr, IObject_free(new_StdValue_IObject(new_ProbeObject(&probeReleases))));
    EXPECT_EQ(nullptr, IObject_free(new_StdValue_IObject_ref(borrowedProbe)));
    // An owning box with no element must still be releasable, so the release has to cope with
    // null.
    EXPECT_EQ(nullptr, IObject_free(new_StdValue(nullptr)));
    EXPECT_EQ(nullptr, IObject_free(new_StdValue_IObject(nullptr)));

    EXPECT_STREQ("borrowed", borrowed);
    EXPECT_EQ(1, probeReleases);
    EXPECT_EQ(0, borrowedProbeReleases);
    // The box left this probe alone, so its release is still due here.
    free_ProbeObject(borrowedProbe);
}

TEST_F(StdValueTest, ReplaceValueHandsBackThePreviousElementAndKeepsOwnership) {
    char* first = new_CharString("first");
    StdValue* box = new_StdValue(first);
    char* second = new_CharString("second");
    // The pointers are compared, which shows that the elements change hands without being copied.
    EXPECT_EQ(first, box->super.replaceValue(box, second));
    EXPECT_EQ(second, box->super.getValue(box));
    // The ownership flag belongs to the box and not to one element: it stays 1 after the swap, so
    // the box now owes the release of the second text.
    EXPECT_EQ(1, box->freeWithCRuntime);
    corvane::core::base::free_CharString(first); // handed back: now ours
    free_StdValue(box);                          // releases second
}

class StdEntryTest : public BalancedTest {};

TEST_F(StdEntryTest, OwnsAKeyCopyAndItsBox) {
    int releases = 0;
    Key* key = new_StdKey("name");
    // The box is made in the argument and no other pointer to it is kept, so from here the entry
    // is responsible for it.
    StdEntry* entry =
        new_StdEntry(&key->super, &new_StdValue_IObject(new_ProbeObject(&releases))->super);
    // Released before the entry is read: the name can be found below only if the entry made its
    // own copy of the key.
    free_StdKey(key);

    const IKey* entryKey = entry->super.getKey(entry);
    EXPECT_STREQ("name", entryKey->getChars(entryKey));
    ASSERT_NE(nullptr, entry->super.getValue(entry));

    char borrowed[] = "b";
    // This answers the former box, not its element. The caller must free that box, which then
    // releases the probe and moves the counter from 0 to 1.
    IValue* previous = StdEntry_replaceValue(entry, &new_StdValue_ref(borrowed)->super);
    EXPECT_EQ(borrowed, entry->super.getValue(entry));
    EXPECT_EQ(0, releases) << "the replaced box is handed back, not released";
    previous->free(previous);
    EXPECT_EQ(1, releases);

    EXPECT_EQ(nullptr, entry->super.free(entry));
    EXPECT_STREQ("b", borrowed);
}

// An entry may be built without a box. Reading its value then answers null, and releasing it must
// work as well.
TEST_F(StdEntryTest, WithoutBoxAnswersNullElement) {
    Key* key = new_StdKey("k");
    StdEntry* entry = new_StdEntry(&key->super, nullptr);
    EXPECT_EQ(nullptr, entry->super.getValue(entry));
    free_StdEntry(entry);
    free_StdKey(key);
}

} // namespace
