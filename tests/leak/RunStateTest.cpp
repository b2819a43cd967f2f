// RunState::reset: after it, a document converted in the same process prints
// exactly as it does first in a fresh one, whatever was converted before.
#include <gtest/gtest.h>

#include <string>

#include <corvane.io/HTMLWriter.h>
#include <corvane.io/InputStream.h>
#include <corvane.io/OutputStream.h>
#include <corvane.io/PrintWriter.h>
#include <corvane/String.h>
#include <velorin/Page.h>
#include <velorin/Reference.h>
#include <velorin/RunState.h>

#include "MemoryEndPoint.h"

using corvane::base::String;
using corvane::io::HTMLWriter;
using corvane::io::InputStream;
using corvane::io::OutputStream;
using corvane::io::PrintWriter;
using velorin::Page;
using velorin::RunState;

namespace {

// A shallow heading and two references, so that every run-wide counter moves.
const char* const EARLIER = ". Top\n\n[a] first\n\n[b] second\n\nsee [a] and [b]\n";
// A deeper heading and one reference: its heading class, its ordinal and its
// bibliography frame all depend on the counters.
const char* const LATER = ".. Deep\n\n[k] entry\n\nsee [k]\n";

// The HTML and the LaTeX of the document, one after the other.
std::string convert(const char* document) {
    Page page(String("article"), String(""), String(""), true);
    MemoryEndPoint source{std::string(document)};
    InputStream input(source);
    page.parse(input);
    MemoryEndPoint html;
    MemoryEndPoint tex;
    {
        OutputStream htmlStream(html);
        HTMLWriter htmlWriter(htmlStream);
        page.print(htmlWriter);
        OutputStream texStream(tex);
        PrintWriter texWriter(texStream);
        page.printTex(texWriter);
    }
    return html.written() + tex.written();
}

TEST(RunState, ResetMakesTheNextDocumentPrintAsInAFreshRun) {
    RunState::reset();
    const std::string fresh = convert(LATER);

    RunState::reset();
    convert(EARLIER);
    const std::string unreset = convert(LATER);
    RunState::reset();
    const std::string afterReset = convert(LATER);

    EXPECT_EQ(fresh, afterReset);
    EXPECT_NE(fresh, unreset) << "the earlier document did not move the run-wide state";
    EXPECT_NE(std::string::npos, fresh.find("<h3 class='h2'>Deep</h3>")) << fresh;
    EXPECT_NE(std::string::npos, fresh.find("\\begin{thebibliography}{2}")) << fresh;
}

// The citation registry needs no reset: a destroyed page leaves no key in it.
TEST(RunState, ReferencesOfADestroyedPageAreNotFound) {
    convert(EARLIER);
    RunState::reset();
    EXPECT_EQ(nullptr, velorin::Reference::find("a"));
    EXPECT_EQ(nullptr, velorin::Reference::find("b"));
}

} // namespace
