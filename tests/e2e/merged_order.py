#!/usr/bin/env python3
"""Checks the order of both streams on one file for a long document: each
warning of a citation of no entry must come where it came when every message
was written at once, the page being handed on in blocks of 64 KiB. A warning
for a line is told while the line is converted, before any byte of it is
written; so it comes after the page's whole blocks before that line's output
and before the next block.

Usage: merged_order.py CONVERTER FOLDER FORMAT
"""
import os
import subprocess
import sys

BLOCK = 1 << 16


def main():
    converter, folder, fmt = sys.argv[1:4]
    converter = os.path.abspath(converter)
    lines = 20000
    with open(f"{folder}/long.vel", "w") as doc:
        for n in range(1, lines + 1):
            doc.write(f"See [missing] here, line L{n:06d} of the one paragraph.\n")
        doc.write("\n[a] The one entry.\n")
    run = lambda **streams: subprocess.run(
        [converter, "long.vel", "--format", fmt], cwd=folder, check=True, **streams)
    page = run(stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    with open(f"{folder}/merged", "wb") as merged:
        run(stdout=merged, stderr=subprocess.STDOUT)
    merged = open(f"{folder}/merged", "rb").read()

    # The first pass's trace line comes before the page; each warning after
    # the whole blocks written before its line's output.
    expected = [b"Page::parseReference\n"]
    written = 0
    token = 0
    for n in range(1, lines + 1):
        token = page.find(b"L%06d" % n, token)
        start = page.rfind(b"\n", 0, token) + 1
        handed = start - start % BLOCK
        if handed > written:
            expected.append(page[written:handed])
            written = handed
        expected.append(b"long.vel:%d: warning: no bibliography entry 'missing'\n" % n)
    expected.append(page[written:])
    if merged != b"".join(expected):
        at = next(i for i, (a, b) in enumerate(zip(merged, b"".join(expected))) if a != b)
        print(f"{fmt}: the streams differ from their order at byte {at}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
