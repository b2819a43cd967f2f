// CoreElement: the one conversion from the untyped element pointers of the
// core containers back to the typed elements of the templates.
//
// The core answers elements read-only (const void*) because it never touches
// them; the templates stored non-const T* there, so giving the constness back
// is sound. Nothing here allocates or throws.
#ifndef CORVANE_ADT_STD_COREELEMENT_H
#define CORVANE_ADT_STD_COREELEMENT_H

namespace corvane {
namespace adt {
namespace std {
namespace detail {

template <class T> T* fromCore(const void* element) {
    return static_cast<T*>(const_cast<void*>(element));
}

} // namespace detail
} // namespace std
} // namespace adt
} // namespace corvane

#endif
