// InterfaceOf: the interface record of a core object that may not exist.
//
// A constructor of this library answers null when its allocation fails, and
// the functions that hand out its interface record (the factory, the copy
// members) pass that null on rather than reach through it. Private to the
// library's sources.
#ifndef CORVANE_CORE_ADT_STD_INTERFACEOF_H
#define CORVANE_CORE_ADT_STD_INTERFACEOF_H

namespace corvane {
namespace core {
namespace adt {
namespace std {

// The record `super` at the start of `object`; null for a null object.
template <typename Object> auto interfaceOf(Object* object) -> decltype(&object->super) {
    return object ? &object->super : nullptr;
}

} // namespace std
} // namespace adt
} // namespace core
} // namespace corvane

#endif
