#!/usr/bin/env bash
# Runs the real converter under valgrind's memory checker on the markup
# guide (every construct of the markup), as HTML and as LaTeX, to standard
# output and to a file, and once more on inputs, a stylesheet and an output
# that all fail; fails when valgrind reports a definite leak or a memory
# error. Exits 77 (a skip for ctest) when valgrind is missing.
#
# Usage: valgrind_check.sh VELORIN2HTML GUIDE
set -uo pipefail

converter=$1
guide=$2
if ! command -v valgrind >/dev/null; then
  echo "valgrind is not installed: skipping"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/velorin-valgrind-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$guide" "$work/guide.vel"
mkdir "$work/folder" "$work/folder.html"
cd "$work" || exit 1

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
