// CountedObject: an object-layer test type (derived from corvane::Object) that
// counts its constructions and destructions, so a test can check that a
// container or holder deleted exactly what it owns, and nothing twice.
//
// Usage: `CountedObject::reset()` at the start of a test, then compare
// `live()`, `constructed()` and `destroyed()` with what the code under test
// should have done. clone() returns a new CountedObject (counted like any
// construction) that the caller deletes; equals() compares the values.
#ifndef VELORIN_TESTS_SUPPORT_COUNTEDOBJECT_H
#define VELORIN_TESTS_SUPPORT_COUNTEDOBJECT_H

#include <corvane/ICloneable.h>
#include <corvane/Object.h>

class CountedObject : public corvane::Object, public corvane::ICloneable {
public:
    explicit CountedObject(int value = 0) : value_(value) { ++constructions(); }
    CountedObject(const CountedObject& other)
        : corvane::Object(other), corvane::ICloneable(other), value_(other.value_) {
        ++constructions();
    }
    ~CountedObject() override { ++destructions(); }

    CountedObject* clone() const override { return new CountedObject(*this); }

    int value() const { return value_; }
    bool equals(const CountedObject& other) const { return value_ == other.value_; }

    static void reset() {
        constructions() = 0;
        destructions() = 0;
    }
    static int constructed() { return constructions(); }
    static int destroyed() { return destructions(); }
    static int live() { return constructions() - destructions(); }

private:
    static int& constructions() {
        static int count = 0;
        return count;
    }
    static int& destructions() {
        static int count = 0;
        return count;
    }

    int value_;
};

#endif
