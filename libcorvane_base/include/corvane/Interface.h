// Interface: the root of every pure interface of the object layer.
//
// An interface has no state; its only virtual operation is the destructor, so
// an object can be deleted through any of its interfaces. Objects of the layer
// are not assignable, and neither are their interfaces.
// Nothing here throws.
#ifndef CORVANE_INTERFACE_H
#define CORVANE_INTERFACE_H

namespace corvane {

class Interface {
public:
    virtual ~Interface();

    Interface& operator=(const Interface&) = delete;

protected:
    Interface() = default;
    Interface(const Interface&) = default;
};

} // namespace corvane

#endif
