// StdValue: element boxes that remember whether they own their element.
#include <corvane.core.adt.std/StdValue.h>

#include <cstddef>

#include <corvane.core/CRuntime.h>

namespace corvane {
namespace core {
namespace adt {
namespace std {

using corvane::core::base::CRuntime_calloc;
using corvane::core::base::CRuntime_free;

// Wraps an element pointer in a heap record with function slots and two release flags. The
// constructors differ only in the flags they give one shared builder, and free_StdValue reads
// those flags to decide how the element goes. The slots cast the pointer they receive back to
// StdValue, so the interface must sit at offset 0.
static_assert(offsetof(StdValue, super) == 0, "the box record must start with its interface");

namespace {

StdValue* createStdValue(void* element, corvane::core::bool32 freeWithCRuntime,
                         corvane::core::bool32 freeAsIObject) {
    StdValue* box = static_cast<StdValue*>(CRuntime_calloc(1, sizeof(StdValue)));
    // The element is untouched on this path, so it stays with the caller.
    if (!box) {
        return nullptr;
    }
    box->super.super.free = free_StdValue;           // generic release
    box->super.free = free_StdValue;                 // releases box and owned element
    box->super.replaceValue = StdValue_replaceValue; // swaps the element
    box->super.getValue = StdValue_getValue;         // borrowed element
    box->val = element;
    box->freeWithCRuntime = freeWithCRuntime;
    box->freeAsIObject = freeAsIObject;
    return box;
}

} // namespace

StdValue* new_StdValue(void* element) {
    return createStdValue(element, 1, 0);
}

StdValue* new_StdValue_ref(void* element) {
    return createStdValue(element, 0, 0);
}

StdValue* new_StdValue_IObject(void* object) {
    return createStdValue(object, 0, 1);
}

StdValue* new_StdValue_IObject_ref(void* object) {
    return createStdValue(object, 0, 0);
}

void* free_StdValue(void* self) {
    if (!self) {
        return nullptr;
    }
    StdValue* box = static_cast<StdValue*>(self);
    // At most one release runs; with both flags 0 the element outlives its box.
    if (box->val && box->freeWithCRuntime) {
        CRuntime_free(box->val);
    } else if (box->val && box->freeAsIObject) {
        IObject_free(box->val);
    }
    return CRuntime_free(box);
}

void* StdValue_unbox(_IValue* box) {
    // Swapping in null first makes free_StdValue skip the element, which would otherwise be
    // released before it is answered.
    void* element = box->replaceValue(box, nullptr);
    box->free(box);
    return element;
}

void* StdValue_replaceValue(void* self, void* element) {
    StdValue* box = static_cast<StdValue*>(self);
    void* previous = box->val;
    // The flags stay, so an element put into a new_StdValue box is later released with
    // CRuntime_free.
    box->val = element;
    return previous;
}

const void* StdValue_getValue(const void* self) {
    return static_cast<const StdValue*>(self)->val;
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane
