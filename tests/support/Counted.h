// Counted: a small test type that counts its constructions and destructions,
// so a test can check who deleted what and that nothing was deleted twice.
//
// Usage: `Counted::reset()` at the start of a test, then compare `live()`,
// `constructed()` and `destroyed()` with what the code under test should do.
#ifndef VELORIN_TESTS_SUPPORT_COUNTED_H
#define VELORIN_TESTS_SUPPORT_COUNTED_H

class Counted {
public:
    explicit Counted(int value = 0) : value_(value) { ++constructions(); }
    Counted(const Counted& other) : value_(other.value_) { ++constructions(); }
    Counted& operator=(const Counted&) = default;
    virtual ~Counted() { ++destructions(); }

    int value() const { return value_; }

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
