// IComparitor: an ordering of keys supplied by the caller.
//
// `compareKeys` answers a negative number, 0 or a positive number as the
// first key sorts before, with or after the second.
#ifndef CORVANE_CORE_ADT_ICOMPARITOR_H
#define CORVANE_CORE_ADT_ICOMPARITOR_H

#include <corvane.core.adt/IObject.h>

namespace corvane {
namespace core {
namespace adt {

struct _IKey;

typedef struct _IComparitor {
    _IObject super;                                              // generic release
    void* (*free)(void* self);                                   // releases the comparator; null
    int (*compareKeys)(const _IKey* first, const _IKey* second); // order of the two keys
} IComparitor;

} // namespace adt
} // namespace core
} // namespace corvane

#endif
