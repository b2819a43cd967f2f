#!/usr/bin/env bash
# Converts the guide to LaTeX with the default options, compiles it twice
# with pdflatex (the second run resolves the citations) and checks that a PDF
# of at least MIN_PAGES pages comes out with every citation and reference
# resolved.
# Usage: compile-guide.sh VELORIN2TEX GUIDE MIN_PAGES
# Exits 77 (skipped) when pdflatex is not installed.
set -euo pipefail

converter=$1
guide=$2
min_pages=$3

if ! command -v pdflatex >/dev/null; then
  echo "pdflatex is not installed: skipped" >&2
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
  (cd "$work" && timeout 120 pdflatex -interaction=nonstopmode -halt-on-error guide.tex \
    >"pdflatex-$run.out" 2>&1) || status=$?
  if [ "$status" -ne 0 ]; then
    grep -A 5 '^!' "$work/guide.log" >&2 || tail -n 40 "$work/pdflatex-$run.out" >&2
    fail "pdflatex run $run failed (exit $status)"
  fi
done

[ -s "$work/guide.pdf" ] || fail "pdflatex wrote no guide.pdf"

# pdflatex states the page count in its log; pdfinfo, when present, reads it
# back from the file as a check that the PDF is well formed.
pages=$(sed -n 's/^Output written on guide\.pdf (\([0-9]*\) pages\{0,1\},.*/\1/p' "$work/guide.log")
[ -n "$pages" ] || fail "the pdflatex log gives no page count"
if command -v pdfinfo >/dev/null; then
  read_back=$(pdfinfo "$work/guide.pdf" | sed -n 's/^Pages: *\([0-9]*\)$/\1/p')
  [ "$read_back" = "$pages" ] ||
    fail "pdfinfo reads ${read_back:-no} pages where pdflatex wrote $pages"
fi
echo "guide.pdf: $pages pages"
[ "$pages" -ge "$min_pages" ] || fail "expected $min_pages pages or more, got $pages"

if grep -E "Citation .* undefined|There were undefined references" "$work/guide.log" >&2; then
  fail "unresolved citations or references after the second run"
fi
