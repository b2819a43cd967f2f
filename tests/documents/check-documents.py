#!/usr/bin/env python3
"""Documents written as people write them, converted with the default options
and read back by their real consumers.

  check-documents.py html VELORIN2HTML DOCUMENTS HEADLESS_CHROMIUM
  check-documents.py pdf|lualatex|xelatex VELORIN2HTML DOCUMENTS

Every NAME.vel in DOCUMENTS comes with NAME.expect, one expectation a line:

  sentence: TEXT    in the page's text and in the PDF's text
  html: TEXT        in the page's text only (what a citation or a tag becomes)
  pdf: TEXT         in the PDF's text only
  bold: TEXT        the whole text of a <b> element of the page (also italic:,
                    underline: for <i> and <u>)
  plain: TEXT       in the page's text, and none of it inside <b>, <i> or <u>
  paragraph: TEXT   the whole text of one paragraph of the page
  pdflatex: none    a document in a script pdflatex cannot set (Greek,
                    Cyrillic, CJK): not compiled with pdflatex, and only
                    compiled with xelatex
  overfull: none    no line of the LaTeX document is overfull (lualatex)
  lang: TAG         the LaTeX is made and compiled once more with --lang TAG

Texts compare with their runs of whitespace made one space, in Unicode NFC.
In html mode the page is laid out by headless Chromium in a frame, and a
probe in the frame's parent reads the text the browser built. In the other
modes the LaTeX is compiled twice with its engine (pdf mode: pdflatex) and
the PDF read back with pdftotext; that text is taken in NFKC, with
typographic quotes as plain ones (LaTeX makes them of ") and the circumflex
accent as ^, hyphens left out on both sides (TeX breaks words with them), and
no whitespace next to a CJK character (the PDF's lines end inside CJK text).
Every character must be set: the engine's log names none as missing. Under
lualatex a text with emoji is looked for, and a missing emoji counted, only
when a colour emoji font (Noto Color Emoji) is installed. xelatex sets no
Greek, Cyrillic or emoji: it only has to compile the documents that pdflatex
cannot set.
Every mode checks that the conversion exits 0 and names no byte on standard
error (the lines "C == N" of bytes outside UTF-8). Exits 77 when the
consumer is not installed, 1 on any failure.
"""
import html as htmlcodec
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata

SKIPPED = 77
BYTE_DIAGNOSTIC = re.compile(rb"(?m)^.{1,4} == [0-9]+$")
KINDS = ("sentence", "html", "pdf", "bold", "italic", "underline", "plain", "paragraph",
         "pdflatex", "overfull", "lang")
ENGINES = {"pdf": "pdflatex", "lualatex": "lualatex", "xelatex": "xelatex"}
MISSING = re.compile(r"(?m)^Missing character: There is no .* \(U\+([0-9A-F]+)\)")
CJK = ("\u2e80-\u9fff\uf900-\ufaff\ufe30-\ufe4f\uff00-\uffef\U00020000-\U0003ffff")

PROBE = r"""
window.addEventListener('load', function () {
  const page = document.getElementById('velorin-frame').contentDocument;
  const skipped = new Set(['SCRIPT', 'STYLE', 'TITLE', 'HEAD']);
  const emphasis = new Set(['B', 'I', 'U']);
  let text = '';
  let plain = '';
  const walker = page.createTreeWalker(page.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
    let emphasised = false;
    let hidden = false;
    for (let e = node.parentElement; e !== null; e = e.parentElement) {
      emphasised = emphasised || emphasis.has(e.tagName);
      hidden = hidden || skipped.has(e.tagName);
    }
    if (!hidden) {
      text += node.data;
      plain += emphasised ? '\u0001'.repeat(node.data.length) : node.data;
    }
  }
  const texts = selector => Array.from(page.querySelectorAll(selector)).map(e => e.textContent);
  const report = document.createElement('pre');
  report.id = 'velorin-probe';
  report.textContent = 'velorin-probe-begin\n' + JSON.stringify({
    mode: page.compatMode, text: text, plain: plain, bold: texts('b'), italic: texts('i'),
    underline: texts('u'), paragraph: texts('p.paragraph')}) + '\nvelorin-probe-end';
  document.body.appendChild(report);
});
"""


def squeezed(text):
    return re.sub(r"\s+", " ", unicodedata.normalize("NFC", text)).strip()


def read_expectations(path):
    expectations = []
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            kind, sep, text = line.partition(": ")
            if not sep or kind not in KINDS:
                raise SystemExit(f"{path}:{number}: not an expectation: {line}")
            expectations.append((kind, text))
    return expectations


class Report:
    def __init__(self):
        self.failures = 0

    def check(self, name, passed, detail=""):
        print(("ok " if passed else "FAIL ") + name + ("" if passed else ": " + detail))
        self.failures += 0 if passed else 1


def convert(converter, source, work, fmt, report, options=()):
    name = os.path.splitext(os.path.basename(source))[0]
    out = os.path.join(work, name)
    run = subprocess.run([converter, "--format", fmt, *options, source, "--out", out],
                         capture_output=True, timeout=60)
    report.check(f"{name}: {fmt} conversion exits 0", run.returncode == 0,
                 f"exit {run.returncode}: {run.stderr.decode(errors='replace')}")
    diagnostics = BYTE_DIAGNOSTIC.findall(run.stderr)
    report.check(f"{name}: no byte named on standard error ({fmt})", not diagnostics,
                 f"{len(diagnostics)} lines, the first {diagnostics[:3]!r}")
    return out + (".html" if fmt == "html" else ".tex")


def page_of(chromium, page, work):
    probe = os.path.join(work, "probe.html")
    with open(probe, "w", encoding="utf-8") as out:
        out.write('<!DOCTYPE html>\n<html>\n<body>\n<iframe id="velorin-frame" src="'
                  + htmlcodec.escape(os.path.basename(page)) + '" style="width: 1000px; '
                  'height: 800px"></iframe>\n<script>' + PROBE + "</script>\n</body>\n</html>\n")
    run = subprocess.run([chromium, "--allow-file-access-from-files", "--window-size=1100,900",
                          "--dump-dom", "file://" + probe], capture_output=True, timeout=180)
    if run.returncode == SKIPPED:
        raise SystemExit(SKIPPED)
    found = re.search(r'<pre id="velorin-probe">velorin-probe-begin\n(.*)\nvelorin-probe-end</pre>',
                      run.stdout.decode("utf-8", errors="replace"), re.S)
    if found is None:
        raise SystemExit(f"the probe wrote no results for {page}:\n"
                         + run.stderr.decode(errors="replace")[-2000:])
    return json.loads(htmlcodec.unescape(found.group(1)))


def check_page(name, seen, expectations, report):
    text = squeezed(seen["text"])
    plain = squeezed(seen["plain"])
    report.check(f"{name}: standards mode", seen["mode"] == "CSS1Compat", seen["mode"])
    for kind, expected in expectations:
        want = squeezed(expected)
        if kind in ("sentence", "html"):
            report.check(f"{name}: in the page: {want}", want in text, "page text: " + text)
        elif kind == "plain":
            report.check(f"{name}: in the page, outside emphasis: {want}", want in plain,
                         "page text, emphasis as \\x01: " + plain)
        elif kind in ("bold", "italic", "underline", "paragraph"):
            elements = [squeezed(t) for t in seen[kind]]
            report.check(f"{name}: {kind} {want}", want in elements,
                         f"the {kind} elements hold {elements}")


def pdf_form(text):
    text = text.replace("\u0131", "i")
    text = unicodedata.normalize("NFKC", text)
    for quotes, plain in (("\u201c\u201d\u201e", '"'), ("\u2018\u2019\u201a", "'"),
                          ("\u02c6", "^")):
        for quote in quotes:
            text = text.replace(quote, plain)
    text = text.replace("-", "")
    text = re.sub(r"\s+", " ", text).strip()
    return re.sub(f"(?<=[{CJK}]) | (?=[{CJK}])", "", text)


def is_emoji(character):
    code = ord(character)
    return code >= 0x1F000 or 0x2600 <= code <= 0x27BF or code == 0xFE0F


def colour_emoji_installed():
    if shutil.which("fc-list") is None:
        return False
    fonts = subprocess.run(["fc-list", "Noto Color Emoji", "family"], capture_output=True)
    return bool(fonts.stdout.strip())


def check_pdf(name, tex, expectations, report, engine, emoji):
    """Compiles tex twice with engine and checks its log and text; emoji says
    whether emoji can be set (and so are looked for)."""
    work = os.path.dirname(tex)
    for run_number in (1, 2):
        run = subprocess.run([engine, "-interaction=nonstopmode", "-halt-on-error",
                              os.path.basename(tex)], cwd=work, capture_output=True,
                             timeout=600)
        if run.returncode != 0:
            log = run.stdout.decode(errors="replace")
            report.check(f"{name}: {engine} run {run_number} compiles", False,
                         "\n".join(log[log.find("\n!"):].splitlines()[:8]))
            return
    report.check(f"{name}: {engine} compiles", True)
    if engine == "xelatex" and ("pdflatex", "none") in expectations:
        return
    with open(os.path.splitext(tex)[0] + ".log", encoding="utf-8", errors="replace") as file:
        log = file.read()
    missing = sorted({chr(int(code, 16)) for code in MISSING.findall(log)
                      if emoji or not is_emoji(chr(int(code, 16)))})
    report.check(f"{name}: {engine} sets every character", not missing,
                 "missing: " + " ".join(f"{c} U+{ord(c):04X}" for c in missing))
    if ("overfull", "none") in expectations:
        overfull = [line for line in log.splitlines() if line.startswith("Overfull \\hbox")]
        report.check(f"{name}: {engine} makes no overfull line", not overfull,
                     "\n".join(overfull[:5]))
    pdf = os.path.splitext(tex)[0] + ".pdf"
    text = subprocess.run(["pdftotext", "-enc", "UTF-8", pdf, "-"], capture_output=True,
                          check=True).stdout.decode("utf-8")
    text = pdf_form(text)
    for kind, expected in expectations:
        if kind in ("sentence", "pdf") and (emoji or not any(map(is_emoji, expected))):
            want = pdf_form(expected)
            report.check(f"{name}: in the PDF: {expected}", want in text, "PDF text: " + text)


def main(argv):
    if len(argv) < 4 or argv[1] not in ("html", *ENGINES):
        raise SystemExit(__doc__)
    mode, converter, documents = argv[1], argv[2], argv[3]
    if mode == "html":
        chromium = argv[4]
    elif shutil.which(ENGINES[mode]) is None or shutil.which("pdftotext") is None:
        print(f"{ENGINES[mode]} or pdftotext is not installed: skipped", file=sys.stderr)
        return SKIPPED
    engine = ENGINES.get(mode)
    emoji = engine == "lualatex" and colour_emoji_installed()
    if engine == "lualatex" and not emoji:
        print("Noto Color Emoji is not installed: emoji are not looked for")
    report = Report()
    sources = sorted(f for f in os.listdir(documents) if f.endswith(".vel"))
    if not sources:
        raise SystemExit(f"no documents in {documents}")
    for source in sources:
        name = os.path.splitext(source)[0]
        expectations = read_expectations(os.path.join(documents, name + ".expect"))
        path = os.path.join(documents, source)
        if mode == "html":
            with tempfile.TemporaryDirectory(prefix="velorin-documents.") as work:
                page = convert(converter, path, work, "html", report)
                if os.path.exists(page):
                    check_page(name, page_of(chromium, page, work), expectations, report)
            continue
        if engine == "pdflatex" and ("pdflatex", "none") in expectations:
            continue
        variants = [()] + [("--lang", tag) for kind, tag in expectations if kind == "lang"]
        for options in variants:
            label = name + "".join(" " + option for option in options)
            with tempfile.TemporaryDirectory(prefix="velorin-documents.") as work:
                tex = convert(converter, path, work, "tex", report, options)
                if os.path.exists(tex):
                    check_pdf(label, tex, expectations, report, engine, emoji)
    return 1 if report.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
