#!/usr/bin/env bash
# Builds the Debian packages with CPack and checks them: velorin2html holds
# exactly the converter, its link, the stylesheet, the compressed manual
# pages and its documents; libcorvane-dev exactly the Corvane headers,
# static libraries, CMake package and pkg-config files and its documents;
# lintian, when installed, finds no error and no warning in either, and, for
# a hardened build, no hardening tag of any kind: the converter is built
# with Debian's hardening flags (fortified functions, stack protector, full
# RELRO with immediate binding, PIE) and stays dynamically linked. The
# converter package is unpacked into a temporary root and run there:
# velorin2tex converts the guide to LaTeX, and both names embed the packaged
# stylesheet in HTML, which they can only have found beside their own bin/
# folder inside that root.
# Usage: debian-package.sh SOURCE_DIRECTORY BUILD_DIRECTORY GUIDE VERSION HARDENED
# (HARDENED is ON when the build has Debian's hardening flags.)
# Exits 77 (skipped) when cpack or dpkg-deb is not installed.
set -euo pipefail

source_directory=$1
build_directory=$2
guide=$3
version=$4
hardened=$5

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
arch=$(dpkg --print-architecture)
converter_package=$work/cpack/velorin2html_${version}_$arch.deb
library_package=$work/cpack/libcorvane-dev_${version}_$arch.deb
(cd "$work/cpack" && ls ./*.deb | sed 's|^\./||') >"$work/debs.txt"
printf '%s\n' "$(basename "$library_package")" "$(basename "$converter_package")" | sort |
  diff - "$work/debs.txt" >&2 || fail "cpack did not make exactly the two packages"

# The paths a package holds, files and links, without the leading ./
contents() {
  dpkg-deb -x "$1" "$2"
  (cd "$2" && find . -type f -o -type l | sed 's|^\./||' | sort)
}
# The documents every package carries.
documents() {
  printf '%s\n' "usr/share/doc/$1/copyright" "usr/share/doc/$1/changelog.Debian.gz" \
    "usr/share/lintian/overrides/$1"
}

for package in "$converter_package" "$library_package"; do
  [ "$(dpkg-deb --field "$package" Version)" = "$version" ] ||
    fail "$(basename "$package"): the version is not $version"
done
[ "$(dpkg-deb --field "$converter_package" Section)" = text ] || fail "velorin2html is not in section text"
[ "$(dpkg-deb --field "$library_package" Section)" = libdevel ] || fail "libcorvane-dev is not in section libdevel"

root=$work/root
contents "$converter_package" "$root" >"$work/found.txt"
{ printf '%s\n' usr/bin/velorin2html usr/bin/velorin2tex usr/share/css/velorin.css \
    usr/share/man/man1/velorin2html.1.gz usr/share/man/man1/velorin2tex.1.gz
  documents velorin2html; } | sort >"$work/expected.txt"
diff "$work/expected.txt" "$work/found.txt" >&2 || fail "velorin2html holds other files than expected"
readelf -lW "$root/usr/bin/velorin2html" | grep -q 'program interpreter' ||
  fail "the packaged velorin2html is not dynamically linked"
# Each library loaded is start-up time of every small conversion: with the
# C++ runtime linked in (and no sanitizer's runtime), the C library (and its
# loader) alone.
cached() {
  sed -n "s/^$1:BOOL=//p" "$build_directory/CMakeCache.txt"
}
if [ "$(cached VELORIN_STATIC_RUNTIME)" = ON ] && [ "$(cached VELORIN_SANITIZE)" != ON ] &&
  [ "$(cached VELORIN_FUZZ)" != ON ]; then
  needed=$(readelf -dW "$root/usr/bin/velorin2html" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' |
    grep -v -e '^libc\.so\.' -e '^ld-linux' || true)
  [ -z "$needed" ] || fail "the packaged velorin2html loads more than the C library: $needed"
fi
[ "$(readlink "$root/usr/bin/velorin2tex")" = velorin2html ] ||
  fail "usr/bin/velorin2tex is not a link to velorin2html"
[ "$(readlink "$root/usr/share/man/man1/velorin2tex.1.gz")" = velorin2html.1.gz ] ||
  fail "usr/share/man/man1/velorin2tex.1.gz is not a link to velorin2html.1.gz"
gzip -dc "$root/usr/share/man/man1/velorin2html.1.gz" | cmp -s - "$source_directory/man/velorin2html.1" ||
  fail "the packaged manual page is not the manual page of the sources"

libdir=usr/$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build_directory/CMakeCache.txt")
contents "$library_package" "$work/library" >"$work/found-library.txt"
{ (cd "$source_directory" && for folder in libcorvane_*/include; do
    (cd "$folder" && find . -type f | sed 's|^\./|usr/include/|')
  done)
  for name in core_base core_threads core_adt_std core_io base io; do
    echo "$libdir/libcorvane_$name.a"
  done
  for name in core-base core-threads core-adt-std core-io base adt io; do
    echo "$libdir/pkgconfig/corvane-$name.pc"
  done
  (cd "$work/library" && ls "$libdir"/cmake/Corvane/CorvaneTargets-*.cmake)
  printf "$libdir/cmake/Corvane/%s.cmake\n" CorvaneConfig CorvaneConfigVersion CorvaneTargets
  documents libcorvane-dev; } | sort >"$work/expected-library.txt"
diff "$work/expected-library.txt" "$work/found-library.txt" >&2 ||
  fail "libcorvane-dev holds other files than expected"

if command -v lintian >/dev/null; then
  lintian -I --tag-display-limit 0 "$converter_package" "$library_package" >"$work/lintian.txt" 2>&1 ||
    { cat "$work/lintian.txt" >&2; fail "lintian failed"; }
  if grep -E '^[EW]: ' "$work/lintian.txt" >&2; then
    fail "lintian found errors or warnings"
  fi
  if [ "$hardened" = ON ]; then
    if grep -E '^[A-Z]: [^ ]+: hardening-' "$work/lintian.txt" >&2; then
      fail "lintian found the packaged binary not hardened"
    fi
  else
    echo "this build is made without Debian's hardening flags: its hardening tags are not checked" >&2
  fi
else
  echo "lintian is not installed: the packages are not linted" >&2
fi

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
echo "$(basename "$converter_package") and $(basename "$library_package"): built and checked; the converter ran from $root"
