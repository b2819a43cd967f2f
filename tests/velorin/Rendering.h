// Rendering: helpers of the document model's tests. With the end point over
// memory of the test support (MemoryEndPoint), the model's real parser,
// streams and writers run without files; the functions below parse a text
// into a page and render blocks or pages as text.
#ifndef VELORIN_TESTS_VELORIN_RENDERING_H
#define VELORIN_TESTS_VELORIN_RENDERING_H

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include <corvane.adt/IIterator.h>
#include <corvane.adt/ISequence.h>
#include <corvane.io/IEndPoint.h>
#include <corvane.io/InputStream.h>
#include <corvane.io/OutputStream.h>
#include <corvane.io/PrintWriter.h>
#include <corvane/Object.h>
#include <corvane/String.h>
#include <velorin/Block.h>
#include <velorin/Line.h>
#include <velorin/Page.h>

#include "MemoryEndPoint.h"

// What render(writer) writes through a plain PrintWriter.
template <typename Render> std::string rendered(Render render) {
    MemoryEndPoint sink;
    corvane::io::OutputStream stream(sink);
    {
        corvane::io::PrintWriter writer(stream);
        render(writer);
    }
    return sink.written();
}

inline std::string html(const velorin::Block& block) {
    return rendered([&](corvane::io::PrintWriter& w) { block.print(w); });
}

inline std::string tex(const velorin::Block& block) {
    return rendered([&](corvane::io::PrintWriter& w) { block.printTex(w); });
}

inline velorin::Line lineOf(const char* text) {
    return velorin::Line(new corvane::base::String(text));
}

// A page with the given class, no options or packages, in content-only mode
// unless asked otherwise.
inline std::unique_ptr<velorin::Page> newPage(const char* documentClass = "article",
                                              bool contentOnly = true, const char* packages = "",
                                              const char* parameters = "") {
    return std::unique_ptr<velorin::Page>(
        new velorin::Page(corvane::base::String(documentClass), corvane::base::String(parameters),
                          corvane::base::String(packages), contentOnly));
}

inline void parseInto(velorin::Page& page, const std::string& text) {
    MemoryEndPoint source(text);
    corvane::io::InputStream input(source);
    page.parse(input);
}

inline std::unique_ptr<velorin::Page> parsed(const std::string& text,
                                             const char* documentClass = "article") {
    std::unique_ptr<velorin::Page> page = newPage(documentClass);
    parseInto(*page, text);
    return page;
}

inline std::string html(const velorin::Page& page) {
    return rendered([&](corvane::io::PrintWriter& w) { page.print(w); });
}

// The LaTeX of every block in order, without the preamble.
inline std::string texOfBlocks(const velorin::Page& page) {
    return rendered([&](corvane::io::PrintWriter& w) {
        const corvane::adt::IIterator<velorin::Block>* each = page.getBlocks().elements();
        while (each->hasNext()) {
            each->next()->printTex(w);
        }
        delete each;
    });
}

// The type codes of the page's blocks, in order, as "6 3 6".
inline std::string typesOf(const velorin::Page& page) {
    std::string types;
    const corvane::adt::IIterator<velorin::Block>* each = page.getBlocks().elements();
    while (each->hasNext()) {
        types += (types.empty() ? "" : " ") + std::to_string(each->next()->getType());
    }
    delete each;
    return types;
}

#endif
