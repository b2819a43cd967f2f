// Fuzz target: arbitrary bytes as a Velorin document. The bytes are parsed
// into a Page through a memory stream and the page is printed as HTML (through
// an HTMLWriter) and as LaTeX (through a PrintWriter), both into memory; then
// the page is destroyed and the counted allocations must be back where they
// were before it was built. The same inputs then go through the two-pass
// Conversion, which prints each block as it parses it, once per format: its
// output must be the page's, byte for byte.
//
// Input layout: one settings byte, then the document.
//   bit 0     content-only HTML
//   bits 1-2  the document class: article, report, book, or empty
//   bit 3     the document is also loaded as the stylesheet
//   bit 4     the document is parsed as two inputs, split in the middle
//   bit 5     the HTML page is also printed through the native stream form
//   bit 6     the document is read through a File over a system stream (a
//             memory FILE*), the way the command reads its input files,
//             rather than through the memory end point
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <corvane.io/FileInputStream.h>
#include <corvane.io/InputStream.h>
#include <corvane.io/OutputStream.h>
#include <corvane.io/PrintWriter.h>
#include <corvane.io/WholeInput.h>
#include <corvane/String.h>
#include <velorin/Conversion.h>
#include <velorin/Page.h>
#include <velorin/RunState.h>

#include "FuzzSupport.h"
#include "MemoryEndPoint.h"
#include "PrintedDocument.h"

using corvane::base::String;
using corvane::io::FileInputStream;
using corvane::io::InputStream;
using corvane::io::OutputStream;
using corvane::io::PrintWriter;
using corvane::io::WholeInput;
using velorin::Conversion;
using velorin::Page;

namespace {

const char* const DOCUMENT_CLASSES[] = {"article", "report", "book", ""};

// Sink of the native-stream printing; opened once for the whole session.
std::FILE* nullStream = nullptr;

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void parseInto(Page& page, const std::string& bytes, bool throughFile) {
    // A memory FILE* cannot be empty; the empty input takes the memory end point.
    if (throughFile && !bytes.empty()) {
        std::string buffer = bytes;
        std::FILE* stream = ::fmemopen(&buffer[0], buffer.size(), "rb");
        fuzzCheck(stream != nullptr, "a memory stream opens");
        {
            FileInputStream input(static_cast<void*>(stream));
            page.parse(input);
        }
        std::fclose(stream);
        return;
    }
    MemoryEndPoint memory(bytes);
    InputStream input(memory);
    page.parse(input);
}

// The input read whole, from a memory FILE* or the memory end point as
// parseInto reads it; the caller deletes it.
WholeInput* readWhole(const std::string& bytes, bool throughFile) {
    if (throughFile && !bytes.empty()) {
        std::string buffer = bytes;
        std::FILE* stream = ::fmemopen(&buffer[0], buffer.size(), "rb");
        fuzzCheck(stream != nullptr, "a memory stream opens");
        WholeInput* whole = nullptr;
        {
            FileInputStream input(static_cast<void*>(stream));
            whole = new WholeInput(input);
        }
        std::fclose(stream);
        return whole;
    }
    MemoryEndPoint memory(bytes);
    InputStream input(memory);
    return new WholeInput(input);
}

// The document through the two passes, in one format; the model's run state
// starts afresh and is put back afterwards, since a conversion advances it
// as the page does.
std::string convertInTwoPasses(const char* documentClass, bool contentOnly,
                               const std::vector<std::string>& inputs, bool throughFile,
                               const std::string* styleSheet, bool safe, bool tex) {
    velorin::RunState::reset();
    std::string text;
    {
        Conversion conversion(String(documentClass), String("twocolumn,A4"),
                              String("moreverb, extra"), contentOnly);
        conversion.getPage().setSafe(safe);
        for (const std::string& input : inputs) {
            conversion.parse(readWhole(input, throughFile));
        }
        if (styleSheet != nullptr) {
            MemoryEndPoint sheet(*styleSheet);
            InputStream input(sheet);
            conversion.getPage().parseStyleSheet(input);
        }
        text = printedDocument(conversion, tex);
    }
    velorin::RunState::reset();
    return text;
}

// Whether every '<' of the page starts one of the tags the renderers write
// (p, h1 to h7, i, u, b, a, ul, ol, li, pre, table, tr, td, blockquote, div
// and the closing ones): on a safe page the document's own '<' are entities.
bool onlyOwnTags(const std::string& html) {
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        if (at + 1 == html.size() || std::strchr("phiuboltda/", html[at + 1]) == nullptr) {
            return false;
        }
    }
    return true;
}

void convert(std::uint8_t settings, const std::string& document) {
    const bool contentOnly = (settings & 0x01) != 0;
    const char* documentClass = DOCUMENT_CLASSES[(settings >> 1) & 0x03];
    const bool styleSheetToo = (settings & 0x08) != 0;
    const bool twoInputs = (settings & 0x10) != 0;
    const bool nativeToo = (settings & 0x20) != 0;
    const bool throughFile = (settings & 0x40) != 0;
    const bool safe = (settings & 0x80) != 0;

    std::vector<std::string> inputs;
    if (twoInputs) {
        const std::size_t middle = document.size() / 2;
        inputs.push_back(document.substr(0, middle));
        inputs.push_back(document.substr(middle));
    } else {
        inputs.push_back(document);
    }
    const std::string* styleSheet = styleSheetToo ? &document : nullptr;

    CountedBalance balance;
    std::string html;
    std::string tex;
    {
        Page page(String(documentClass), String("twocolumn,A4"), String("moreverb, extra"),
                  contentOnly);
        page.setSafe(safe);
        for (const std::string& input : inputs) {
            parseInto(page, input, throughFile);
        }
        if (styleSheet != nullptr) {
            MemoryEndPoint memory(*styleSheet);
            InputStream input(memory);
            page.parseStyleSheet(input);
        }

        html = printedDocument(page, false);
        fuzzCheck(endsWith(html, contentOnly ? "</div>\n" : "</div>\n</main>\n</body>\n</html>\n"),
                  "HTML ends with the end of the page");
        fuzzCheck(!safe || !contentOnly || onlyOwnTags(html),
                  "a safe page holds no tag of the document's own");
        tex = printedDocument(page, true);
        fuzzCheck(tex.rfind("\\documentclass[", 0) == 0, "LaTeX starts with its preamble");
        fuzzCheck(endsWith(tex, "\\end{document}\n"), "LaTeX ends with the end of the document");
        if (nativeToo && nullStream != nullptr) {
            page.print(static_cast<void*>(nullStream));
        }
    }
    fuzzCheck(convertInTwoPasses(documentClass, contentOnly, inputs, throughFile, styleSheet, safe,
                                 false) == html,
              "the two-pass conversion writes the page's HTML");
    fuzzCheck(convertInTwoPasses(documentClass, contentOnly, inputs, throughFile, styleSheet, safe,
                                 true) == tex,
              "the two-pass conversion writes the page's LaTeX");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    nullStream = std::fopen("/dev/null", "w");
    // Process-wide objects made on first use belong to no document: make
    // them now so that the balance of the first input holds too.
    const char* const everyBlock =
        ".a\n-t\n--s\no i\n1) j\n[k] r\n\nsee [k] /x/ *y*\n~\nv\n~\n@\nm\n@\n|\n!\nc\n!\n";
    convert(0x20, everyBlock);
    convert(0x40, everyBlock);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t settings = input.takeByte();
    convert(settings, input.rest());
    return 0;
}
