// StdADTFactory: creation functions of the core container kinds.
#include <corvane.core.adt.std/StdADTFactory.h>

#include <cstddef>

#include <corvane.core.adt.std/StdDictionary.h>
#include <corvane.core.adt.std/StdEntry.h>
#include <corvane.core.adt.std/StdKey.h>
#include <corvane.core.adt.std/StdSortedDictionary.h>
#include <corvane.core.adt.std/StdValue.h>
#include <corvane.core/CRuntime.h>

#include "InterfaceOf.h"

namespace corvane {
namespace core {
namespace adt {
namespace std {

// Wraps the constructors of the container kinds in plain functions that return interface pointers,
// and gathers a set of them into one record of function pointers. Each creation function calls one
// new_ function and passes the result through interfaceOf, so callers see the interface rather
// than the concrete record. new_StdADTFactory fills the record, through which a holder can create
// containers without naming their kinds. The functions share no state and need no factory record,
// so the dictionary and the iterators call StdADTFactory_createList directly.
IList* StdADTFactory_createList() {
    return interfaceOf(new_StdList());
}

ISequence* StdADTFactory_createSequence() {
    return interfaceOf(new_StdSequence());
}

IString* StdADTFactory_createString(const char* characters) {
    return interfaceOf(new_StdString(characters));
}

ITree* StdADTFactory_createTree() {
    return interfaceOf(new_StdTree());
}

IKey* StdADTFactory_createKey(const char* characters) {
    return interfaceOf(new_StdKey(characters));
}

IValue* StdADTFactory_createValue(void* element) {
    return interfaceOf(new_StdValue(element));
}

// Makes a box that borrows its element. new_StdADTFactory does not put this function in the
// record, so a caller reaches it by name.
IValue* StdADTFactory_createValue_ref(void* element) {
    return interfaceOf(new_StdValue_ref(element));
}

IValue* StdADTFactory_createValue_IObject(void* object) {
    return interfaceOf(new_StdValue_IObject(object));
}

// The entry copies the key and adopts the box, so freeing the entry also frees the box. When
// new_StdEntry fails it leaves the box alone, and the caller still has to release it.
IEntry* StdADTFactory_createEntry(const IKey* key, IValue* box) {
    return interfaceOf(new_StdEntry(key, box));
}

IDictionary* StdADTFactory_createDictionary() {
    return interfaceOf(new_StdDictionary());
}

IDictionary* StdADTFactory_createSortedDictionary() {
    return interfaceOf(new_StdSortedDictionary());
}

IStack* StdADTFactory_createStack() {
    return interfaceOf(new_StdStack());
}

IMap* StdADTFactory_createMap() {
    return interfaceOf(new_StdMap());
}

IVector* StdADTFactory_createVector() {
    return interfaceOf(new_StdVector());
}

// free_StdADTFactory hands its argument straight to the runtime, so the interface pointer a caller
// holds must be the address of the allocated block.
static_assert(offsetof(StdADTFactory, super) == 0,
              "the factory record must start with its interface");

StdADTFactory* new_StdADTFactory() {
    // The block comes zeroed, so a member that is not assigned below stays null.
    StdADTFactory* factory =
        static_cast<StdADTFactory*>(corvane::core::base::CRuntime_calloc(1, sizeof(StdADTFactory)));
    if (!factory) {
        return nullptr;
    }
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

// Objects made through the record are not tracked by it, so they outlive the factory and each
// needs its own release.
void* free_StdADTFactory(void* self) {
    return corvane::core::base::CRuntime_free(self);
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
