// StdADTFactory: creation functions of the core container kinds.
#include <corvane.core.adt.std/StdADTFactory.h>

#include <cstddef>

#include <corvane.core.adt.std/StdDictionary.h>
#include <corvane.core.adt.std/StdEntry.h>
#include <corvane.core.adt.std/StdKey.h>
#include <corvane.core.adt.std/StdSortedDictionary.h>
#include <corvane.core.adt.std/StdValue.h>
#include <corvane.core/CRuntime.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

IList* StdADTFactory_createList() {
    return &new_StdList()->super;
}

ISequence* StdADTFactory_createSequence() {
    return &new_StdSequence()->super;
}

IString* StdADTFactory_createString(const char* characters) {
    return &new_StdString(characters)->super;
}

ITree* StdADTFactory_createTree() {
    return &new_StdTree()->super;
}

IKey* StdADTFactory_createKey(const char* characters) {
    return &new_StdKey(characters)->super;
}

IValue* StdADTFactory_createValue(void* element) {
    return &new_StdValue(element)->super;
}

IValue* StdADTFactory_createValue_ref(void* element) {
    return &new_StdValue_ref(element)->super;
}

IValue* StdADTFactory_createValue_IObject(void* object) {
    return &new_StdValue_IObject(object)->super;
}

IEntry* StdADTFactory_createEntry(const IKey* key, IValue* box) {
    return &new_StdEntry(key, box)->super;
}

IDictionary* StdADTFactory_createDictionary() {
    return &new_StdDictionary()->super;
}

IDictionary* StdADTFactory_createSortedDictionary() {
    return &new_StdSortedDictionary()->super;
}

IStack* StdADTFactory_createStack() {
    return &new_StdStack()->super;
}

IMap* StdADTFactory_createMap() {
    return &new_StdMap()->super;
}

IVector* StdADTFactory_createVector() {
    return &new_StdVector()->super;
}

static_assert(offsetof(StdADTFactory, super) == 0,
              "the factory record must start with its interface");

StdADTFactory* new_StdADTFactory() {
    StdADTFactory* factory =
        static_cast<StdADTFactory*>(corvane::core::base::CRuntime_calloc(1, sizeof(StdADTFactory)));
    ADTFactory& record = factory->super;
    record.free = free_StdADTFactory;                         // releases the record only
    record.createKey = StdADTFactory_createKey;               // new StdKey
    record.createValue = StdADTFactory_createValue;           // new owning StdValue
    record.createEntry = StdADTFactory_createEntry;           // new StdEntry
    record.createStack = StdADTFactory_createStack;           // new StdStack
    record.createString = StdADTFactory_createString;         // new StdString
    record.createList = StdADTFactory_createList;             // new StdList
    record.createMap = StdADTFactory_createMap;               // new StdMap
    record.createDictionary = StdADTFactory_createDictionary; // new StdDictionary
    record.createVector = StdADTFactory_createVector;         // new StdVector
    record.createSequence = StdADTFactory_createSequence;     // new StdSequence
    record.createTree = StdADTFactory_createTree;             // new StdTree
    return factory;
}

void* free_StdADTFactory(void* self) {
    return corvane::core::base::CRuntime_free(self);
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
