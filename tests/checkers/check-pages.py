#!/usr/bin/env python3
"""The pages the converter writes, read by the checkers that readers and
publishers run on them: the W3C Nu Html Checker (vnu) and axe-core in
headless Chromium.

  check-pages.py install
  check-pages.py vnu-pages VELORIN2HTML STYLESHEET GUIDE README DOCUMENTS
  check-pages.py axe-pages VELORIN2HTML STYLESHEET GUIDE DOCUMENTS
  check-pages.py vnu-golden GOLDEN_PAGES VELORIN2HTML CASES

install puts the checkers pinned by package.json and package-lock.json
beside this script into the checkers folder ($VELORIN_CHECKERS_DIR, else
velorin2html/checkers in $XDG_CACHE_HOME or ~/.cache) with `npm ci`, unless
that folder already holds exactly those versions (a copy of the lock, written
when `npm ci` has finished, says so). The source tree is left as it is. To
move to other versions, change package.json and run `npm install
--package-lock-only --ignore-scripts` beside it.

vnu-pages checks the guide, every NAME.vel of DOCUMENTS and the README's
example with vnu in one run: the example's source (the README's first
indented block) as a full page, and the HTML the README shows for it (its
first html code block) inside a page frame. Every page is converted with the
shipped stylesheet and otherwise the default options.

axe-pages runs axe-core on the guide and every document in one Chromium.

vnu-golden runs GOLDEN_PAGES (the golden cases of CASES, run as the golden
tests run them) and checks every HTML page they produce in one vnu run. A
--content-only fragment is checked inside the page frame; a full page with no
title element (its source had no title line) and a case whose source holds a
raw HTML block are left out.

Each mode prints, for each page with a finding, the page, the checker's own
lines and the lines of the page they point at, then a count of the findings
by message or rule. Exits 0 when no page has a finding, 1 when one has, and
77 (skipped) when Java, Node, Chromium or the pinned checkers are missing.
"""
import collections
import filecmp
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

SKIPPED = 77
HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_TREE = os.path.dirname(os.path.dirname(HERE))
CONVERT = os.path.join(HERE, os.pardir, "browser", "convert-guide.sh")
PINNED_FILES = ("package.json", "package-lock.json")
INSTALLED_STAMP = "installed-package-lock.json"
VNU_JAR = os.path.join("node_modules", "vnu-jar", "build", "dist", "vnu.jar")

# The frame a --content-only fragment is checked in: the least a page needs
# (a doctype, a language, a character set and a title), the fragment from
# its second line on.
FRAME_START = (b"<!DOCTYPE html><html lang='en'><head><meta charset='utf-8'>"
               b"<title>t</title></head><body>\n")
FRAME_END = b"</body></html>\n"

# vnu's --format gnu line: "URL":LINE.COLUMN-LINE.COLUMN: error: MESSAGE; the
# location may be missing or a bare line.
VNU_LINE = re.compile(r'^"(?P<url>[^"]*)":(?P<line>[0-9]+)?[0-9.\-]*:? ?(?P<rest>.*)$')
VNU_COLUMN = re.compile(r'^"[^"]*":[0-9]+\.(?P<column>[0-9]+)')

# A page shorter than this is shown whole; a longer one only at the lines
# the checker names.
WHOLE_PAGE_LINES = 40
SHOWN_LINE_WIDTH = 200
SHOWN_NODES = 10


def skip(reason):
    print(reason + ": skipped", file=sys.stderr)
    sys.exit(SKIPPED)


def checkers_folder():
    folder = os.environ.get("VELORIN_CHECKERS_DIR")
    if folder:
        return folder
    cache = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(cache, "velorin2html", "checkers")


def not_installed(folder):
    """Why folder does not hold the pinned checkers, or None when it does."""
    stamp = os.path.join(folder, INSTALLED_STAMP)
    if not os.path.exists(stamp):
        return f"no checkers installed in {folder}"
    if not filecmp.cmp(os.path.join(HERE, "package-lock.json"), stamp, shallow=False):
        return f"the checkers in {folder} are not the pinned versions"
    return None


def install():
    folder = checkers_folder()
    if not_installed(folder) is None:
        print(f"the pinned checkers are installed in {folder}")
        return 0
    npm = shutil.which("npm")
    if npm is None:
        print("check-pages: npm is not installed", file=sys.stderr)
        return 1
    os.makedirs(folder, exist_ok=True)
    stamp = os.path.join(folder, INSTALLED_STAMP)
    if os.path.exists(stamp):
        os.remove(stamp)
    for name in PINNED_FILES:
        shutil.copyfile(os.path.join(HERE, name), os.path.join(folder, name))
    # The jar ships in its package and runs on the system's Java: no install
    # script is needed (vnu-jar's would look for a Java runtime to download).
    run = subprocess.run([npm, "ci", "--ignore-scripts", "--no-audit", "--no-fund"], cwd=folder)
    if run.returncode != 0:
        return run.returncode
    # Written last: a folder with the stamp holds a finished install of
    # exactly these versions.
    shutil.copyfile(os.path.join(HERE, "package-lock.json"), stamp)
    print(f"installed the pinned checkers in {folder}")
    return 0


def require(mode):
    """Skips unless the tools the mode runs are installed: Java for vnu;
    Node 18 or later (the oldest puppeteer-core runs on) and Chromium for
    axe-core."""
    if mode.startswith("vnu") and shutil.which("java") is None:
        skip("no Java runtime (java) is installed")
    if mode.startswith("axe"):
        node = shutil.which("node")
        if node is None:
            skip("Node (node) is not installed")
        version = subprocess.run([node, "--version"], capture_output=True,
                                 text=True).stdout.strip()
        major = re.match(r"v([0-9]+)", version)
        if major is None or int(major.group(1)) < 18:
            skip(f"Node {version} is older than 18, the oldest puppeteer-core runs on")
        if shutil.which("chromium") is None and shutil.which("chromium-browser") is None:
            skip("chromium is not installed")


def pinned_folder():
    folder = checkers_folder()
    reason = not_installed(folder)
    if reason is not None:
        skip(reason + " (python3 tests/checkers/check-pages.py install puts them there)")
    return folder


class Page:
    """One page to check: what it is, the file the checker reads."""

    def __init__(self, label, path):
        self.label = label
        self.path = path


class Findings:
    def __init__(self):
        self.failed_pages = 0
        self.counts = collections.Counter()

    def fail(self, label, detail):
        self.failed_pages += 1
        print(f"FAIL {label}: {detail}")


def read_lines(path):
    with open(path, "rb") as page:
        return page.read().decode("utf-8", errors="replace").splitlines()


def shown(text, column=None):
    if len(text) <= SHOWN_LINE_WIDTH:
        return text
    start = 0 if column is None else max(0, column - SHOWN_LINE_WIDTH // 2)
    return ("..." if start else "") + text[start:start + SHOWN_LINE_WIDTH] + "..."


def show_page(path, pointed):
    """The whole page when it is short, else the lines in pointed (number to
    column or None), each with its number."""
    lines = read_lines(path)
    if len(lines) <= WHOLE_PAGE_LINES:
        print("  the page:")
        numbers = range(1, len(lines) + 1)
    else:
        print(f"  the page ({len(lines)} lines) at those lines:")
        numbers = sorted(n for n in pointed if 1 <= n <= len(lines))
    for number in numbers:
        print(f"  {number:5}| {shown(lines[number - 1], pointed.get(number))}")


def convert(converter, stylesheet, source, out):
    """Converts source with the shipped stylesheet into out.html, as the
    browser checks of the guide do; None when the conversion failed."""
    run = subprocess.run([CONVERT, converter, source, stylesheet, out], capture_output=True,
                         timeout=120)
    if run.returncode != 0:
        return None, run.stderr.decode(errors="replace")
    return out + ".html", ""


def converted_pages(converter, stylesheet, sources, work, findings):
    pages = []
    for label, source in sources:
        name = os.path.splitext(os.path.basename(source))[0]
        page, why = convert(converter, stylesheet, source, os.path.join(work, name))
        if page is None:
            findings.fail(label, "the conversion failed\n" + why)
        else:
            pages.append(Page(label, page))
    return pages


def document_sources(guide, documents):
    names = sorted(f for f in os.listdir(documents) if f.endswith(".vel"))
    if not names:
        raise SystemExit(f"no documents in {documents}")
    sources = [guide] + [os.path.join(documents, name) for name in names]
    return [(os.path.relpath(source, SOURCE_TREE), source) for source in sources]


def framed(fragment, path):
    with open(path, "wb") as page:
        page.write(FRAME_START + fragment + FRAME_END)


def readme_example(readme, work):
    """The README's example: its source (the first block indented by four
    spaces) as a file to convert, and the HTML it shows (the first html code
    block) inside the page frame."""
    with open(readme, encoding="utf-8") as text:
        lines = text.read().split("\n")
    source = []
    for number, line in enumerate(lines):
        if line.startswith("    ") and (number == 0 or not lines[number - 1].strip()):
            for block_line in lines[number:]:
                if not block_line.startswith("    ") and block_line.strip():
                    break
                source.append(block_line[4:])
            break
    while source and not source[-1].strip():
        source.pop()
    shown_html = None
    if "```html" in lines:
        start = lines.index("```html") + 1
        end = lines.index("```", start) if "```" in lines[start:] else None
        shown_html = lines[start:end] if end is not None else None
    if not source or shown_html is None:
        raise SystemExit(f"{readme}: no example (an indented source block and an html "
                         "code block) found")
    source_path = os.path.join(work, "readme-example.vel")
    with open(source_path, "w", encoding="utf-8") as out:
        out.write("\n".join(source) + "\n")
    shown_path = os.path.join(work, "readme-example-shown.html")
    framed(("\n".join(shown_html) + "\n").encode("utf-8"), shown_path)
    return source_path, shown_path


def vnu(folder, pages, findings):
    """Checks every page in one run of vnu (its start is slow) and reports
    each page's errors."""
    java = shutil.which("java")
    jar = os.path.join(folder, VNU_JAR)
    version = subprocess.run([java, "-jar", jar, "--version"], capture_output=True, timeout=120)
    print(f"Nu Html Checker {version.stdout.decode(errors='replace').strip()} on "
          f"{len(pages)} pages")
    if not pages:
        return
    run = subprocess.run([java, "-jar", jar, "--errors-only", "--format", "gnu"]
                         + [page.path for page in pages], capture_output=True, timeout=600)
    output = (run.stderr + run.stdout).decode("utf-8", errors="replace").splitlines()
    by_path = {os.path.realpath(page.path): [] for page in pages}
    failed = 0
    stray = []
    for line in output:
        match = VNU_LINE.match(line)
        path = None
        if match is not None:
            url = match.group("url")
            path = os.path.realpath(urllib.parse.unquote(url[len("file:"):])) \
                if url.startswith("file:") else None
        if path in by_path:
            by_path[path].append(line)
        elif line.strip():
            stray.append(line)
    for page in pages:
        lines = by_path[os.path.realpath(page.path)]
        if not lines:
            print(f"ok {page.label}")
            continue
        failed += 1
        findings.fail(page.label, f"{len(lines)} errors from the Nu Html Checker")
        pointed = {}
        for line in lines:
            print("  " + line)
            match = VNU_LINE.match(line)
            findings.counts[match.group("rest")] += 1
            if match.group("line"):
                column = VNU_COLUMN.match(line)
                pointed[int(match.group("line"))] = int(column.group("column")) if column else None
        show_page(page.path, pointed)
    if stray or ((run.returncode != 0) != (failed > 0)):
        findings.fail("the Nu Html Checker", f"exit {run.returncode}, and lines for no page:\n"
                      + "\n".join(stray))


def axe(folder, pages, findings):
    node = shutil.which("node")
    with open(os.path.join(folder, "node_modules", "axe-core", "package.json")) as package:
        axe_version = json.load(package)["version"]
    print(f"axe-core {axe_version} on {len(pages)} pages")
    run = subprocess.run([node, os.path.join(HERE, "axe-pages.js"),
                          os.path.join(folder, "node_modules")] + [page.path for page in pages],
                         capture_output=True, timeout=600)
    if run.returncode == SKIPPED:
        skip("chromium is not installed")
    if run.returncode != 0:
        findings.fail("axe-core in Chromium", f"exit {run.returncode}:\n"
                      + run.stderr.decode(errors="replace")[-4000:])
        return
    results = {os.path.realpath(r["page"]): r["violations"]
               for r in json.loads(run.stdout.decode("utf-8"))}
    for page in pages:
        violations = results[os.path.realpath(page.path)]
        if not violations:
            print(f"ok {page.label}")
            continue
        findings.fail(page.label, f"{len(violations)} axe-core rules violated")
        for violation in violations:
            nodes = violation["nodes"]
            print(f"  {violation['id']} ({violation['impact']}, {len(nodes)} nodes): "
                  f"{violation['help']}")
            findings.counts[f"{violation['id']} ({violation['impact']})"] += len(nodes)
            for node_found in nodes[:SHOWN_NODES]:
                print(f"    at {node_found['target']}: {shown(node_found['html'])}")
                for line in node_found["summary"].splitlines():
                    print(f"      {line}")
            if len(nodes) > SHOWN_NODES:
                print(f"    and {len(nodes) - SHOWN_NODES} more nodes")


def golden_pages(tool, converter, cases, work, findings):
    raw = os.path.join(work, "raw")
    checked = os.path.join(work, "checked")
    os.mkdir(raw)
    os.mkdir(checked)
    run = subprocess.run([tool, converter, cases, raw], capture_output=True, timeout=900)
    if run.returncode != 0:
        findings.fail("the golden cases", f"golden_pages exit {run.returncode}:\n"
                      + run.stderr.decode(errors="replace"))
    pages = []
    left_out = collections.Counter()
    with open(os.path.join(raw, "pages.tsv"), encoding="utf-8", errors="replace") as listing:
        for entry in listing:
            name, where, case_name, origin = entry.rstrip("\n").split("\t")
            label = f"{where}: {case_name} [{origin}]"
            if name == "-":
                left_out[origin] += 1
                continue
            with open(os.path.join(raw, name), "rb") as page:
                text = page.read()
            path = os.path.join(checked, name)
            if text.startswith(b"<!DOCTYPE"):
                head = text.split(b"</head>", 1)[0]
                if re.search(rb"<title[\s>]", head) is None:
                    left_out["left out: a full page without a title"] += 1
                    continue
                shutil.copyfile(os.path.join(raw, name), path)
            else:
                framed(text, path)
                label += " (in the page frame)"
            pages.append(Page(label, path))
    for why, count in sorted(left_out.items()):
        print(f"{why}: {count} outputs")
    return pages


def summary(findings, what):
    if findings.counts:
        print(f"\n{what}, by number:")
        for message, count in sorted(findings.counts.items(), key=lambda kv: (-kv[1], kv[0])):
            print(f"  {count:4}  {message}")
    print(f"\n{findings.failed_pages} pages with findings")
    return 1 if findings.failed_pages else 0


def main(argv):
    modes = {"install": 0, "vnu-pages": 5, "axe-pages": 4, "vnu-golden": 3}
    if len(argv) < 2 or argv[1] not in modes or len(argv) != modes[argv[1]] + 2:
        raise SystemExit(__doc__)
    mode = argv[1]
    if mode == "install":
        return install()
    require(mode)
    folder = pinned_folder()
    findings = Findings()
    with tempfile.TemporaryDirectory(prefix="velorin-checkers.") as work:
        if mode == "vnu-pages":
            converter, stylesheet, guide, readme, documents = argv[2:]
            sources = document_sources(guide, documents)
            example, example_shown = readme_example(readme, work)
            sources.append(("README.md's example source", example))
            pages = converted_pages(converter, stylesheet, sources, work, findings)
            pages.append(Page("README.md's example HTML (in the page frame)", example_shown))
            vnu(folder, pages, findings)
            return summary(findings, "Errors")
        if mode == "axe-pages":
            converter, stylesheet, guide, documents = argv[2:]
            pages = converted_pages(converter, stylesheet, document_sources(guide, documents),
                                    work, findings)
            axe(folder, pages, findings)
            return summary(findings, "Nodes per violated rule")
        tool, converter, cases = argv[2:]
        vnu(folder, golden_pages(tool, converter, cases, work, findings), findings)
        return summary(findings, "Errors")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
