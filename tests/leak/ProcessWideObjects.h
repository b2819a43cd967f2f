// The objects a process makes once and never releases (the standard streams
// and the shared empty String), made before a test first measures the
// counted allocations, so that they never count as left behind.
#ifndef TESTS_LEAK_PROCESSWIDEOBJECTS_H
#define TESTS_LEAK_PROCESSWIDEOBJECTS_H

#include <corvane.io/IO.h>
#include <corvane/String.h>

inline void makeProcessWideObjects() {
    corvane::io::IO::in();
    corvane::io::IO::out();
    corvane::io::IO::err();
    corvane::base::String::emptyString();
}

#endif
