#!/usr/bin/env bash
# Converts the guide to LaTeX with the default options, compiles it twice
# with ENGINE (pdflatex unless named; the second run resolves the citations)
# and checks that a PDF of at least MIN_PAGES pages comes out with every
# citation and reference resolved and every character set.
# Usage: compile-guide.sh VELORIN2TEX GUIDE MIN_PAGES [ENGINE]
# Exits 77 (skipped) when the engine is not installed.
set -euo pipefail

converter=$1
guide=$2
min_pages=$3
engine=${4:-pdflatex}

if ! command -v "$engine" >/dev/null; then
  echo "$engine is not installed: skipped" >&2
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/velorin-tex.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "$*" >&2
  exit 1
}

status=0
"$converter" "$guide" --out "$work/guide" 2>"$work/convert.err" || status=$?
if [ "$status" -ne 0 ] || [ ! -s "$work/guide.tex" ]; then
  cat "$work/convert.err" >&2
  fail "converting $guide failed (exit $status)"
fi

for run in 1 2; do
  status=0
  (cd "$work" && timeout 300 "$engine" -interaction=nonstopmode -halt-on-error guide.tex \
    >"$engine-$run.out" 2>&1) || status=$?
  if [ "$status" -ne 0 ]; then
    grep -A 5 '^!' "$work/guide.log" >&2 || tail -n 40 "$work/$engine-$run.out" >&2
    fail "$engine run $run failed (exit $status)"
  fi
done

[ -s "$work/guide.pdf" ] || fail "$engine wrote no guide.pdf"

# The engine states the page count in its log ("(4 pages, 91234 bytes)", or
# without the size from xelatex); pdfinfo, when present, reads it back from
# the file as a check that the PDF is well formed.
pages=$(sed -n 's/^Output written on guide\.pdf (\([0-9]*\) pages\{0,1\}[,)].*/\1/p' \
  "$work/guide.log")
[ -n "$pages" ] || fail "the $engine log gives no page count"
if command -v pdfinfo >/dev/null; then
  read_back=$(pdfinfo "$work/guide.pdf" | sed -n 's/^Pages: *\([0-9]*\)$/\1/p')
  [ "$read_back" = "$pages" ] ||
    fail "pdfinfo reads ${read_back:-no} pages where $engine wrote $pages"
fi
echo "guide.pdf: $pages pages"
[ "$pages" -ge "$min_pages" ] || fail "expected $min_pages pages or more, got $pages"

if grep -E "Citation .* undefined|There were undefined references" "$work/guide.log" >&2; then
  fail "unresolved citations or references after the second run"
fi

if grep "^Missing character" "$work/guide.log" >&2; then
  fail "$engine could not set every character"
fi
