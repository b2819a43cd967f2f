#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target from the golden cases.

Usage: seed_corpus.py CASES_DIR CORPUS_DIR

Every "::: input" document of the .cases files in CASES_DIR becomes a seed of
fuzz_page (a settings byte from the case's arguments, then the document), of
fuzz_conversion (its three front bytes, then the document) and of
fuzz_splitters (two delimiters and a flags byte, then the document); the
stylesheets of the cases seed fuzz_splitters too; the arguments of each case
(file names and option values) seed fuzz_core_text; and each whole case (its
program name, arguments, documents, standard input and stylesheet, under the
names of the target's scratch folder) seeds fuzz_command. Seeds are named by
the hash of their bytes, so running the script again adds nothing twice. The
corpus is generated, never committed.
"""
import hashlib
import pathlib
import re
import shlex
import sys

ESCAPE = re.compile(r"\{(tab|cr|x[0-9a-fA-F]{2})\}")

# fuzz_page's settings byte: bit 0 content-only, bits 1-2 the document class.
CLASS_BITS = {"article": 0, "report": 1 << 1, "book": 2 << 1}


def decode(line):
    def one(match):
        name = match.group(1)
        if name == "tab":
            return "\t"
        if name == "cr":
            return "\r"
        return chr(int(name[1:], 16))
    return ESCAPE.sub(one, line)


class Section:
    def __init__(self, kind, words):
        self.kind = kind
        self.words = words
        self.lines = []

    def data(self, ends_case):
        lines = list(self.lines)
        if ends_case:
            while lines and lines[-1] == "":
                lines.pop()
        escaped = "escaped" in self.words
        text = "".join((decode(l) if escaped else l) + "\n" for l in lines)
        if "noeol" in self.words and text:
            text = text[:-1]
        return text.encode("latin-1")


def read_cases(path):
    """Answers (arguments, [sections]) per case; a header's "::: args"
    applies to every case that names none."""
    header_args = []
    cases = []
    current = None  # [arguments or None, sections]
    for line in path.read_text(encoding="latin-1").split("\n"):
        if line.startswith("=== "):
            current = [None, []]
            cases.append(current)
        elif line.startswith(":::"):
            words = line[3:].split()
            kind, words = (words[0], words[1:]) if words else ("", [])
            if kind == "args":
                arguments = shlex.split(line[3:].strip()[len("args"):])
                if current is None:
                    header_args = arguments
                else:
                    current[0] = arguments
            elif current is not None:
                current[1].append(Section(kind, words))
        elif current is not None and current[1]:
            current[1][-1].lines.append(line)
    return [(args if args is not None else header_args, sections)
            for args, sections in cases]


def page_settings(arguments):
    settings = 0
    if "--content-only" in arguments:
        settings |= 0x01
    if "--class" in arguments:
        at = arguments.index("--class")
        if at + 1 < len(arguments):
            settings |= CLASS_BITS.get(arguments[at + 1], 3 << 1)
    return bytes([settings])


# fuzz_conversion's settings byte: bit 0 content-only, bits 1-2 the class,
# bit 3 a safe page, bit 6 a language.
def conversion_settings(arguments):
    settings = page_settings(arguments)[0] & 0x07
    if "--safe" in arguments:
        settings |= 0x08
    if "--lang" in arguments:
        settings |= 0x40
    return bytes([settings])


# fuzz_command: the names of its scratch folder that the documents of a case
# take, in the order of the case.
COMMAND_DOCUMENTS = ["a.vel", "b.vel"]
COMMAND_MOST_ARGUMENTS = 16


def command_seed(arguments, sections):
    """The case as fuzz_command's input: its program name, at most 16 of its
    arguments (names of its documents renamed), its first two documents, its
    standard input and its stylesheet."""
    program = "velorin2html"
    documents = []
    style = b""
    standard_input = b""
    renamed = {}
    for index, section in enumerate(sections):
        ends_case = index + 1 == len(sections)
        if section.kind == "program" and section.words:
            program = section.words[0]
        elif section.kind == "argv0":
            program = " ".join(section.words)
        elif section.kind == "stdin":
            standard_input = section.data(ends_case)
        elif section.kind == "input":
            names = [w for w in section.words if w not in ("escaped", "noeol")]
            name = names[0] if names else "input.vel"
            data = section.data(ends_case)
            if name.endswith(".css"):
                style = data
                renamed[name] = "s.css"
            elif len(documents) < len(COMMAND_DOCUMENTS):
                renamed[name] = COMMAND_DOCUMENTS[len(documents)]
                documents.append(data)
    documents += [b""] * (len(COMMAND_DOCUMENTS) - len(documents))
    words = [renamed.get(a, a) for a in arguments][:COMMAND_MOST_ARGUMENTS]
    fields = [program.encode("latin-1")] + [w.encode("latin-1") for w in words]
    fields += documents + [standard_input]
    return bytes([0, len(words)]) + b"\x00".join(fields) + b"\x00" + style


def write_seed(directory, data):
    directory.mkdir(parents=True, exist_ok=True)
    (directory / hashlib.sha1(data).hexdigest()).write_bytes(data)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    cases_dir = pathlib.Path(sys.argv[1])
    corpus = pathlib.Path(sys.argv[2])
    documents = 0
    for case_file in sorted(cases_dir.glob("*.cases")):
        for arguments, sections in read_cases(case_file):
            for index, section in enumerate(sections):
                if section.kind != "input":
                    continue
                data = section.data(index + 1 == len(sections))
                names = [w for w in section.words if w not in ("escaped", "noeol")]
                if names and names[0].endswith(".css"):
                    write_seed(corpus / "fuzz_splitters", b";:\x08" + data)
                    continue
                write_seed(corpus / "fuzz_page", page_settings(arguments) + data)
                write_seed(corpus / "fuzz_page", bytes([0x58]) + data)
                write_seed(corpus / "fuzz_conversion",
                           conversion_settings(arguments) + b"\x00\xff" + data)
                write_seed(corpus / "fuzz_conversion", bytes([0x39, 0x01, 0x02]) + data)
                write_seed(corpus / "fuzz_splitters", b" ,\x00" + data)
                write_seed(corpus / "fuzz_splitters", b"\t\"\x1b" + data)
                documents += 1
            if arguments:
                texts = b"\x00".join(a.encode("latin-1") for a in arguments[:3])
                write_seed(corpus / "fuzz_core_text", b"\x02\x07\x01/" + texts)
            write_seed(corpus / "fuzz_command", command_seed(arguments, sections))
    # An empty program name, and no argument vector at all (settings bit 0).
    write_seed(corpus / "fuzz_command", b"\x00\x01\x00a.vel\x00text\n\x00\x00\x00")
    write_seed(corpus / "fuzz_command", b"\x01\x00\x00text\n\x00\x00\x00")
    print(f"seeded {documents} documents from {cases_dir} into {corpus}")


if __name__ == "__main__":
    main()
