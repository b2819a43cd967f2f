// IndexThrown: reads the index carried by the IndexOutOfBoundsException that
// a call throws, deleting the exception as every catcher must.
#ifndef VELORIN_TESTS_CORVANE_BASE_INDEXTHROWN_H
#define VELORIN_TESTS_CORVANE_BASE_INDEXTHROWN_H

#include <corvane/IndexOutOfBoundsException.h>

// The index carried by the IndexOutOfBoundsException that call throws, or
// -2 when it throws none.
template <typename Call> long indexThrownBy(Call call) {
    try {
        call();
    } catch (corvane::exceptions::IndexOutOfBoundsException* error) {
        long index = error->getIndex();
        delete error;
        return index;
    }
    return -2;
}

#endif
