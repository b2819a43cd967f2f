// ICloneable: an object that can make an independent copy of itself.
//
// Ownership: clone() returns a new object; the caller deletes it.
// Implementations derive from Object first and narrow the result type
// (String::clone returns a String*). Cloning throws nothing.
#ifndef CORVANE_ICLONEABLE_H
#define CORVANE_ICLONEABLE_H

#include <corvane/Interface.h>

namespace corvane {

class ICloneable : public Interface {
public:
    ~ICloneable() override;

    // A new copy of this object; the caller deletes it.
    virtual ICloneable* clone() const = 0;
};

} // namespace corvane

#endif
