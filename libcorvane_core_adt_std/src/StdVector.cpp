// StdVector: a circular array of element boxes addressed by rank.
//
// Insertion and removal move the boxes between slots, never the elements
// between boxes, so every element keeps the ownership flags it was inserted
// with whatever shifts happen around it.
#include <corvane.core.adt.std/StdVector.h>

#include <cstddef>

#include <corvane.core.adt.std/StdADTFactory.h>
#include <corvane.core.adt.std/StdValue.h>
#include <corvane.core/CRuntime.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;

static_assert(offsetof(StdVector, super) == 0, "the vector record must start with its interface");
static_assert(offsetof(IVector, super) == 0, "the vector interface must start with _IObject");

namespace {

const ::std::int32_t DEFAULT_CAPACITY = 1;

const StdVector* asVector(const void* self) {
    return static_cast<const StdVector*>(self);
}

::std::int32_t toIndex(const StdVector* vector, ::std::int32_t rank) {
    return (vector->f + rank) % vector->N;
}

::std::int32_t sizeOf(const StdVector* vector) {
    return (vector->N - vector->f + vector->b) % vector->N;
}

bool checkRank(const StdVector* vector, ::std::int32_t rank) {
    return rank >= 0 && rank < sizeOf(vector);
}

bool checkRankAdd(const StdVector* vector, ::std::int32_t rank) {
    return rank >= 0 && rank <= sizeOf(vector);
}

bool isFull(const StdVector* vector) {
    return sizeOf(vector) == vector->N - 1;
}

_IValue** allocateSlots(::std::int32_t count) {
    return static_cast<_IValue**>(
        CRuntime_calloc(static_cast<::std::size_t>(count), sizeof(_IValue*)));
}

// Doubles the array and lays the boxes out in rank order from slot 0. False,
// with the old array untouched, when the new one cannot be allocated.
bool enlarge(StdVector* vector) {
    ::std::int32_t size = sizeOf(vector);
    _IValue** slots = allocateSlots(2 * vector->N);
    if (!slots) {
        return false;
    }
    for (::std::int32_t rank = 0; rank < size; ++rank) {
        slots[rank] = vector->V[toIndex(vector, rank)];
    }
    CRuntime_free(vector->V);
    vector->V = slots;
    vector->f = 0;
    vector->b = size;
    vector->N *= 2;
    return true;
}

// Places a ready box at a rank already checked, in a vector with a free slot.
void addValue(StdVector* vector, ::std::int32_t rank, _IValue* box) {
    if (rank == 0) {
        vector->f = (vector->N + vector->f - 1) % vector->N;
        vector->V[vector->f] = box;
        return;
    }
    for (::std::int32_t k = sizeOf(vector) - 1; k >= rank; --k) {
        vector->V[toIndex(vector, k + 1)] = vector->V[toIndex(vector, k)];
    }
    vector->V[toIndex(vector, rank)] = box;
    vector->b = (vector->b + 1) % vector->N;
}

// The room comes first and the box second: once the box exists nothing can
// fail, so a failure never has a box (owning the element) to undo.
template <typename MakeBox>
corvane::core::bool32 addWith(void* self, ::std::int32_t rank, void* element, MakeBox makeBox) {
    StdVector* vector = static_cast<StdVector*>(self);
    if (!checkRankAdd(vector, rank) || (isFull(vector) && !enlarge(vector))) {
        return 0;
    }
    _IValue* box = makeBox(element);
    if (!box) {
        return 0;
    }
    addValue(vector, rank, box);
    return 1;
}

// Unlinks the box at a rank already checked and answers it.
_IValue* takeBox(StdVector* vector, ::std::int32_t rank) {
    ::std::int32_t slot = toIndex(vector, rank);
    _IValue* box = vector->V[slot];
    if (rank == 0) {
        vector->V[slot] = nullptr;
        vector->f = (vector->f + 1) % vector->N;
        return box;
    }
    ::std::int32_t size = sizeOf(vector);
    for (::std::int32_t k = rank; k < size - 1; ++k) {
        vector->V[toIndex(vector, k)] = vector->V[toIndex(vector, k + 1)];
    }
    vector->b = (vector->N + vector->b - 1) % vector->N;
    vector->V[vector->b] = nullptr;
    return box;
}

} // namespace

StdVector* new_StdVector() {
    StdVector* vector = static_cast<StdVector*>(CRuntime_calloc(1, sizeof(StdVector)));
    if (!vector) {
        return nullptr;
    }
    vector->super.super.free = free_StdVector;       // generic release
    vector->super.free = free_StdVector;             // boxes, owned elements, array
    vector->super.add = StdVector_add;               // owns runtime memory
    vector->super.addRef = StdVector_add_ref;        // borrows
    vector->super.addObject = StdVector_add_IObject; // owns a core object
    vector->super.set = StdVector_set;               // hands the old element back
    vector->super.removeFrom = StdVector_removeFrom; // hands the element back
    vector->super.get = StdVector_get;               // lends
    vector->super.size = StdVector_size;             // element count
    vector->super.isEmpty = StdVector_isEmpty;       // 1 when no element is held
    vector->N = DEFAULT_CAPACITY;
    vector->V = allocateSlots(vector->N);
    if (!vector->V) {
        return static_cast<StdVector*>(CRuntime_free(vector));
    }
    return vector;
}

void* free_StdVector(void* self) {
    if (!self) {
        return nullptr;
    }
    StdVector* vector = static_cast<StdVector*>(self);
    for (::std::int32_t slot = 0; slot < vector->N; ++slot) {
        IObject_free(vector->V[slot]);
    }
    CRuntime_free(vector->V);
    return CRuntime_free(vector);
}

corvane::core::bool32 StdVector_add(void* self, ::std::int32_t rank, void* element) {
    return addWith(self, rank, element, StdADTFactory_createValue);
}

corvane::core::bool32 StdVector_add_ref(void* self, ::std::int32_t rank, void* element) {
    return addWith(self, rank, element, StdADTFactory_createValue_ref);
}

corvane::core::bool32 StdVector_add_IObject(void* self, ::std::int32_t rank, void* object) {
    return addWith(self, rank, object, StdADTFactory_createValue_IObject);
}

void* StdVector_set(void* self, ::std::int32_t rank, void* element) {
    StdVector* vector = static_cast<StdVector*>(self);
    if (!checkRank(vector, rank)) {
        return nullptr;
    }
    _IValue* box = vector->V[toIndex(vector, rank)];
    return box->replaceValue(box, element);
}

void* StdVector_removeFrom(void* self, ::std::int32_t rank) {
    StdVector* vector = static_cast<StdVector*>(self);
    if (!checkRank(vector, rank)) {
        return nullptr;
    }
    return StdValue_unbox(takeBox(vector, rank));
}

const void* StdVector_get(const void* self, ::std::int32_t rank) {
    const StdVector* vector = asVector(self);
    if (!checkRank(vector, rank)) {
        return nullptr;
    }
    const _IValue* box = vector->V[toIndex(vector, rank)];
    return box->getValue(box);
}

::std::int32_t StdVector_size(const void* self) {
    return sizeOf(asVector(self));
}

corvane::core::bool32 StdVector_isEmpty(const void* self) {
    const StdVector* vector = asVector(self);
    return vector->f == vector->b ? 1 : 0;
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
