#!/usr/bin/env python3
"""Writes the converter's actual output into the golden case files, for a
change of the output that is meant: review the result with git diff.

  VELORIN_GOLDEN_ACTUAL=DIR build/tests/e2e/e2e_tests --gtest_filter='Cases/*'
  python3 tests/e2e/update_cases.py DIR tests/e2e/cases/*.cases

Only the expectation sections that differ are rewritten (html, latex and
latex body, stdout, stderr, html-stderr, latex-stderr, status); a stderr
section that both formats no longer share becomes html-stderr and
latex-stderr. A section gets the words escaped or noeol when its new text
needs them. A line "{engine lines}" of a section stands for the contents
of engine-lines.tex beside the case files, and stays. Cases with a file
expectation are left to be edited by hand.
"""
import os
import re
import sys

BEGIN = "\\begin{document}\n"
ENGINE_MARK = "{engine lines}"
ENGINE_LINES = ""


ESCAPE = re.compile(rb"\{(tab|cr|x[0-9a-fA-F]{2})\}")


def encode(text, escaped):
    """The section lines of text and the flags it needs. An escaped section
    writes every byte outside printable ASCII but the line feed as an
    escape; a section that needs one becomes escaped."""
    flags = set()
    if text.endswith("\n"):
        text = text[:-1]
    elif text:
        flags.add("noeol")
    raw = text.encode("utf-8", "surrogateescape")
    try:
        raw.decode("utf-8")
        needs = any(b < 32 and b != 10 for b in raw)
    except UnicodeDecodeError:
        needs = True
    if needs or escaped:
        flags.add("escaped")
        out = bytearray()
        for b in raw:
            if b == 9:
                out += b"{tab}"
            elif b == 13:
                out += b"{cr}"
            elif b == 10 or 32 <= b < 127:
                out.append(b)
            else:
                out += b"{x%02x}" % b
        raw = bytes(out)
    body = raw.decode("utf-8", "surrogateescape")
    lines = body.split("\n") if (text or "noeol" in flags) else []
    return lines, flags


def decode(lines, words):
    data = b""
    for line in lines:
        raw = line.encode("utf-8", "surrogateescape")
        if "escaped" in words:
            raw = ESCAPE.sub(lambda m: {b"tab": b"\t", b"cr": b"\r"}.get(m.group(1)) or
                             bytes([int(m.group(1)[1:], 16)]), raw)
        data += raw + b"\n"
    if "noeol" in words and data:
        data = data[:-1]
    return data.decode("utf-8", "surrogateescape")


def read_actual(folder, case_file, line, label):
    stem = os.path.join(folder, "%s.%d.%s" % (case_file, line, label))
    if not os.path.exists(stem + ".stdout"):
        return None
    parts = {}
    for part in ("stdout", "stderr", "status"):
        with open(stem + "." + part, "rb") as f:
            parts[part] = f.read().decode("utf-8", "surrogateescape")
    return parts


def parse(path):
    """The file as header lines and cases; a case is its header lines and
    sections [kind, rest, lines]."""
    with open(path, "rb") as f:
        lines = f.read().decode("utf-8", "surrogateescape").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    header, cases, current = [], [], None
    for number, line in enumerate(lines, 1):
        if line.startswith("=== "):
            current = {"line": number, "head": [line], "sections": [], "tail": []}
            cases.append(current)
        elif line == ":::" or line.startswith("::: "):
            kind, _, rest = line[4:].partition(" ")
            target = current["sections"] if current else None
            if target is None:
                header.append(line)
                continue
            target.append([kind, rest, []])
        elif current is None:
            header.append(line)
        elif not current["sections"]:
            current["head"].append(line)
        else:
            current["sections"][-1][2].append(line)
    # blank lines after the last section of a case belong to no section
    for case in cases:
        if case["sections"]:
            last = case["sections"][-1][2]
            while last and last[-1] == "":
                last.pop()
                case["tail"].append("")
    return header, cases


def section_text(section):
    text = decode(section[2], section[1].split())
    return text.replace(ENGINE_MARK + "\n", ENGINE_LINES) if ENGINE_LINES else text


def set_section(section, text):
    if ENGINE_LINES and ENGINE_MARK in section[2]:
        text = text.replace(ENGINE_LINES, ENGINE_MARK + "\n")
    words = [w for w in section[1].split() if w not in ("escaped", "noeol")]
    lines, flags = encode(text, "escaped" in section[1].split())
    section[1] = " ".join(words + [f for f in ("escaped", "noeol") if f in flags])
    section[2] = lines


def update_case(case, folder, case_file):
    sections = case["sections"]
    kinds = [s[0] for s in sections]
    if "file" in kinds:
        return False
    runs = {}
    for label in ("html", "latex", "run"):
        actual = read_actual(folder, case_file, case["line"], label)
        if actual is not None:
            runs[label] = actual
    if not runs:
        return False
    changed = False

    def put(section, text):
        nonlocal changed
        if section_text(section) != text:
            set_section(section, text)
            changed = True

    for section in sections:
        kind, words = section[0], section[1].split()
        if kind == "html" and "html" in runs:
            put(section, runs["html"]["stdout"])
        elif kind == "latex" and "latex" in runs:
            out = runs["latex"]["stdout"]
            if "body" in words:
                at = out.find(BEGIN)
                out = out[at + len(BEGIN):] if at >= 0 else out
            put(section, out)
        elif kind == "stdout" and "run" in runs:
            put(section, runs["run"]["stdout"])
        elif kind == "html-stderr" and "html" in runs:
            put(section, runs["html"]["stderr"])
        elif kind == "latex-stderr" and "latex" in runs:
            put(section, runs["latex"]["stderr"])
    errors = {label: run["stderr"] for label, run in runs.items()}
    statuses = {run["status"] for run in runs.values()}
    has_split = "html-stderr" in kinds or "latex-stderr" in kinds
    if has_split:
        split = [s for s in sections if s[0] in ("html-stderr", "latex-stderr")]
        at = sections.index(split[0])
        for label in ("html", "latex"):
            if label in errors and errors[label] and label + "-stderr" not in kinds:
                at += 1 if label == "latex" else 0
                sections.insert(at, [label + "-stderr", "", []])
                set_section(sections[at], errors[label])
                changed = True
    else:
        values = set(errors.values())
        stderr_sections = [s for s in sections if s[0] == "stderr"]
        if len(values) == 1:
            value = values.pop()
            if stderr_sections:
                put(stderr_sections[0], value)
            elif value:
                at = next((i for i, s in enumerate(sections) if s[0] == "status"), len(sections))
                sections.insert(at, ["stderr", "", []])
                set_section(sections[at], value)
                changed = True
        else:
            at = sections.index(stderr_sections[0]) if stderr_sections else len(sections)
            if stderr_sections:
                sections.remove(stderr_sections[0])
            for label in ("latex", "html"):
                if label in errors:
                    sections.insert(at, [label + "-stderr", "", []])
                    set_section(sections[at], errors[label])
            changed = True
    if len(statuses) == 1:
        status = statuses.pop()
        status_sections = [s for s in sections if s[0] == "status"]
        if status_sections and status_sections[0][1] != status:
            status_sections[0][1] = status
            changed = True
        elif not status_sections and status != "0":
            sections.append(["status", status, []])
            changed = True
    return changed


def write(path, header, cases):
    lines = list(header)
    for case in cases:
        lines.extend(case["head"])
        for kind, rest, body in case["sections"]:
            lines.append(":::" + (" " + kind if kind else "") + (" " + rest if rest else ""))
            lines.extend(body)
        lines.extend(case["tail"])
    with open(path, "wb") as f:
        f.write(("\n".join(lines) + "\n").encode("utf-8", "surrogateescape"))


def main():
    global ENGINE_LINES
    folder = sys.argv[1]
    engine = os.path.join(os.path.dirname(sys.argv[2]), "engine-lines.tex") if len(sys.argv) > 2 else ""
    if engine and os.path.exists(engine):
        with open(engine, "rb") as f:
            ENGINE_LINES = f.read().decode("utf-8", "surrogateescape")
    for path in sys.argv[2:]:
        header, cases = parse(path)
        name = os.path.basename(path)
        updated = [case["head"][0][4:] for case in cases if update_case(case, folder, name)]
        if updated:
            write(path, header, cases)
            for case_name in updated:
                print("%s: %s" % (name, case_name))


if __name__ == "__main__":
    main()
