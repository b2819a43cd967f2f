// StdVector: the rank-addressed vector of the core, a circular array of
// element boxes that doubles when full.
//
// Each element stays in the box it was inserted with, so its ownership
// travels with it while ranks shift: `free` releases exactly the elements
// inserted with `add` (runtime memory) or `addObject` (core objects), never
// those inserted with `addRef`. `removeFrom` and `set` hand elements back;
// `get` lends. A rank outside the valid range is refused and leaves the
// vector unchanged (see the record's contract).
#ifndef CORVANE_CORE_ADT_STD_STDVECTOR_H
#define CORVANE_CORE_ADT_STD_STDVECTOR_H

#include <cstdint>

#include <corvane.core.adt/IObject.h>
#include <corvane.core.adt/IValue.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

// Contract (r is a rank; ranks count from 0):
// - `add`, `addRef`, `addObject` (0 <= r <= size) insert the element at rank
//   r and answer 1; for any other rank, and when the box or the growth of
//   the array cannot be allocated, they answer 0, store nothing, and the
//   element stays the caller's. A growth that fails keeps the old array.
// - `set` (0 <= r < size) stores the element in the box at rank r (the box
//   keeps its ownership flags) and hands the previous element back.
// - `removeFrom` (0 <= r < size) hands the element at rank r back unreleased.
// - `get` (0 <= r < size) lends the element at rank r.
// - `set`, `removeFrom` and `get` answer null for any other rank and change
//   nothing (a null element is stored like any other, so null alone does not
//   tell the two apart).
typedef struct _IVector {
    _IObject super;            // generic release, same function as free
    void* (*free)(void* self); // releases every box (and owned elements); null
    corvane::core::bool32 (*add)(void* self, ::std::int32_t rank, void* element);
    corvane::core::bool32 (*addRef)(void* self, ::std::int32_t rank, void* element);
    corvane::core::bool32 (*addObject)(void* self, ::std::int32_t rank, void* object);
    void* (*set)(void* self, ::std::int32_t rank, void* element);
    void* (*removeFrom)(void* self, ::std::int32_t rank);
    const void* (*get)(const void* self, ::std::int32_t rank);
    ::std::int32_t (*size)(const void* self);
    corvane::core::bool32 (*isEmpty)(const void* self);
} IVector;

// Invariants: empty when f == b; size == (N - f + b) mod N; at most N - 1
// elements; rank r lives in slot (f + r) mod N; every live slot holds one
// box and every other slot is null.
typedef struct _StdVector {
    IVector super;    // filled by new_StdVector
    _IValue** V;      // owned circular array of N owned boxes
    ::std::int32_t f; // slot of rank 0
    ::std::int32_t b; // slot one past the last rank
    ::std::int32_t N; // number of slots; 1 at creation, doubling
} StdVector;

// New empty vector; the caller releases it with its `free`. Null, with
// nothing left allocated, on failure.
StdVector* new_StdVector();
void* free_StdVector(void* self);
corvane::core::bool32 StdVector_add(void* self, ::std::int32_t rank, void* element);
corvane::core::bool32 StdVector_add_ref(void* self, ::std::int32_t rank, void* element);
corvane::core::bool32 StdVector_add_IObject(void* self, ::std::int32_t rank, void* object);
void* StdVector_set(void* self, ::std::int32_t rank, void* element);
void* StdVector_removeFrom(void* self, ::std::int32_t rank);
const void* StdVector_get(const void* self, ::std::int32_t rank);
::std::int32_t StdVector_size(const void* self);
corvane::core::bool32 StdVector_isEmpty(const void* self);

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
