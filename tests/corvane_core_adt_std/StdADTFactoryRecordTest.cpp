// Tests of the factory record: each member creates the kind of its name.
#include <corvane.core.adt.std/StdADTFactory.h>

#include <gtest/gtest.h>

#include <corvane.core.adt.std/StdDictionary.h>
#include <corvane.core.adt.std/StdEntry.h>
#include <corvane.core.adt.std/StdKey.h>
#include <corvane.core.adt.std/StdValue.h>
#include <corvane.core/CharString.h>

#include "CoreTestObjects.h"

namespace core = corvane::core::adt::std;
using corvane::core::adt::IDictionary;
using corvane::core::adt::IEntry;
using corvane::core::adt::IKey;
using corvane::core::adt::IValue;
using corvane::core::base::new_CharString;

namespace {

class StdADTFactoryRecordTest : public BalancedTest {
protected:
    void SetUp() override {
        BalancedTest::SetUp();
        factory = &core::new_StdADTFactory()->super;
    }
    void TearDown() override {
        EXPECT_EQ(nullptr, factory->free(factory));
        BalancedTest::TearDown();
    }

    core::ADTFactory* factory = nullptr;
};

// Each created object is recognised by the release function in its own
// record and then used once through that record.
TEST_F(StdADTFactoryRecordTest, KeysBoxesAndEntries) {
    IKey* key = factory->createKey("name");
    EXPECT_EQ(&core::free_StdKey, key->free);
    EXPECT_STREQ("name", key->getChars(key));

    // The text must be runtime memory, not a literal, because ownership passes to the box and then
    // to the entry. That is why the test never releases it itself.
    char* text = new_CharString("owned");
    IValue* box = factory->createValue(text);
    EXPECT_EQ(&core::free_StdValue, box->free);
    EXPECT_EQ(text, box->getValue(box));

    IEntry* entry = factory->createEntry(key, box); // takes the box, copies the key
    EXPECT_EQ(&core::free_StdEntry, entry->free);
    const IKey* entryKey = entry->getKey(entry);
    // A different pointer with equal text shows that the entry holds its own key, so the test
    // still has to release the original.
    EXPECT_NE(key, entryKey);
    EXPECT_STREQ("name", entryKey->getChars(entryKey));
    EXPECT_EQ(text, entry->getValue(entry));
    key->free(key);
    entry->free(entry); // releases the box and the owned text
}

TEST_F(StdADTFactoryRecordTest, Containers) {
    // This local array stands in for a borrowed element. The list, for one, is released while
    // still holding it, so the containers must not try to release it.
    char element[] = "e";

    core::IStack* stack = factory->createStack();
    EXPECT_EQ(&core::free_StdStack, stack->free);
    stack->push(stack, element);
    EXPECT_EQ(element, stack->pop(stack));
    stack->free(stack);

    core::IString* string = factory->createString("text");
    EXPECT_EQ(&core::free_StdString, string->free);
    EXPECT_STREQ("text", string->getChars(string));
    string->free(string);

    core::IList* list = factory->createList();
    EXPECT_EQ(&core::free_StdList, list->free);
    list->insertLast(list, element);
    EXPECT_EQ(1, list->size(list));
    list->free(list);

    core::IMap* map = factory->createMap();
    EXPECT_EQ(&core::free_StdMap, map->free);
    // One key serves both the map and the dictionary. It is released only after both are gone, and
    // the map's release must leave it usable.
    IKey* key = factory->createKey("k");
    map->putRef(map, key, element);
    EXPECT_EQ(element, map->get(map, key));
    map->free(map);

    IDictionary* dictionary = factory->createDictionary();
    EXPECT_EQ(&core::free_StdDictionary, dictionary->free);
    EXPECT_EQ(&core::StdDictionary_insert_IValue, dictionary->insertValue)
        << "the record's dictionary keeps insertion order";
    dictionary->insertRef(dictionary, key, element);
    EXPECT_EQ(1, dictionary->containsKey(dictionary, key));
    dictionary->free(dictionary);
    key->free(key);

    core::IVector* vector = factory->createVector();
    EXPECT_EQ(&core::free_StdVector, vector->free);
    vector->addRef(vector, 0, element);
    EXPECT_EQ(element, vector->get(vector, 0));
    vector->free(vector);

    core::ISequence* sequence = factory->createSequence();
    EXPECT_EQ(&core::free_StdSequence, sequence->free);
    // No pointer to this text is kept, so the sequence is its only owner, unlike the borrowed
    // array in the vector above.
    sequence->addLast(sequence, new_CharString("owned"));
    EXPECT_EQ(1, sequence->size(sequence));
    sequence->free(sequence); // releases the runtime text it holds

    core::ITree* tree = factory->createTree();
    EXPECT_EQ(&core::free_StdTree, tree->free);
    EXPECT_NE(nullptr, tree->addRoot(tree, new_CharString("root")));
    EXPECT_EQ(1, tree->size(tree));
    tree->free(tree); // releases the runtime element of the root
}

} // namespace
