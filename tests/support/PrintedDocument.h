// PrintedDocument: what a page or a conversion prints in one format, into
// memory, through the writer the command uses for that format
// (Page::newWriter). Shared by the model's tests and the fuzz targets.
#ifndef TESTS_SUPPORT_PRINTEDDOCUMENT_H
#define TESTS_SUPPORT_PRINTEDDOCUMENT_H

#include <memory>
#include <string>

#include <corvane.io/OutputStream.h>
#include <corvane.io/PrintWriter.h>
#include <velorin/Page.h>

#include "MemoryEndPoint.h"

// Printable: Page or Conversion (anything with print and printTex taking a
// PrintWriter).
template <class Printable> std::string printedDocument(Printable& printable, bool tex) {
    MemoryEndPoint memory;
    {
        corvane::io::OutputStream output(memory);
        const std::unique_ptr<corvane::io::PrintWriter> writer(
            velorin::Page::newWriter(output, tex));
        if (tex) {
            printable.printTex(*writer);
        } else {
            printable.print(*writer);
        }
    }
    return memory.written();
}

#endif
