// Fuzz target: a document through the two-pass conversion (Conversion) as
// the command runs it, in both formats, with the markup's markers in its
// dictionary (fuzz_conversion.dict). Besides the sanitizers' findings it
// checks what holds for every document:
//   - the HTML page and the LaTeX document have their whole frame; a safe
//     content division holds only the renderers' own tags, none closed
//     before it was opened;
//   - every counted allocation and every object is given back;
//   - a second conversion of the same document writes the same bytes;
//   - so does a conversion that reads the document in reads of at most a
//     few bytes, split into two inputs at a line end where the block parser
//     stands as at the start of an input (outside any comment, quotation,
//     open paragraph or list, bibliography run, verbatim block or margin
//     note), with empty inputs around the two parts when bit 4 says so: a
//     new input starts in exactly that state, and an empty one adds nothing.
//
// Input layout: a settings byte, a split byte, a read byte, then the
// document.
//   settings  bit 0     content-only HTML
//             bits 1-2  the document class: article, report, book, or empty
//             bit 3     a safe page
//             bit 4     empty inputs before, between and after the parts
//             bit 5     the inputs have names, so that the warnings about
//                       them are written (on standard error, not compared)
//             bit 6     the page's language is de-CH
//   split     which of the line ends above splits the document (by rank,
//             modulo their number; a document without one is not split)
//   read      the largest read of the split conversion, 1 to 256 bytes
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <corvane.io/InputStream.h>
#include <corvane.io/OutputStream.h>
#include <corvane.io/PrintWriter.h>
#include <corvane.io/WholeInput.h>
#include <corvane/Object.h>
#include <corvane/String.h>
#include <velorin/Conversion.h>
#include <velorin/Line.h>
#include <velorin/Page.h>
#include <velorin/RunState.h>

#include "FuzzSupport.h"
#include "MemoryEndPoint.h"
#include "PrintedDocument.h"

using corvane::base::String;
using corvane::io::InputStream;
using corvane::io::OutputStream;
using corvane::io::PrintWriter;
using corvane::io::WholeInput;
using velorin::Conversion;
using velorin::Line;
using velorin::LineRule;
using velorin::Page;

namespace {

const char* const DOCUMENT_CLASSES[] = {"article", "report", "book", ""};

struct Settings {
    const char* documentClass;
    bool contentOnly;
    bool safe;
    bool named;
    bool language;
};

// Hands out at most `most` bytes a read, as a pipe or a slow device may.
class ShortReads : public MemoryEndPoint {
public:
    ShortReads(const std::string& bytes, long most) : MemoryEndPoint(bytes), most(most) {}

    long read(unsigned char* buffer, long length) const override {
        return MemoryEndPoint::read(buffer, length < most ? length : most);
    }

private:
    long most;
};

// An input of the conversion, read in reads of at most `most` bytes (0: as
// many as asked).
WholeInput* readWhole(const std::string& bytes, long most) {
    if (most == 0) {
        MemoryEndPoint memory(bytes);
        InputStream input(memory);
        return new WholeInput(input);
    }
    ShortReads memory(bytes, most);
    InputStream input(memory);
    return new WholeInput(input);
}

struct Output {
    std::string html;
    std::string tex;
};

// The inputs through the two passes in one format, from a fresh run state,
// which is put back afterwards.
std::string convert(const Settings& settings, const std::vector<std::string>& inputs, long most,
                    bool tex) {
    velorin::RunState::reset();
    std::string text;
    {
        Conversion conversion(String(settings.documentClass), String("twocolumn,A4"),
                              String("moreverb, extra"), settings.contentOnly);
        conversion.getPage().setSafe(settings.safe);
        if (settings.language) {
            conversion.getPage().setLanguage(String("de-CH"));
        }
        for (std::size_t rank = 0; rank < inputs.size(); ++rank) {
            WholeInput* input = readWhole(inputs[rank], most);
            if (settings.named) {
                conversion.parse(input, "part" + std::to_string(rank) + ".vel");
            } else {
                conversion.parse(input);
            }
        }
        text = printedDocument(conversion, tex);
    }
    velorin::RunState::reset();
    return text;
}

Output convertBoth(const Settings& settings, const std::vector<std::string>& inputs, long most) {
    return Output{convert(settings, inputs, most, false), convert(settings, inputs, most, true)};
}

bool startsWith(const std::string& text, const char* start) {
    return text.compare(0, std::strlen(start), start) == 0;
}

bool endsWith(const std::string& text, const char* end) {
    const std::size_t length = std::strlen(end);
    return text.size() >= length && text.compare(text.size() - length, length, end) == 0;
}

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// On a safe content division every '<' opens or closes a tag the renderers
// write, and none is closed more often than it was opened before. (Not every
// one opened is closed: a depth-7 heading runs into what follows it, the
// rows of the references table are left to end with it, and a quotation
// marker left open at the end of an input stays open.)
bool onlyOwnTagsClosedAfterOpened(const std::string& html) {
    static const char* const OWN[] = {"p",  "h1",  "h2",    "h3", "h4", "h5",         "h6",
                                      "h7", "i",   "u",     "b",  "a",  "ul",         "ol",
                                      "li", "pre", "table", "tr", "td", "blockquote", "div"};
    std::map<std::string, long> open;
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        std::size_t start = at + 1;
        const bool closing = start < html.size() && html[start] == '/';
        if (closing) {
            ++start;
        }
        std::size_t end = start;
        while (end < html.size() && isNameCharacter(html[end])) {
            ++end;
        }
        const std::string name = html.substr(start, end - start);
        bool known = false;
        for (const char* own : OWN) {
            known = known || name == own;
        }
        if (!known || end == html.size() || (html[end] != '>' && html[end] != ' ')) {
            return false;
        }
        long& depth = open[name];
        depth += closing ? -1 : 1;
        if (depth < 0) {
            return false;
        }
    }
    return true;
}

void checkFrame(const Settings& settings, const Output& output) {
    if (settings.contentOnly) {
        fuzzCheck(startsWith(output.html, "<div class='velorin'>\n") &&
                      endsWith(output.html, "</div>\n"),
                  "the content division is whole");
        fuzzCheck(!settings.safe || onlyOwnTagsClosedAfterOpened(output.html),
                  "a safe page holds only its own tags, none closed before it is opened");
    } else {
        fuzzCheck(startsWith(output.html, "<!DOCTYPE html>\n<html") &&
                      endsWith(output.html, "</div>\n</main>\n</body>\n</html>\n"),
                  "the HTML page is whole");
    }
    fuzzCheck(startsWith(output.tex, "\\documentclass[") &&
                  endsWith(output.tex, "\\end{document}\n"),
              "the LaTeX document is whole");
}

// Where the block parser stands after each line of the document: the byte
// offsets after the line ends at which it stands as at the start of an
// input. Lines and line ends are the line parser's: a line feed, a carriage
// return, or both in that order end a line, and a zero byte ends the text
// of its line. The rules are the parser's, in its order, by the same
// predicates of Line.
std::vector<std::size_t> freshLineEnds(const std::string& document) {
    enum class Run { NONE, REFERENCES, VERBATIM, MARGIN_NOTE };
    Run run = Run::NONE;
    bool inComment = false;
    bool inQuotation = false;
    std::vector<std::size_t> ends;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = document.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            return ends;
        }
        std::size_t next = end + 1;
        if (document[end] == '\r' && next < document.size() && document[next] == '\n') {
            ++next;
        }
        const Line line(new String(document.substr(start, end - start).c_str()));
        bool fresh = false;
        if (inComment) {
            inComment = line.startsWith(LineRule::COMMENT) == 0;
            fresh = !inComment;
        } else if (run == Run::REFERENCES) {
            fresh = line.isWhitespace();
        } else if (run == Run::VERBATIM) {
            fresh = line.startsWith(LineRule::VERBATIM) != 0;
        } else if (run == Run::MARGIN_NOTE) {
            fresh = line.startsWith(LineRule::MARGIN_NOTE) != 0;
        } else if (line.startsWithPlainCharacter()) {
        } else if (line.isWhitespace() || line.startsWithDots() != 0) {
            fresh = true;
        } else if (line.startsWith(LineRule::REFERENCE) != 0) {
            run = Run::REFERENCES;
        } else if (line.startsWith(LineRule::TITLE) != 0) {
            fresh = true;
        } else if (line.startsWithListCharacter() || line.startsWithListNumber()) {
        } else if (line.startsWith(LineRule::VERBATIM) != 0) {
            run = Run::VERBATIM;
        } else if (line.startsWith(LineRule::MARGIN_NOTE) != 0) {
            run = Run::MARGIN_NOTE;
        } else if (line.startsWith(LineRule::COMMENT) != 0) {
            inComment = true;
        } else if (line.startsWith(LineRule::QUOTATION) != 0) {
            inQuotation = !inQuotation;
            fresh = true;
        }
        if (fresh) {
            run = Run::NONE;
            if (!inQuotation) {
                ends.push_back(next);
            }
        }
        start = next;
    }
}

void convertAndCheck(std::uint8_t flags, std::uint8_t split, std::uint8_t read,
                     const std::string& document) {
    const Settings settings{DOCUMENT_CLASSES[(flags >> 1) & 0x03], (flags & 0x01) != 0,
                            (flags & 0x08) != 0, (flags & 0x20) != 0, (flags & 0x40) != 0};
    const bool emptyInputs = (flags & 0x10) != 0;

    const std::int64_t objects = corvane::Object::getObjectCount();
    CountedBalance balance;
    const Output whole = convertBoth(settings, {document}, 0);
    checkFrame(settings, whole);

    const Output again = convertBoth(settings, {document}, 0);
    fuzzCheck(again.html == whole.html && again.tex == whole.tex,
              "a second conversion writes the same bytes");

    const std::vector<std::size_t> ends = freshLineEnds(document);
    std::vector<std::string> inputs;
    if (ends.empty()) {
        inputs.push_back(document);
    } else {
        const std::size_t at = ends[split % ends.size()];
        inputs.push_back(document.substr(0, at));
        inputs.push_back(document.substr(at));
    }
    if (emptyInputs) {
        inputs.insert(inputs.begin() + 1, std::string());
        inputs.insert(inputs.begin(), std::string());
        inputs.push_back(std::string());
    }
    const Output parts = convertBoth(settings, inputs, 1 + static_cast<long>(read));
    fuzzCheck(parts.html == whole.html,
              "short reads, a split at a fresh line end and empty inputs change no HTML byte");
    fuzzCheck(parts.tex == whole.tex,
              "short reads, a split at a fresh line end and empty inputs change no LaTeX byte");
    fuzzCheck(corvane::Object::getObjectCount() == objects, "every object is destroyed");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Process-wide objects made on first use belong to no document: make
    // them now, before counting starts, so that the balance of the first
    // input holds too.
    const char* const everyBlock =
        ".a\n-t\n--s\no i\n1) j\n[k] r\n\nsee [k] /x/ *y*\n~\nv\n~\n@\nm\n@\n|\n!\nc\n!\n";
    convertAndCheck(0x00, 0, 0, everyBlock);
    convertAndCheck(0x79, 1, 3, everyBlock);
    corvane::Object::startTest();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t flags = input.takeByte();
    const std::uint8_t split = input.takeByte();
    const std::uint8_t read = input.takeByte();
    convertAndCheck(flags, split, read, input.rest());
    return 0;
}
