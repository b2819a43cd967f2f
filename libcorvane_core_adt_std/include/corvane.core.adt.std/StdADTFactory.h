// StdADTFactory: the creation functions of the core container kinds.
//
// Each function calls the constructor of its kind with the same arguments and
// answers the new object through its interface record; the caller owns it and
// releases it with the record's `free`.
#ifndef CORVANE_CORE_ADT_STD_STDADTFACTORY_H
#define CORVANE_CORE_ADT_STD_STDADTFACTORY_H

#include <corvane.core.adt.std/StdList.h>
#include <corvane.core.adt.std/StdSequence.h>
#include <corvane.core.adt.std/StdString.h>
#include <corvane.core.adt.std/StdTree.h>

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

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
