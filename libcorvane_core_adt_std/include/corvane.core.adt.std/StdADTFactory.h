// StdADTFactory: the creation functions of the core container kinds.
//
// Each function calls the constructor of its kind with the same arguments and
// answers the new object through its interface record; the caller owns it and
// releases it with the record's `free`. When the constructor fails for want of
// memory the function answers null and nothing is left allocated (a box given
// to createEntry then stays the caller's).
#ifndef CORVANE_CORE_ADT_STD_STDADTFACTORY_H
#define CORVANE_CORE_ADT_STD_STDADTFACTORY_H

#include <corvane.core.adt.std/StdList.h>
#include <corvane.core.adt.std/StdMap.h>
#include <corvane.core.adt.std/StdSequence.h>
#include <corvane.core.adt.std/StdStack.h>
#include <corvane.core.adt.std/StdString.h>
#include <corvane.core.adt.std/StdTree.h>
#include <corvane.core.adt.std/StdVector.h>
#include <corvane.core.adt/IDictionary.h>
#include <corvane.core.adt/IEntry.h>
#include <corvane.core.adt/IKey.h>
#include <corvane.core.adt/IValue.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

// New empty position list (new_StdList).
IList* StdADTFactory_createList();

// New empty sequence (new_StdSequence).
ISequence* StdADTFactory_createSequence();

// New string holding a copy of `characters` (new_StdString).
IString* StdADTFactory_createString(const char* characters);

// New empty tree (new_StdTree).
ITree* StdADTFactory_createTree();

// New key holding a copy of `characters` (new_StdKey).
IKey* StdADTFactory_createKey(const char* characters);

// New box owning `element` as runtime memory (new_StdValue).
IValue* StdADTFactory_createValue(void* element);

// New box borrowing `element` (new_StdValue_ref).
IValue* StdADTFactory_createValue_ref(void* element);

// New box owning the core object `object` (new_StdValue_IObject).
IValue* StdADTFactory_createValue_IObject(void* object);

// New entry holding a copy of `key` and taking `box` (new_StdEntry).
IEntry* StdADTFactory_createEntry(const IKey* key, IValue* box);

// New empty dictionary in insertion order (new_StdDictionary).
IDictionary* StdADTFactory_createDictionary();

// New empty dictionary in ascending key order (new_StdSortedDictionary).
IDictionary* StdADTFactory_createSortedDictionary();

// New empty stack (new_StdStack).
IStack* StdADTFactory_createStack();

// New empty sorted map (new_StdMap).
IMap* StdADTFactory_createMap();

// New empty vector (new_StdVector).
IVector* StdADTFactory_createVector();

// The factory record: one creation member for each core kind, each filled
// with the StdADTFactory_ function of the same name and taking no factory
// argument. Every object a member creates is new and the caller releases it
// through that object's own `free`; `free` releases the record only.
typedef struct _ADTFactory {
    void* (*free)(void* self);
    IKey* (*createKey)(const char* characters);
    IValue* (*createValue)(void* element);
    IEntry* (*createEntry)(const IKey* key, IValue* box);
    IStack* (*createStack)();
    IString* (*createString)(const char* characters);
    IList* (*createList)();
    IMap* (*createMap)();
    IDictionary* (*createDictionary)();
    IVector* (*createVector)();
    ISequence* (*createSequence)();
    ITree* (*createTree)();
} ADTFactory;

typedef struct _StdADTFactory {
    ADTFactory super; // filled by new_StdADTFactory
} StdADTFactory;

// New filled factory record; the caller releases it with its `free`. Null on failure.
StdADTFactory* new_StdADTFactory();
void* free_StdADTFactory(void* self);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
