// CoreElement: the one conversion from the untyped element pointers of the
// core containers back to the typed elements of the templates.
//
// The core answers elements read-only (const void*) because it never touches
// them; the templates stored non-const T* there, so giving the constness back
// is sound. The checks below turn a core object the core could not make
// (answered null for want of memory) into ::std::bad_alloc.
#ifndef CORVANE_ADT_STD_COREELEMENT_H
#define CORVANE_ADT_STD_COREELEMENT_H

#include <new>

namespace corvane {
namespace adt {
namespace std {
namespace detail {

template <class T> T* fromCore(const void* element) {
    return static_cast<T*>(const_cast<void*>(element));
}

// The core's answer, which is null only when the core ran out of memory.
template <class P> P* made(P* answer) {
    if (answer == nullptr) {
        throw ::std::bad_alloc();
    }
    return answer;
}

// A new Wrapper taking ownership of a core object the core has just made;
// when either cannot be made, nothing is left behind and ::std::bad_alloc
// passes on.
template <class Wrapper, class CoreObject> Wrapper* wrapMade(CoreObject* object) {
    made(object);
    try {
        return new Wrapper(object);
    } catch (...) {
        object->free(object);
        throw;
    }
}

} // namespace detail
} // namespace std
} // namespace adt
} // namespace corvane

#endif
