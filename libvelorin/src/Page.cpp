// Page: the document's blocks, the page frame and the LaTeX preamble.
#include <velorin/Page.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include <corvane.adt.std/Sequence.h>
#include <corvane.io/File.h>
#include <corvane.io/FileOutputStream.h>
#include <corvane.io/HTMLWriter.h>
#include <corvane.io/InputStream.h>
#include <corvane.io/LineParser.h>
#include <corvane.io/PrintWriter.h>
#include <corvane.io/UTF8Writer.h>
#include <corvane/String.h>
#include <corvane/StringBuffer.h>
#include <corvane/StringTokenizer.h>
#include <velorin/Block.h>
#include <velorin/BlockSink.h>
#include <velorin/Line.h>
#include <velorin/Paragraph.h>
#include <velorin/Reference.h>
#include <velorin/Title.h>

#include "BlockParser.h"
#include "BlockPrinter.h"

using corvane::adt::ISequence;
using corvane::adt::std::Sequence;
using corvane::base::String;
using corvane::base::StringBuffer;
using corvane::base::StringTokenizer;
using corvane::io::File;
using corvane::io::FileOutputStream;
using corvane::io::HTMLWriter;
using corvane::io::InputStream;
using corvane::io::LineParser;
using corvane::io::OutputStream;
using corvane::io::PrintWriter;
using corvane::io::UTF8Writer;

namespace velorin {

namespace {

// Whether a package name, without the spaces at its ends, is the one that
// defines \makeglossaries.
bool namesGlossaries(const String& name) {
    const char* chars = name.getChars();
    long first = 0;
    long end = name.getLength();
    while (first < end && chars[first] == ' ') {
        ++first;
    }
    while (end > first && chars[end - 1] == ' ') {
        --end;
    }
    const char glossaries[] = "glossaries";
    const long glossariesLength = sizeof glossaries - 1;
    return end - first == glossariesLength &&
           std::memcmp(chars + first, glossaries, glossariesLength) == 0;
}

// The lines that follow the fixed packages and make one preamble for every
// engine, chosen by iftex. pdfTeX takes the T1 font encoding, which sets every
// letter of the Latin alphabets (French guillemets too), and Latin Modern,
// whose fonts scale to every size, so the PDF's text stays searchable. LuaTeX
// and XeTeX take fontspec. Under LuaTeX each shape of the main font (and the
// sans and mono ones) falls back, font by font, on the Noto fonts that are
// installed: Greek, Cyrillic and the other alphabets, CJK, the scripts of India
// and the Middle East, emoji, symbols. CJK text breaks at the margin through
// luatexja when that is installed; without it a filter before the font
// processing puts a breakpoint (a glue that may stretch a tenth of an em)
// between two characters when one of them is CJK, unless the second may not
// start a line or the first may not end one. Colour emoji are pictures in the
// PDF: a filter marks each run of them with its text (ActualText, carried by a
// zero-width joiner drawn before the run) so that it can be searched and
// copied. Under XeTeX, xeCJK sets CJK when it and the fonts are installed.
// Every test for a package or a font lets the document compile without it.
const char* const ENGINE_LINES =
    "\\usepackage{iftex}\n"
    "\\ifPDFTeX\n"
    "\\usepackage[T1]{fontenc}\n"
    "\\IfFileExists{lmodern.sty}{\\usepackage{lmodern}}{}\n"
    "\\fi\n"
    "\\ifTUTeX\n"
    "\\usepackage{fontspec}\n"
    "\\fi\n"
    "\\ifLuaTeX\n"
    "\\newcommand*\\velorinfallback[1]{\\IfFontExistsTF{#1}{%\n"
    "\\edef\\velorinfonts{\\velorinfonts\"#1:mode=harf;\",}}{}}\n"
    "\\newcommand*\\velorinfallbacks[3]{\\def\\velorinfonts{}\n"
    "\\velorinfallback{Noto Serif#2}\\velorinfallback{Noto Serif CJK JP#3}\n"
    "\\velorinfallback{Noto Serif Hebrew}\\velorinfallback{Noto Naskh Arabic}\n"
    "\\velorinfallback{Noto Serif Devanagari}\\velorinfallback{Noto Serif Bengali}\n"
    "\\velorinfallback{Noto Serif Tamil}\\velorinfallback{Noto Serif Thai}\n"
    "\\velorinfallback{Noto Serif Armenian}\\velorinfallback{Noto Serif Georgian}\n"
    "\\velorinfallback{Noto Serif Ethiopic}\\velorinfallback{Noto Color Emoji}\n"
    "\\velorinfallback{Noto Sans Symbols}\\velorinfallback{Noto Sans Symbols2}\n"
    "\\velorinfallback{Noto Sans Math}\n"
    "\\directlua{luaotfload.add_fallback(\"velorin#1\", {\\velorinfonts})}}\n"
    "\\velorinfallbacks{regular}{}{}\n"
    "\\velorinfallbacks{bold}{/B}{/B}\n"
    "\\velorinfallbacks{italic}{/I}{}\n"
    "\\velorinfallbacks{bolditalic}{/BI}{/B}\n"
    "\\setmainfont{Latin Modern Roman}[RawFeature={fallback=velorinregular},\n"
    "  BoldFeatures={RawFeature={fallback=velorinbold}},\n"
    "  ItalicFeatures={RawFeature={fallback=velorinitalic}},\n"
    "  BoldItalicFeatures={RawFeature={fallback=velorinbolditalic}},\n"
    "  SlantedFont={Latin Modern Roman Slanted},\n"
    "  SmallCapsFont={Latin Modern Roman Caps}]\n"
    "\\setsansfont{Latin Modern Sans}[RawFeature={fallback=velorinregular},\n"
    "  BoldFeatures={RawFeature={fallback=velorinbold}}]\n"
    "\\setmonofont{Latin Modern Mono}[RawFeature={fallback=velorinregular}]\n"
    "\\directlua{velorin = {glyph = node.id(\"glyph\")}\n"
    "function velorin.within(c, ranges)\n"
    "  for i = 1, rawlen(ranges), 2 do\n"
    "    if c >= ranges[i] and c <= ranges[i + 1] then return true end\n"
    "  end\n"
    "  return false\n"
    "end\n"
    "function velorin.isglyph(n, ranges)\n"
    "  return n and n.id == velorin.glyph and velorin.within(n.char, ranges)\n"
    "end\n"
    "function velorin.before(callback, name, f)\n"
    "  luatexbase.add_to_callback(callback, f, \"velorin.\" .. name)\n"
    "  if luatexbase.declare_callback_rule then\n"
    "    luatexbase.declare_callback_rule(callback, \"velorin.\" .. name, \"before\",\n"
    "      \"luaotfload.node_processor\")\n"
    "  end\n"
    "end}\n"
    "\\IfFontExistsTF{Noto Color Emoji}{\\directlua{\n"
    "local emoji = {0x1F1E6, 0x1F1FF, 0x1F300, 0x1FAFF}\n"
    "local joined = {0x200D, 0x200D, 0xFE0F, 0xFE0F, 0x20E3, 0x20E3, 0xE0020, 0xE007F,\n"
    "  0x1F1E6, 0x1F1FF, 0x1F300, 0x1FAFF}\n"
    "local spanned = luatexbase.new_attribute(\"velorin.spanned\")\n"
    "local function literal(data)\n"
    "  local n = node.new(\"whatsit\", \"pdf_literal\")\n"
    "  n.mode = 1\n"
    "  n.data = data\n"
    "  return n\n"
    "end\n"
    "local function hex(c) return string.format(string.char(37) .. \"04X\", c) end\n"
    "local function utf16(c)\n"
    "  if c < 0x10000 then return hex(c) end\n"
    "  local above = c - 0x10000\n"
    "  return hex(0xD800 + above // 1024) .. hex(0xDC00 + math.fmod(above, 1024))\n"
    "end\n"
    "local function mark(head)\n"
    "  local n = head\n"
    "  while n do\n"
    "    local last = n\n"
    "    if velorin.isglyph(n, emoji) and not node.has_attribute(n, spanned) then\n"
    "      local text = utf16(n.char)\n"
    "      node.set_attribute(n, spanned, 1)\n"
    "      while velorin.isglyph(last.next, joined) do\n"
    "        last = last.next\n"
    "        text = text .. utf16(last.char)\n"
    "        node.set_attribute(last, spanned, 1)\n"
    "      end\n"
    "      local zwj = node.copy(n)\n"
    "      zwj.char = 0x200D\n"
    "      local span = \"/Span<</ActualText<FEFF\" .. text .. \">>>BDC\"\n"
    "      head = node.insert_before(head, n, literal(span))\n"
    "      head = node.insert_before(head, n, zwj)\n"
    "      head = node.insert_before(head, n, literal(\"EMC\"))\n"
    "    end\n"
    "    n = last.next\n"
    "  end\n"
    "  return head\n"
    "end\n"
    "if tex.outputmode == 1 then\n"
    "  velorin.before(\"pre_linebreak_filter\", \"emoji\", mark)\n"
    "  velorin.before(\"hpack_filter\", \"emoji\", mark)\n"
    "end}}{}\n"
    "\\IfFileExists{luatexja-fontspec.sty}{\\usepackage{luatexja-fontspec}\n"
    "\\ltjdefcharrange{100}{\"1F100-\"1F2FF}\n"
    "\\ltjsetparameter{jacharrange={-2,-3,-9,-100}}\n"
    "\\IfFontExistsTF{Noto Serif CJK JP}{\\setmainjfont{Noto Serif CJK JP}}{}\n"
    "\\IfFontExistsTF{Noto Sans CJK JP}{\\setsansjfont{Noto Sans CJK JP}}{}}{\\directlua{\n"
    "local cjk = {0x2E80, 0x9FFF, 0xF900, 0xFAFF, 0xFE30, 0xFE4F, 0xFF00, 0xFFEF,\n"
    "  0x20000, 0x3FFFF}\n"
    "local closing, opening, stretch = {}, {}, {}\n"
    "for _, c in utf8.codes(\"、。，．・：；？！）」』】〉》〕］｝〙〗ー々ゝゞ,.;:!?)]\") do\n"
    "  closing[c] = true\n"
    "end\n"
    "for _, c in utf8.codes(\"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ\") do\n"
    "  closing[c] = true\n"
    "end\n"
    "for _, c in utf8.codes(\"（「『【〈《〔［｛〘〖([\") do opening[c] = true end\n"
    "velorin.before(\"pre_linebreak_filter\", \"cjk\", function(head)\n"
    "  for n in node.traverse_id(velorin.glyph, head) do\n"
    "    local after = n.next\n"
    "    if after and after.id == velorin.glyph and not closing[after.char]\n"
    "        and not opening[n.char]\n"
    "        and (velorin.within(n.char, cjk) or velorin.within(after.char, cjk)) then\n"
    "      if not stretch[n.font] then\n"
    "        local size = font.getparameters and font.getparameters(n.font)\n"
    "        stretch[n.font] = size and size.quad and size.quad // 10 or 65536\n"
    "      end\n"
    "      local glue = node.new(\"glue\")\n"
    "      node.setglue(glue, 0, stretch[n.font])\n"
    "      node.insert_after(head, n, glue)\n"
    "    end\n"
    "  end\n"
    "  return head\n"
    "end)}}\n"
    "\\fi\n"
    "\\ifXeTeX\n"
    "\\IfFileExists{xeCJK.sty}{\\IfFileExists{ctexhook.sty}{%\n"
    "\\IfFontExistsTF{Noto Serif CJK JP}{\\usepackage{xeCJK}\n"
    "\\setCJKmainfont{Noto Serif CJK JP}}{}}{}}{}\n"
    "\\fi\n";

// babel's name of each language whose first subtag names it, for the
// preamble of a page whose language was set.
struct BabelLanguage {
    const char* subtag;
    const char* name;
};

const BabelLanguage BABEL_LANGUAGES[] = {
    {"en", "english"},    {"fr", "french"}, {"de", "ngerman"}, {"es", "spanish"}, {"it", "italian"},
    {"pt", "portuguese"}, {"nl", "dutch"},  {"pl", "polish"},  {"cs", "czech"},   {"sv", "swedish"},
};

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// babel's name for the language of tag, judged on its first subtag without
// regard to case; null for a language babel is not asked for.
const char* babelLanguageOf(const String& tag) {
    const char* chars = tag.getChars();
    long end = 0;
    while (chars[end] != '\0' && chars[end] != '-') {
        ++end;
    }
    for (const BabelLanguage& language : BABEL_LANGUAGES) {
        const long length = static_cast<long>(std::strlen(language.subtag));
        bool same = end == length;
        for (long i = 0; same && i < length; ++i) {
            same = asciiLower(chars[i]) == language.subtag[i];
        }
        if (same) {
            return language.name;
        }
    }
    return nullptr;
}

// The text of a title as the page's title element holds it: without the
// spaces and tabs at its ends, with '&', '<' and '>' written as entities.
std::string pageTitleOf(const String& text) {
    const char* chars = text.getChars();
    long first = 0;
    long end = text.getLength();
    while (first < end && (chars[first] == ' ' || chars[first] == '\t')) {
        ++first;
    }
    while (end > first && (chars[end - 1] == ' ' || chars[end - 1] == '\t')) {
        --end;
    }
    std::string title;
    for (long i = first; i < end; ++i) {
        const char* entity = HtmlText::entityOf(chars[i]);
        if (entity != nullptr) {
            title += entity;
        } else {
            title += chars[i];
        }
    }
    return title;
}

// The page as the parser's sink: it keeps every block, builds each
// paragraph from its lines and makes the entries through
// Page::parseReference.
class PageSink : public BlockSink {
public:
    PageSink(Page& page, LineParser& lines) : page(page), lines(lines) {}

    void addBlock(std::unique_ptr<Block> block, long) override { page.add(block.release()); }

    void startParagraph() override { paragraph.reset(new Paragraph()); }
    void addParagraphLine(std::unique_ptr<Line> line, long) override {
        paragraph->add(line.release());
    }
    void endParagraph() override { page.add(paragraph.release()); }

    void addReference(const ISequence<Line>& entry) override {
        page.add(page.parseReference(entry, lines));
    }

private:
    Page& page;
    LineParser& lines;
    // The paragraph being read; dropped unfinished when the input fails.
    std::unique_ptr<Paragraph> paragraph;
};

// Prints every block of the list, in order.
void printEachBlock(const ISequence<Block>& blocks, BlockPrinter& printer) {
    const long count = blocks.size();
    for (long rank = 0; rank < count; ++rank) {
        printer.print(*blocks.get(rank));
    }
    printer.finish();
}

} // namespace

Page::Page(const String& documentClass, const String& parameters, const String& packages,
           bool contentOnly)
    : documentClass(new String(documentClass)), parameters(new String(parameters)),
      packages(new String(packages)), styleSheet(new String()), language(new String("en")),
      blocks(new Sequence<Block>()), contentOnly(contentOnly), hasLevelOneTitle(false), safe(false),
      languageSet(false) {}

Page::~Page() = default;

void Page::setSafe(bool safe) {
    this->safe = safe;
}

void Page::setLanguage(const String& tag) {
    language.reset(new String(tag));
    languageSet = true;
}

void Page::parse(InputStream& input) {
    LineParser lines(input);
    PageSink sink(*this, lines);
    const ParseReport traceOnly;
    BlockParser(lines, *documentClass, sink, &traceOnly).run();
}

void Page::add(Block* block) {
    if (block->getType() == Block::PARAGRAPH && static_cast<Paragraph*>(block)->isEmpty()) {
        delete block;
        return;
    }
    noteTitle(*block);
    blocks->addLast(block);
}

void Page::noteTitle(const Block& block) {
    if (hasLevelOneTitle || block.getType() != Block::TITLE) {
        return;
    }
    const Title* title = dynamic_cast<const Title*>(&block);
    if (title != nullptr && title->getLevel() == 1) {
        hasLevelOneTitle = true;
        pageTitle = pageTitleOf(title->getText());
    }
}

Reference* Page::parseReference(const Line& line, LineParser&) {
    std::unique_ptr<Reference> reference(new Reference());
    reference->append(line);
    return reference.release();
}

Reference* Page::parseReference(const ISequence<Line>& entry, LineParser& parser) {
    std::unique_ptr<Reference> reference(parseReference(*entry.get(0), parser));
    const long count = entry.size();
    for (long rank = 1; rank < count; ++rank) {
        reference->appendLine(*entry.get(rank));
    }
    return reference.release();
}

void Page::parseStyleSheet(InputStream& input) {
    LineParser lines(input);
    StringBuffer text;
    while (!lines.hasFinished()) {
        lines.appendLineTo(text);
    }
    styleSheet.reset(text.asString());
}

PrintWriter* Page::newWriter(OutputStream& output, bool tex) {
    if (tex) {
        return new UTF8Writer(output);
    }
    return new HTMLWriter(output);
}

// The writer and the stream borrow the File, so closing them leaves the
// caller's stream open: a File made from a system stream never closes it.
void Page::print(void* stream) const {
    File file(stream);
    FileOutputStream output(file);
    PrintWriter writer(output);
    print(writer);
}

void Page::print(PrintWriter& writer) const {
    printHtmlHead(writer);
    BlockPrinter printer(writer, false, getHtmlText());
    printEachBlock(*blocks, printer);
    printHtmlFoot(writer);
}

void Page::printTex(PrintWriter& writer) const {
    printTexHead(writer);
    BlockPrinter printer(writer, true, getHtmlText());
    printEachBlock(*blocks, printer);
    printTexFoot(writer);
}

void Page::printHtmlHead(PrintWriter& writer) const {
    if (!contentOnly) {
        writer.print("<!DOCTYPE html>\n");
        writer.printf("<html lang='%s'>\n", language->getChars());
        writer.print("<head>\n");
        writer.print("<meta charset='utf-8'>\n");
        writer.print("<meta name='viewport' content='width=device-width'>\n");
        if (!pageTitle.empty()) {
            writer.printf("<title>%s</title>\n", pageTitle.c_str());
        }
        if (!styleSheet->isEmpty()) {
            writer.print("<style type='text/css'>\n");
            writer.println(*styleSheet);
            writer.print("</style>\n");
        }
        writer.print("</head>\n");
        writer.print("<body class='velorin'>\n");
        writer.print("<main>\n");
    }
    writer.print("<div class='velorin'>\n");
    // A references table opens at the first reference this print writes.
    Reference::tableOpen = false;
}

void Page::printHtmlFoot(PrintWriter& writer) const {
    writer.print("</div>\n");
    if (!contentOnly) {
        writer.print("</main>\n");
        writer.print("</body>\n");
        writer.print("</html>\n");
    }
}

void Page::printTexHead(PrintWriter& writer) const {
    writer.printf("\\documentclass[%s]{%s}\n", parameters->getChars(), documentClass->getChars());
    writer.print("\\usepackage{moreverb}\n");
    writer.print("\\usepackage{verbatim}\n");
    writer.print("\\usepackage{graphicx}\n");
    writer.print("\\usepackage{epstopdf}\n");
    writer.print("\\usepackage{float}\n");
    writer.print("\\usepackage{textcomp}\n");
    writer.print(ENGINE_LINES);
    if (languageSet) {
        if (const char* name = babelLanguageOf(*language)) {
            writer.printf("\\usepackage[%s]{babel}\n", name);
        }
    }
    StringTokenizer names(*packages);
    names.setDelimiter(',');
    bool glossaries = false;
    while (names.hasMoreTokens()) {
        const std::unique_ptr<String> name(names.nextToken());
        writer.printf("\\usepackage{%s}\n", name->getChars());
        glossaries = glossaries || namesGlossaries(*name);
    }
    writer.print("\\makeindex\n");
    if (glossaries) {
        writer.print("\\makeglossaries\n");
    }
    writer.print("\\begin{document}\n");
    // A reference opens the bibliography when it is the first one this
    // print writes, so that printing the page again writes it all again.
    Reference::printed = 0;
}

void Page::printTexFoot(PrintWriter& writer) const {
    writer.print("\\end{document}\n");
}

} // namespace velorin
