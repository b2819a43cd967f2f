// Object: the root of every concrete class of the object layer.
//
// Besides being the common base, Object keeps an optional count of live
// instances for leak checks. Counting is off by default (the converter never
// turns it on); startTest()/stopTest() switch it on and off and nest, so a
// test may start counting inside code that already counts. While it is on,
// every construction and destruction changes the count under a core mutex.
//
// Objects of the layer are not assignable: the assignment operator is deleted,
// so an attempt is a compile-time error. Copy construction is allowed where a
// class offers it and is counted like any other construction.
//
// Ownership: nothing here hands out objects.
// Failures: stopTest() without a matching startTest() writes
// "Object::stopTest(): called on non-testing object, aborting!\n" to standard
// error and ends the program abnormally. The outermost startTest() throws
// ::std::bad_alloc (by value, counting still off) when its lock cannot be
// made. Nothing else here throws.
#ifndef CORVANE_OBJECT_H
#define CORVANE_OBJECT_H

#include <cstdint>

namespace corvane {

class Object {
public:
    // Inline: every object of the layer is counted through these, and outside
    // test mode the count is one test of the mode.
    Object() { countWhileTesting(+1); }
    Object(const Object&) { countWhileTesting(+1); }
    virtual ~Object() { countWhileTesting(-1); }

    Object& operator=(const Object&) = delete;

    // Kept for the classes that expect them; they have no effect.
    void notify();
    void notifyAll();
    void wait();
    void wait(long milliseconds);
    void wait(long milliseconds, int nanoseconds);
    void finalize();
    static void incrementObjectCount();
    static void decrementObjectCount();

    // Live objects counted while test mode was on (read under the lock while
    // it is on). Outside test mode the value stays whatever it last was.
    static ::std::int64_t getObjectCount();

    // Switch counting on, or deepen the nesting when it is already on. The
    // lock lives from the outermost startTest() to its matching stopTest().
    static void startTest();
    // Undo one startTest(); the outermost one switches counting off and
    // releases the lock. Aborts (see above) when counting is off.
    static void stopTest();

private:
    // Nesting depth of test mode; 0 means counting is off. Only the static
    // operations above change it.
    static ::std::int32_t testDepth;

    static void countWhileTesting(int delta) {
        if (testDepth != 0) {
            changeObjectCount(delta);
        }
    }
    // Moves the count under the lock; test mode is on.
    static void changeObjectCount(int delta);
};

} // namespace corvane

#endif
