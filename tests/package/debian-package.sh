#!/usr/bin/env bash
# Builds the Debian package with CPack, unpacks it into a temporary root and
# runs the unpacked program: velorin2tex converts the guide to LaTeX, and
# both names embed the packaged stylesheet in HTML, which they can only have
# found beside their own bin/ folder inside that root.
# Usage: debian-package.sh BUILD_DIRECTORY GUIDE VERSION
# Exits 77 (skipped) when cpack or dpkg-deb is not installed.
set -euo pipefail

build_directory=$1
guide=$2
version=$3

for tool in cpack dpkg-deb; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed: skipped" >&2
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/velorin-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "$*" >&2
  exit 1
}

cpack -G DEB --config "$build_directory/CPackConfig.cmake" -B "$work/cpack" \
  >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
packages=("$work"/cpack/*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "cpack made no single .deb: ${packages[*]}"
package=${packages[0]}

[ "$(dpkg-deb --field "$package" Package)" = velorin2html ] || fail "wrong package name"
[ "$(dpkg-deb --field "$package" Version)" = "$version" ] || fail "the package version is not $version"

root=$work/root
dpkg-deb -x "$package" "$root"
(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/found.txt"
printf '%s\n' usr/bin/velorin2html usr/bin/velorin2tex usr/share/css/velorin.css \
  usr/share/man/man1/velorin2html.1 usr/share/man/man1/velorin2tex.1 | sort >"$work/expected.txt"
diff "$work/expected.txt" "$work/found.txt" >&2 || fail "the package holds other files than expected"
[ "$(readlink "$root/usr/bin/velorin2tex")" = velorin2html ] ||
  fail "usr/bin/velorin2tex is not a link to velorin2html"
[ "$(readlink "$root/usr/share/man/man1/velorin2tex.1")" = velorin2html.1 ] ||
  fail "usr/share/man/man1/velorin2tex.1 is not a link to velorin2html.1"

# Runs an unpacked program on the guide; its standard error may hold only the
# bibliography trace lines.
convert() {
  local output=$1
  shift
  local status=0
  "$@" "$guide" >"$output" 2>"$work/stderr" || status=$?
  [ "$status" -eq 0 ] || { cat "$work/stderr" >&2; fail "$* exited with $status"; }
  if grep -vx 'Page::parseReference' "$work/stderr" >&2; then
    fail "$* wrote unexpected messages"
  fi
}

convert "$work/guide.tex" "$root/usr/bin/velorin2tex"
grep -q '^\\documentclass\[\]{article}$' "$work/guide.tex" || fail "velorin2tex wrote no LaTeX preamble"
grep -qx '\\end{document}' "$work/guide.tex" || fail "velorin2tex wrote no complete LaTeX document"

# The page holds the stylesheet as one line, its lines joined.
tr -d '\n' <"$root/usr/share/css/velorin.css" >"$work/stylesheet.txt"
echo >>"$work/stylesheet.txt"
for program in velorin2tex velorin2html; do
  if [ "$program" = velorin2tex ]; then
    convert "$work/$program.html" "$root/usr/bin/$program" --format html
  else
    convert "$work/$program.html" "$root/usr/bin/$program"
  fi
  sed -n "/^<style type='text\/css'>\$/{n;p;q}" "$work/$program.html" >"$work/embedded.txt"
  cmp -s "$work/stylesheet.txt" "$work/embedded.txt" ||
    fail "$program did not embed the packaged stylesheet"
done
echo "$(basename "$package"): installed and ran from $root"
