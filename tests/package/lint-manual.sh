#!/usr/bin/env bash
# The manual pages render without a single warning, with groff as man(1)
# uses it and with mandoc's checker, whichever are installed, and the page
# names the version the build has.
# Usage: lint-manual.sh MAN_DIRECTORY VERSION
# Exits 77 (skipped) when neither groff nor mandoc is installed.
set -euo pipefail

man_directory=$1
version=$2
page=$man_directory/velorin2html.1
link=$man_directory/velorin2tex.1

work=$(mktemp -d "${TMPDIR:-/tmp}/velorin-man.XXXXXX")
trap 'rm -rf "$work"' EXIT

checked=0
failed=0
if command -v groff >/dev/null; then
  checked=1
  # -ww: every warning; -z: no output, only the diagnostics.
  if ! groff -ww -z -man "$page" 2>"$work/groff.err" || [ -s "$work/groff.err" ]; then
    echo "groff warns about $page:" >&2
    cat "$work/groff.err" >&2
    failed=1
  fi
fi
if command -v mandoc >/dev/null; then
  checked=1
  if ! mandoc -T lint -W warning "$page" >"$work/mandoc.err" 2>&1 || [ -s "$work/mandoc.err" ]; then
    echo "mandoc warns about $page:" >&2
    cat "$work/mandoc.err" >&2
    failed=1
  fi
fi
if [ "$checked" -eq 0 ]; then
  echo "neither groff nor mandoc is installed: skipped" >&2
  exit 77
fi

if [ "$(readlink "$link")" != "velorin2html.1" ]; then
  echo "$link is not a link to velorin2html.1" >&2
  failed=1
fi
if ! grep -q "^\.TH VELORIN2HTML 1 [^ ]* \"velorin2html $version\"" "$page"; then
  echo "the .TH line of $page does not name velorin2html $version:" >&2
  grep '^\.TH' "$page" >&2
  failed=1
fi
exit "$failed"
