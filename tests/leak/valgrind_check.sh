#!/usr/bin/env bash
# Runs the real converter under valgrind's memory checker on the markup
# guide (every construct of the markup), as HTML and as LaTeX, to standard
# output and to a file, and once more on inputs, a stylesheet and an output
# that all fail; fails when valgrind reports a definite leak or a memory
# error. Exits 77 (a skip for ctest) when valgrind is missing.
#
# The converter runs from a copy installed with its stylesheet, so that the
# installed-stylesheet lookup is part of the run. valgrind cannot read every
# form of debug information (clang 14 writes DWARF 5); the copy is then
# stripped of it, which only costs the line numbers of a report.
#
# Usage: valgrind_check.sh VELORIN2HTML GUIDE STYLESHEET
set -uo pipefail

converter=$1
guide=$2
stylesheet=$3
if ! command -v valgrind >/dev/null; then
  echo "valgrind is not installed: skipping"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/velorin-valgrind-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/share/css" "$work/run/folder" "$work/run/folder.html"
cp "$converter" "$work/bin/velorin2html"
cp "$stylesheet" "$work/share/css/velorin.css"
cp "$guide" "$work/run/guide.vel"
cd "$work/run" || exit 1
converter=$work/bin/velorin2html

valgrind --quiet "$converter" --version >/dev/null 2>"$work/probe.log"
if grep -q "debuginfo reader" "$work/probe.log"; then
  if ! command -v objcopy >/dev/null; then
    echo "valgrind cannot read the debug information and objcopy is missing: skipping"
    exit 77
  fi
  objcopy --strip-debug "$converter"
fi

failed=0
check() {
  local expected=$1
  shift
  valgrind --quiet --leak-check=full --errors-for-leak-kinds=definite --error-exitcode=99 \
    --log-file="$work/valgrind.log" "$converter" "$@" >"$work/stdout" 2>"$work/stderr"
  local status=$?
  if [ "$status" -eq 99 ] || [ -s "$work/valgrind.log" ]; then
    echo "valgrind reports a fault for: $*"
    cat "$work/valgrind.log"
    failed=1
  elif [ "$status" -ne "$expected" ]; then
    echo "exit status $status, expected $expected, for: $*"
    cat "$work/stderr"
    failed=1
  else
    echo "no definite leak and no memory error: $*"
  fi
}

check 0 guide.vel
check 0 --format tex guide.vel
check 0 --out page guide.vel guide.vel
check 1 --style missing.css missing.vel folder guide.vel --out folder.html
exit $failed
