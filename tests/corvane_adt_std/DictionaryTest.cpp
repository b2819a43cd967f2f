// NonDeletingDictionary<T>, Dictionary<T>, Entry<T> and EIterator<T>:
// ownership of values and entry objects, order and duplicates, lookups by key
// and prefix, snapshots and the exceptions they throw.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContainerTest.h"
#include <corvane.adt.std/Dictionary.h>
#include <corvane/NoSuchElementException.h>

namespace {

using Dictionary = corvane::adt::std::Dictionary<Element>;
using NonDeletingDictionary = corvane::adt::std::NonDeletingDictionary<Element>;
using IDictionary = corvane::adt::IDictionary<Element>;
using IEntry = corvane::adt::IEntry<Element>;
using IEIterator = corvane::adt::IEIterator<Element>;
using IIterator = corvane::adt::IIterator<Element>;
using corvane::exceptions::NoSuchElementException;

using DictionaryTest = ContainerTest;

// "key=value" for every entry of the snapshot, in its order; deletes the
// snapshot and the entry objects.
std::vector<std::string> drain(IEIterator* entries) {
    std::vector<std::string> seen;
    // The snapshot is read from wherever its cursor stands, so a caller that has already taken
    // entries must call reset first to see them all.
    while (entries->hasNext()) {
        IEntry* entry = entries->next();
        // The value is dereferenced without a check, so this helper suits only snapshots whose
        // entries all hold an element. A null value stored under a key must not reach it.
        seen.push_back(std::string(entry->getKey()) + "=" +
                       std::to_string(entry->getValue()->value()));
        // Each call of next hands over a new entry object. Its key and value are read into the
        // string first, because the entry is gone after this line.
        delete entry;
    }
    delete entries;
    return seen;
}

// Inserts value under key and drops the entry object.
void put(IDictionary& dictionary, const char* key, int value) {
    // insert answers an entry object that belongs to the caller. Without this delete the object
    // count checked in TearDown would not return to its start. The element itself stays with the
    // dictionary.
    delete dictionary.insert(key, new Element(value));
}

// An entry object of a class the dictionary does not know.
class ForeignEntry : public corvane::Object, public IEntry {
public:
    // The key equals one that the removal test really stores. A dictionary that matched by key
    // alone would take out its own entry when given this object.
    const char* getKey() const override { return "b"; }
    Element* getValue() override { return nullptr; }
    const Element* getValue() const override { return nullptr; }
    IEntry* copy() override { return new ForeignEntry(); }
    const IEntry* copy() const override { return new ForeignEntry(); }
};

// Both classes go through the same insertions, and the log of destroyed elements tells them apart.
// The expected order 1, 2, 3 is insertion order: the values lie under a, b, a, so deletion grouped
// by key would log 1, 3, 2.
TEST_F(DictionaryTest, DestructionDeletesValuesOnlyInTheDeletingClass) {
    struct Case {
        const char* name;
        IDictionary* (*make)();
        std::vector<int> deleted;
    } cases[] = {
        {"Dictionary", []() -> IDictionary* { return new Dictionary(); }, {1, 2, 3}},
        {"NonDeletingDictionary", []() -> IDictionary* { return new NonDeletingDictionary(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is static and SetUp clears it once per test, so the second case would otherwise
        // start with the 1, 2, 3 of the first.
        Element::deletions().clear();
        Element* values[] = {new Element(1), new Element(2), new Element(3)};
        IDictionary* dictionary = c.make();
        delete dictionary->insert("a", values[0]);
        // A value given by reference is owned just like one given by pointer: the deleting class
        // is expected to delete element 2 as well.
        delete dictionary->insertRef("b", *values[1]);
        delete dictionary->insert("a", values[2]);
        // An entry may hold no value. It leaves nothing in the log, so the expected lists have no
        // item for it.
        delete dictionary->insert("none", nullptr);

        delete dictionary;

        EXPECT_EQ(c.deleted, Element::deletions());
        // An empty expectation marks the class that leaves the values alone. They are still alive
        // here and must be deleted by the test, while in the other case a second delete would hit
        // freed memory.
        if (c.deleted.empty()) {
            for (Element* value : values) {
                delete value;
            }
        }
    }
}

TEST_F(DictionaryTest, DuplicateKeysStayInInsertionOrder) {
    Dictionary dictionary;
    put(dictionary, "b", 1);
    put(dictionary, "a", 2);
    put(dictionary, "b", 3);

    EXPECT_EQ(3, dictionary.size());
    // The extra parentheses keep the commas of the braced list from being taken as separators
    // between the macro's arguments.
    EXPECT_EQ((std::vector<std::string>{"b=1", "a=2", "b=3"}), drain(dictionary.entries()));
    EXPECT_EQ((std::vector<std::string>{"b=1", "b=3"}), drain(dictionary.findAll("b")));
    // A key that is not there gives an empty snapshot from findAll, even in the default mode in
    // which find throws.
    EXPECT_TRUE(drain(dictionary.findAll("c")).empty());
    IEntry* found = dictionary.find("b");
    EXPECT_EQ(1, found->getValue()->value());
    delete found;
}

// removeValue needs the key and the value to belong to the same entry, and compares the value by
// its address. Of two entries under k it must therefore be able to take out the later one and
// leave the earlier.
TEST_F(DictionaryTest, RemoveValueTakesOutTheEntryHoldingItAndKeepsTheValue) {
    NonDeletingDictionary dictionary;
    // These elements are local variables, so only the non-deleting class may hold them; the
    // deleting one would call delete on stack memory.
    Element first(1);
    Element second(2);
    Element elsewhere(3);
    delete dictionary.insertRef("k", first);
    delete dictionary.insertRef("other", elsewhere);
    delete dictionary.insertRef("k", second);

    EXPECT_FALSE(dictionary.removeValue("k", &elsewhere)) << "held under another key";
    EXPECT_FALSE(dictionary.removeValue("absent", &first));
    EXPECT_TRUE(dictionary.removeValue("k", &second)) << "not the first entry under its key";
    EXPECT_EQ((std::vector<std::string>{"k=1", "other=3"}), drain(dictionary.entries()));
    EXPECT_FALSE(dictionary.removeValue("k", &second)) << "already taken out";
    EXPECT_TRUE(dictionary.removeValue("k", &first));
    EXPECT_EQ((std::vector<std::string>{"other=3"}), drain(dictionary.entries()));
    // This has to be asked before the test body ends, because the destructors of the three local
    // elements write to the same log.
    EXPECT_TRUE(Element::deletions().empty()) << "values stay the caller's";
}

// Lookups tell upper from lower case, and a key is a prefix of itself. For ab both abc and abd
// match and the earlier insertion, 1, is answered; abcd is longer than any stored key and matches
// nothing.
TEST_F(DictionaryTest, KeyAndPrefixLookups) {
    Dictionary dictionary;
    put(dictionary, "abc", 1);
    put(dictionary, "abd", 2);
    put(dictionary, "B", 3);
    struct Case {
        const char* query;
        bool key;
        bool prefix;
        // Compared only when prefix is true; the 0 in the other rows is a filler.
        int firstWithPrefix;
    } cases[] = {
        {"abc", true, true, 1}, {"ab", false, true, 1},    {"abd", true, true, 2},
        {"", false, true, 1},   {"abcd", false, false, 0}, {"b", false, false, 0},
        {"B", true, true, 3},   {"ABC", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(c.key, dictionary.containsKey(c.query));
        EXPECT_EQ(c.key, dictionary.has(c.query));
        EXPECT_EQ(c.prefix, dictionary.containsKeyPrefix(c.query));
        if (c.prefix) {
            IEntry* entry = dictionary.startsWith(c.query);
            EXPECT_EQ(c.firstWithPrefix, entry->getValue()->value());
            delete entry;
        } else {
            // In the throwing mode a miss makes no entry object, so there is nothing to delete.
            // The exception itself is owned by the temporary pointer that thrownBy answers and
            // goes with it.
            EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { dictionary.startsWith(c.query); }));
        }
    }
}

// valueOf and the exact lookups beside it ask the index by the characters:
// they must agree with the entries stored, the empty key and a null key (the
// empty one) included.
TEST_F(DictionaryTest, ValueOfAnswersTheEarliestValueOrNull) {
    Dictionary dictionary;
    put(dictionary, "b", 1);
    put(dictionary, "", 2);
    put(dictionary, "b", 3);
    delete dictionary.insert("none", nullptr);

    EXPECT_EQ(1, dictionary.valueOf("b")->value());
    EXPECT_EQ(2, dictionary.valueOf("")->value());
    EXPECT_EQ(2, dictionary.valueOf(nullptr)->value());
    EXPECT_TRUE(dictionary.containsKey(nullptr));
    // A stored null and a missing key give the same answer here. Only has tells them apart, as the
    // checks on none and bb show.
    EXPECT_EQ(nullptr, dictionary.valueOf("none"));
    EXPECT_TRUE(dictionary.has("none"));
    EXPECT_EQ(nullptr, dictionary.valueOf("bb"));
    EXPECT_FALSE(dictionary.has("bb"));

    // remove deletes the entry object made by find and gives back element 1, which is deleted
    // here. The lookup must then move on to the later entry under b, with value 3, and not lose
    // the key.
    delete dictionary.remove(dictionary.find("b"));
    EXPECT_EQ(3, dictionary.valueOf("b")->value());
}

// The same misses are tried in both modes, through the const and the non-const overloads. has
// answers false in either mode, so it can be asked without regard to the setting.
TEST_F(DictionaryTest, MissesThrowUnlessToldToAnswerNull) {
    Dictionary dictionary;
    put(dictionary, "present", 1);
    const Dictionary& view = dictionary;

    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { dictionary.find("absent"); }));
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { view.find("absent"); }));
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { dictionary.startsWith("q"); }));
    EXPECT_FALSE(dictionary.has("absent"));

    dictionary.setThrowExceptions(false);
    EXPECT_EQ(nullptr, dictionary.find("absent"));
    EXPECT_EQ(nullptr, view.find("absent"));
    EXPECT_EQ(nullptr, dictionary.startsWith("q"));
    EXPECT_EQ(nullptr, view.startsWith("q"));
    EXPECT_FALSE(dictionary.has("absent"));
    const IEntry* found = view.find("present");
    EXPECT_EQ(1, found->getValue()->value());
    delete found;
}

TEST_F(DictionaryTest, RemoveGivesTheValueBackAndDeletesTheEntryObject) {
    Dictionary dictionary;
    put(dictionary, "a", 1);
    IEntry* entry = dictionary.insert("b", new Element(2));
    put(dictionary, "c", 3);
    // Counted after all three insertions, so that the only change left to see is what remove does.
    // The result of -1 is the entry object gone and element 2 still alive.
    std::int64_t objects = corvane::Object::getObjectCount();

    Element* value = dictionary.remove(entry);

    EXPECT_EQ(-1, liveObjects(objects)) << "remove must delete the entry object";
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(2, value->value());
    EXPECT_EQ(2, dictionary.size());
    EXPECT_FALSE(dictionary.has("b"));
    EXPECT_TRUE(Element::deletions().empty());
    delete value;
}

// All three refused arguments are harmless to the contents but not alike: the stranger has the
// right class and the wrong dictionary, the foreign entry the wrong class, and the last is null.
// The first two carry the key b, which this dictionary holds.
TEST_F(DictionaryTest, RemoveOfAnEntryNotHeldAnswersNullAndChangesNothing) {
    Dictionary dictionary;
    Dictionary other;
    put(dictionary, "b", 1);
    IEntry* stranger = other.insert("b", new Element(2));
    std::int64_t objects = corvane::Object::getObjectCount();

    EXPECT_EQ(nullptr, dictionary.remove(stranger));
    EXPECT_EQ(nullptr, dictionary.remove(new ForeignEntry()));
    EXPECT_EQ(nullptr, dictionary.remove(nullptr));

    // The stranger was alive when the count was taken and is now deleted, giving -1. The foreign
    // entry was made and deleted in between and adds 0, and so does null.
    EXPECT_EQ(-1, liveObjects(objects)) << "the entry objects given are still deleted";
    EXPECT_EQ(1, dictionary.size());
    EXPECT_EQ(1, other.size());
}

TEST_F(DictionaryTest, StoredKeyIsACopyOfTheCallersText) {
    Dictionary dictionary;
    char key[] = "alpha";
    IEntry* entry = dictionary.insert(key, new Element(1));
    // The new text has the same five characters, so it fits the array. If the dictionary had kept
    // the pointer, both the entry and the lookups would now show omega.
    std::strcpy(key, "omega");

    EXPECT_STREQ("alpha", entry->getKey());
    EXPECT_TRUE(dictionary.has("alpha"));
    EXPECT_FALSE(dictionary.has("omega"));
    delete entry;
}

// Several entry objects can stand for one stored entry at once. Deleting one affects neither the
// others nor the dictionary, and a copy is as good as the original for remove, which takes the
// stored entry out and deletes the copy.
TEST_F(DictionaryTest, EntryObjectsAreViewsOfTheStoredEntry) {
    Dictionary dictionary;
    IEntry* entry = dictionary.insert("k", new Element(4));
    IEntry* copy = entry->copy();
    IEntry* found = dictionary.find("k");
    delete entry;

    EXPECT_EQ(1, dictionary.size()) << "deleting an entry object must not change the dictionary";
    EXPECT_STREQ("k", copy->getKey());
    EXPECT_EQ(found->getValue(), copy->getValue());
    EXPECT_EQ(4, copy->getValue()->value());
    const IEntry* constCopy = static_cast<const IEntry*>(found)->copy();
    EXPECT_EQ(4, constCopy->getValue()->value());
    delete constCopy;
    delete found;
    delete dictionary.remove(copy);
    EXPECT_TRUE(dictionary.isEmpty());
}

TEST_F(DictionaryTest, ValueSnapshotWalksValuesInOrderAndStopsAtNull) {
    Dictionary dictionary;
    put(dictionary, "x", 1);
    put(dictionary, "y", 2);
    delete dictionary.insert("z", nullptr);

    corvane::adt::std::Iterator<Element>* values = dictionary.values();
    put(dictionary, "later", 9);
    EXPECT_EQ(1, values->next()->value());
    EXPECT_EQ(2, values->next()->value());
    // hasNext counts the null value as an item. The next call throws for it yet still moves past
    // it, so the walk is then at its end; the value 9 put in later does not appear.
    EXPECT_TRUE(values->hasNext());
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { values->next(); }));
    EXPECT_FALSE(values->hasNext());
    values->reset();
    EXPECT_EQ(1, values->next()->value());
    delete values;

    const IIterator* constValues = static_cast<const Dictionary&>(dictionary).values();
    EXPECT_EQ(1, constValues->next()->value());
    delete constValues;
}

TEST_F(DictionaryTest, EmptyDictionaryAnswersEmptySnapshots) {
    NonDeletingDictionary dictionary;
    EXPECT_TRUE(dictionary.isEmpty());
    EXPECT_EQ(0, dictionary.size());
    // The empty prefix fits every key, but with no entries there is no key for it to fit.
    EXPECT_FALSE(dictionary.containsKeyPrefix(""));
    IEIterator* entries = dictionary.entries();
    EXPECT_FALSE(entries->hasNext());
    // The delete is there for the failing case: should next answer an entry instead of throwing,
    // that object would not be left alive as a second error.
    EXPECT_TRUE(thrownBy<NoSuchElementException>([&] { delete entries->next(); }));
    delete entries;
    const IEIterator* all = static_cast<const NonDeletingDictionary&>(dictionary).findAll("a");
    EXPECT_FALSE(all->hasNext());
    delete all;
}

TEST_F(DictionaryTest, EntrySnapshotIgnoresLaterInsertionsAndResets) {
    Dictionary dictionary;
    put(dictionary, "a", 1);
    put(dictionary, "b", 2);
    IEIterator* entries = dictionary.entries();
    put(dictionary, "c", 3);

    IEntry* first = entries->next();
    EXPECT_STREQ("a", first->getKey());
    delete first;
    entries->reset();
    // The reset brings a back although it was already read, while c, inserted after the snapshot
    // was made, stays out. drain also deletes the snapshot, so no delete follows.
    EXPECT_EQ((std::vector<std::string>{"a=1", "b=2"}), drain(entries));
}

} // namespace
