// Reads .cases files into GoldenCase records; the format is described in
// GoldenCase.h.
#include "GoldenCase.h"

#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace {

// Parses case files in two stages: readRawFile splits the text into cases and sections by their
// marks, then a CaseBuilder for each case interprets the sections and turns them into expected
// runs. Parsing problems travel as exceptions up to loadFile, which turns them into a GoldenCase
// with loadError set, so a bad file shows up as a failing case instead of stopping the load. The
// engine lines are read once by loadGoldenCases and handed down by reference to wherever the mark
// may stand. loadGoldenCases also flags cases whose test names collide.
const std::string ENGINE_LINES_FILE = "engine-lines.tex";
const std::string ENGINE_LINES_MARK = "{engine lines}";

// The preamble that every "latex body" expectation follows.
std::string defaultLatexPreamble(const std::string& engineLines) {
    // engineLines goes in as it is, so it must bring its own final line feed, or \makeindex would
    // join its last line. The text ends just after \begin{document}, where a "body" section takes
    // over.
    return "\\documentclass[]{article}\n"
           "\\usepackage{moreverb}\n"
           "\\usepackage{verbatim}\n"
           "\\usepackage{graphicx}\n"
           "\\usepackage{epstopdf}\n"
           "\\usepackage{float}\n"
           "\\usepackage{textcomp}\n" +
           engineLines +
           "\\makeindex\n"
           "\\begin{document}\n";
}

// The blank belongs to the mark, so everything after it is the case name and a bare "===" opens no
// case.
const std::string CASE_MARK = "=== ";
const std::string SECTION_MARK = ":::";

// A section before its kind is interpreted. words is rest split at white space, for names and
// flags; rest keeps the header text exactly, for kinds where quotes or inner blanks matter. line
// is the header's line number, counted from 1.
struct Section {
    std::string kind;
    std::vector<std::string> words;
    std::string rest;
    std::vector<std::string> lines;
    int line = 0;
};

struct RawCase {
    std::string name;
    int line = 0;
    std::vector<Section> sections;
};

class CaseError : public std::runtime_error {
public:
    CaseError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message) {}
};

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// Words separated by blanks; a word in single quotes may hold blanks or be empty.
std::vector<std::string> splitArguments(const std::string& text, int line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        std::string word;
        // One word may mix quoted and bare pieces, since a quote ends no word: x'y z'w gives "xy
        // zw". A lone '' skips the blank test and still reaches push_back, which is how an empty
        // argument is made.
        while (i < text.size() && text[i] != ' ') {
            if (text[i] == '\'') {
                std::size_t close = text.find('\'', i + 1);
                if (close == std::string::npos) {
                    throw CaseError(line, "unclosed quote in arguments");
                }
                word += text.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                word += text[i++];
            }
        }
        words.push_back(word);
    }
    return words;
}

// In an escaped section "{tab}", "{cr}" and "{xHH}" (two hex digits) stand
// for a tab, a carriage return and the byte HH; everything else, backslashes
// and other braces included, stands for itself.
std::string decodeEscapes(const std::string& text) {
    static const std::regex escape("\\{(tab|cr|x[0-9a-fA-F]{2})\\}");
    std::string decoded;
    auto rest = text.cbegin();
    // Copies the text between matches and replaces each match. Decoded output is not scanned
    // again, so "{x7B}tab}" yields the literal "{tab}".
    for (std::sregex_iterator match(text.begin(), text.end(), escape), end; match != end; ++match) {
        decoded.append(rest, text.cbegin() + match->position());
        std::string name = (*match)[1];
        if (name == "tab") {
            decoded += '\t';
        } else if (name == "cr") {
            decoded += '\r';
        } else {
            // The name without its "x" is read as base 16: "x41" becomes "41", then 65, the byte
            // "A". The regex has already ensured two hex digits, so stoi cannot fail here.
            decoded += static_cast<char>(std::stoi(name.substr(1), nullptr, 16));
        }
        rest = text.cbegin() + match->position() + match->length();
    }
    decoded.append(rest, text.cend());
    return decoded;
}

bool hasWord(const Section& section, const std::string& word) {
    for (const std::string& w : section.words) {
        if (w == word)
            return true;
    }
    return false;
}

bool isFlag(const std::string& word) {
    return word == "escaped" || word == "noeol" || word == "body";
}

// The section's words before its trailing flags, joined by single blanks (a
// file name may hold blanks), or fallback when there are none.
std::string nameWord(const Section& section, const std::string& fallback) {
    std::vector<std::string> words = section.words;
    // Flags are taken off from the end only: "my file.txt escaped noeol" gives "my file.txt",
    // while a flag word followed by another word stays part of the name.
    while (!words.empty() && isFlag(words.back())) {
        words.pop_back();
    }
    if (words.empty()) {
        return fallback;
    }
    std::string name = words.front();
    for (std::size_t i = 1; i < words.size(); ++i) {
        name += " " + words[i];
    }
    return name;
}

// The section's text; with engineLines, each line that is the mark stands
// for them.
std::string textOf(const Section& section, const std::string* engineLines = nullptr) {
    bool escaped = hasWord(section, "escaped");
    std::string text;
    for (const std::string& l : section.lines) {
        // The mark is compared with the raw line, before any decoding, and the engine lines are
        // added without decoding or an extra line feed, because they carry their own.
        if (engineLines != nullptr && l == ENGINE_LINES_MARK) {
            text += *engineLines;
        } else {
            text += (escaped ? decodeEscapes(l) : l) + "\n";
        }
    }
    if (hasWord(section, "noeol")) {
        // Without this check pop_back would run on an empty string, which is undefined.
        if (text.empty()) {
            throw CaseError(section.line, "noeol on an empty section");
        }
        text.pop_back();
    }
    return text;
}

Section parseSectionHeader(const std::string& text, int line) {
    Section section;
    section.line = line;
    std::string header = text.substr(SECTION_MARK.size());
    std::size_t start = header.find_first_not_of(' ');
    if (start == std::string::npos) {
        throw CaseError(line, "section without a kind");
    }
    std::size_t end = header.find(' ', start);
    // For "::: args a  b" the kind is "args" and rest is "a  b": one blank after the kind is
    // dropped, and later ones are kept.
    section.kind = header.substr(start, end == std::string::npos ? std::string::npos : end - start);
    section.rest = end == std::string::npos ? "" : header.substr(end + 1);
    section.words = splitWords(section.rest);
    return section;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool isSectionLine(const std::string& text) {
    // Requiring a blank after the mark lets a line such as ":::note" be ordinary text. The bare
    // mark is accepted here so that parseSectionHeader can reject it with a line number.
    return text == SECTION_MARK || startsWith(text, SECTION_MARK + " ");
}

struct RawFile {
    std::vector<Section> header;
    std::vector<RawCase> cases;
};

// A line-by-line state machine. sections points to the list being filled, first the file header's,
// then the newest case's. inPreamble is true until the first section of that list, so "#" lines
// count as comments there but as text inside a section.
RawFile readRawFile(std::istream& in) {
    RawFile file;
    std::string text;
    int line = 0;
    std::vector<Section>* sections = &file.header;
    bool inPreamble = true;
    while (std::getline(in, text)) {
        ++line;
        if (startsWith(text, CASE_MARK)) {
            file.cases.push_back(RawCase{text.substr(CASE_MARK.size()), line, {}});
            // Must be set again after each push_back, because growing the vector may move the
            // cases and leave the old pointer dangling.
            sections = &file.cases.back().sections;
            inPreamble = true;
        } else if (isSectionLine(text)) {
            sections->push_back(parseSectionHeader(text, line));
            inPreamble = false;
        } else if (inPreamble) {
            if (!text.empty() && !startsWith(text, "#")) {
                throw CaseError(line, "text outside a section: " + text);
            }
        } else {
            // back() has an element here, since inPreamble turns false only once a section has
            // been pushed to this list.
            sections->back().lines.push_back(text);
        }
    }
    return file;
}

// Empty lines after the last section of a case separate it from the next
// case; they are not part of the section.
void dropSeparatorLines(RawCase& raw) {
    if (raw.sections.empty()) {
        return;
    }
    std::vector<std::string>& lines = raw.sections.back().lines;
    // Lines "a", "", "" shrink to "a", and a section of empty lines alone becomes empty. This has
    // to run before the builder reads the section, or the blanks would count as expected text.
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
}

// Sections whose value stands on their own line take no text lines.
void requireNoText(const Section& section) {
    if (!section.lines.empty()) {
        // Text lines directly follow their header, so the first offending one is at line + 1.
        throw CaseError(section.line + 1, "'" + section.kind + "' takes no text lines");
    }
}

// Collects one case: take() for each section, then finish() once. The optionals tell an absent
// section from an empty one, which decides which runs exist. engineLines is a reference and must
// outlive the builder.
struct CaseBuilder {
    explicit CaseBuilder(const std::string& engineLines) : engineLines(engineLines) {}

    const std::string& engineLines;
    GoldenCase result;
    std::vector<std::string> arguments;
    std::string program = "velorin2html";
    std::optional<std::string> argv0;
    std::optional<std::string> path;
    std::string stdoutTo;
    std::optional<std::string> html, latex, stdoutText;
    std::optional<std::string> stderrBoth, htmlStderr, latexStderr;
    int status = 0;
    std::vector<NamedText> files;

    // Stores values without building runs, so sections may come in any order. Repeated input,
    // directory, link and file sections add up; for the other kinds the last one replaces those
    // before it.
    void take(const Section& section) {
        const std::string& k = section.kind;
        static const char* const ONE_LINE[] = {"directory", "link", "args",      "program",
                                               "argv0",     "path", "stdout-to", "status"};
        for (const char* kind : ONE_LINE) {
            if (k == kind)
                requireNoText(section);
        }
        if (k == "input") {
            result.inputs.push_back({nameWord(section, "input.vel"), textOf(section)});
        } else if (k == "directory") {
            result.directories.push_back(nameWord(section, ""));
        } else if (k == "link") {
            if (section.words.size() != 2) {
                throw CaseError(section.line, "a link takes a path and a target");
            }
            result.links.push_back({section.words[0], section.words[1]});
        } else if (k == "stdin") {
            result.standardInput = textOf(section);
        } else if (k == "args") {
            arguments = splitArguments(section.rest, section.line);
        } else if (k == "program") {
            program = nameWord(section, "velorin2html");
        } else if (k == "argv0") {
            argv0 = section.rest;
        } else if (k == "path") {
            path = section.rest;
        } else if (k == "stdout-to") {
            stdoutTo = section.rest;
        } else if (k == "html") {
            html = textOf(section);
        } else if (k == "latex") {
            latex = hasWord(section, "body")
                        ? defaultLatexPreamble(engineLines) + textOf(section, &engineLines)
                        : textOf(section, &engineLines);
        } else if (k == "stdout") {
            stdoutText = textOf(section, &engineLines);
        } else if (k == "stderr") {
            stderrBoth = textOf(section);
        } else if (k == "html-stderr") {
            htmlStderr = textOf(section);
        } else if (k == "latex-stderr") {
            latexStderr = textOf(section);
        } else if (k == "status") {
            // stoi throws when rest does not start with a number; loadFile catches that like any
            // other parsing error.
            status = std::stoi(section.rest);
        } else if (k == "file") {
            files.push_back({nameWord(section, ""), textOf(section, &engineLines)});
        } else {
            throw CaseError(section.line, "unknown section '" + k + "'");
        }
    }

    GoldenRun runOf(const std::string& label, const std::string& runProgram, const std::string& out,
                    const std::optional<std::string>& err) const {
        GoldenRun run;
        run.label = label;
        run.program = runProgram;
        run.argv0 = argv0.value_or("");
        run.hasArgv0 = argv0.has_value();
        run.path = path.value_or("");
        run.hasPath = path.has_value();
        run.stdoutTo = stdoutTo;
        run.arguments = arguments;
        run.expectedStdout = out;
        // The format's own stderr wins over the shared one, and with neither the run must write
        // nothing there.
        run.expectedStderr = err.value_or(stderrBoth.value_or(""));
        run.expectedStatus = status;
        return run;
    }

    GoldenCase finish() {
        if (html) {
            result.runs.push_back(runOf("html", "velorin2html", *html, htmlStderr));
        }
        if (latex) {
            result.runs.push_back(runOf("latex", "velorin2tex", *latex, latexStderr));
        }
        // Adds a run of the chosen program when no format was named, or when stdout or file
        // sections need one to check them. A case with html and file thus gets two runs, "html"
        // and "run", and one with just status gets "run" with empty expected output.
        if ((!html && !latex) || stdoutText || !files.empty()) {
            GoldenRun run = runOf("run", program, stdoutText.value_or(""), std::nullopt);
            run.expectedFiles = files;
            result.runs.push_back(run);
        }
        return result;
    }
};

std::vector<GoldenCase> loadFile(const std::string& directory, const std::string& caseFile,
                                 const std::string& engineLines) {
    std::ifstream in(directory + "/" + caseFile, std::ios::binary);
    if (!in) {
        GoldenCase failed;
        failed.caseFile = caseFile;
        failed.name = "unreadable";
        failed.loadError = "cannot open " + directory + "/" + caseFile;
        return {failed};
    }
    std::vector<GoldenCase> cases;
    try {
        RawFile raw = readRawFile(in);
        std::vector<std::string> defaultArguments;
        for (const Section& section : raw.header) {
            if (section.kind != "args") {
                throw CaseError(section.line, "only args may stand before the first case");
            }
            defaultArguments = splitArguments(section.rest, section.line);
        }
        for (RawCase& rawCase : raw.cases) {
            dropSeparatorLines(rawCase);
            CaseBuilder builder(engineLines);
            builder.result.caseFile = caseFile;
            builder.result.name = rawCase.name;
            builder.result.line = rawCase.line;
            // Set before the sections are taken, so a case's own args replace the file's defaults
            // rather than extend them; an empty "::: args" clears them.
            builder.arguments = defaultArguments;
            for (const Section& section : rawCase.sections) {
                builder.take(section);
            }
            cases.push_back(builder.finish());
        }
    } catch (const std::exception& error) {
        GoldenCase failed;
        failed.caseFile = caseFile;
        failed.name = "malformed";
        failed.loadError = caseFile + ": " + error.what();
        // Cases finished before the error stay in the list ahead of this entry. If readRawFile
        // itself threw, this entry is the sole result.
        cases.push_back(failed);
    }
    return cases;
}

std::string stemOf(const std::string& caseFile) {
    std::size_t dot = caseFile.rfind('.');
    // Without a dot rfind gives npos, and substr then returns the whole name.
    return caseFile.substr(0, dot);
}

std::string identifierOf(const std::string& text) {
    std::string id;
    for (char c : text) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            id += c;
        } else if (!id.empty() && id.back() != '_') {
            id += '_';
        }
    }
    while (!id.empty() && id.back() == '_') {
        id.pop_back();
    }
    return id;
}

} // namespace

std::vector<GoldenCase> loadGoldenCases(const std::string& directory,
                                        const std::vector<std::string>& caseFiles) {
    std::vector<GoldenCase> all;
    std::ifstream engine(directory + "/" + ENGINE_LINES_FILE, std::ios::binary);
    std::ostringstream engineLines;
    engineLines << engine.rdbuf();
    // An unsuccessful open leaves the stream failed. That is reported as a case of its own, and
    // the other files still load, with empty engine lines.
    if (!engine) {
        GoldenCase failed;
        failed.caseFile = ENGINE_LINES_FILE;
        failed.name = "unreadable";
        failed.loadError = "cannot read " + directory + "/" + ENGINE_LINES_FILE;
        all.push_back(failed);
    }
    std::map<std::string, int> seen;
    for (const std::string& caseFile : caseFiles) {
        for (GoldenCase& goldenCase : loadFile(directory, caseFile, engineLines.str())) {
            // Counted by test name rather than case name, so "a-b" and "a b" in one file collide.
            int& count = seen[testNameOf(goldenCase)];
            if (++count > 1 && goldenCase.loadError.empty()) {
                // The message is built before the number is appended, so it quotes the name as
                // written. The second "a b" becomes "a b 2", giving it a test name apart from the
                // first. A case that already has a loadError keeps its name and message.
                goldenCase.loadError = "a second case is named '" + goldenCase.name + "'";
                goldenCase.name += " " + std::to_string(count);
            }
            all.push_back(goldenCase);
        }
    }
    return all;
}

std::string testNameOf(const GoldenCase& goldenCase) {
    // identifierOf never yields two underscores in a row, so "__" marks the border: case "Two
    // words" in "base-1.cases" gives "base_1__Two_words".
    return identifierOf(stemOf(goldenCase.caseFile)) + "__" + identifierOf(goldenCase.name);
}
