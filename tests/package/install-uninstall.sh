#!/usr/bin/env bash
# make install with PREFIX and DESTDIR puts the program, the velorin2tex
# link, the stylesheet, the manual pages and the Corvane library (every
# public header, the static libraries, the CMake package and the pkg-config
# files) below DESTDIR/PREFIX and nowhere else; the installed program finds
# the installed stylesheet; make uninstall removes every one of them again,
# the links included. With STATIC ON the installed program must be linked
# statically (no program interpreter, no library to load), as the build
# makes it for make install, and convert under both of its names.
# Usage: install-uninstall.sh SOURCE_DIRECTORY BUILD_DIRECTORY STATIC
# Exits 77 (skipped) when make is not installed.
set -euo pipefail

source_directory=$1
build_directory=$2
static=$3

if ! command -v make >/dev/null; then
  echo "make is not installed: skipped" >&2
  exit 77
fi
# This may run under make test; the inner make is a run of its own.
unset MAKEFLAGS MFLAGS MAKELEVEL

work=$(mktemp -d "${TMPDIR:-/tmp}/velorin-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=/opt/velorin-install-test-$$
root=$work/destdir$prefix
record=$work/installed-files.txt

fail() {
  echo "$*" >&2
  exit 1
}

installed=(bin/velorin2html bin/velorin2tex share/css/velorin.css
  share/man/man1/velorin2html.1.gz share/man/man1/velorin2tex.1.gz)
# The library: the headers of every Corvane folder as they lie in the
# sources, and in LIBDIR (as the build was configured) the archives, the
# pkg-config files and the CMake package, whose per-configuration targets
# file is named after the build type.
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build_directory/CMakeCache.txt"; }
libdir=$(cache_value CMAKE_INSTALL_LIBDIR)
build_type=$(cache_value CMAKE_BUILD_TYPE | tr '[:upper:]' '[:lower:]')
while read -r header; do
  installed+=("include/$header")
done < <(cd "$source_directory" && for folder in libcorvane_*/include; do
  (cd "$folder" && find . -type f | sed 's|^\./||')
done)
for name in core_base core_threads core_adt_std core_io base io; do
  installed+=("$libdir/libcorvane_$name.a")
done
for name in core-base core-threads core-adt-std core-io base adt io; do
  installed+=("$libdir/pkgconfig/corvane-$name.pc")
done
for file in CorvaneConfig CorvaneConfigVersion CorvaneTargets "CorvaneTargets-${build_type:-noconfig}"; do
  installed+=("$libdir/cmake/Corvane/$file.cmake")
done

make -C "$source_directory" install BUILD="$build_directory" JOBS=2 PREFIX="$prefix" \
  DESTDIR="$work/destdir" INSTALL_RECORD="$record" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "make install failed"; }

[ ! -e "$prefix" ] || fail "make install wrote to $prefix, outside DESTDIR"
for path in "${installed[@]}"; do
  [ -e "$root/$path" ] || fail "make install did not install $path"
done
[ -x "$root/bin/velorin2html" ] || fail "bin/velorin2html is not executable"
[ "$(readlink "$root/bin/velorin2tex")" = velorin2html ] ||
  fail "bin/velorin2tex is not a link to velorin2html"
[ "$(readlink "$root/share/man/man1/velorin2tex.1.gz")" = velorin2html.1.gz ] ||
  fail "share/man/man1/velorin2tex.1.gz is not a link to velorin2html.1.gz"

# The record lists the installed files by their real place, DESTDIR in front.
(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/found.txt"
printf '%s\n' "${installed[@]}" | sort >"$work/expected.txt"
diff "$work/expected.txt" "$work/found.txt" >&2 || fail "installed files differ from the expected ones"
printf "$root/%s\n" "${installed[@]}" | sort >"$work/expected-record.txt"
sort "$record" | diff "$work/expected-record.txt" - >&2 || fail "the install record differs"

printf -- '-Title\n\nSome text.\n' >"$work/doc.vel"
"$root/bin/velorin2html" "$work/doc.vel" >"$work/doc.html" 2>"$work/doc.err" ||
  { cat "$work/doc.err" >&2; fail "the installed velorin2html failed"; }
grep -qx "<style type='text/css'>" "$work/doc.html" ||
  fail "the installed velorin2html did not embed the installed stylesheet"
if [ "$static" = ON ]; then
  if readelf -lW "$root/bin/velorin2html" | grep -q 'program interpreter'; then
    fail "the installed velorin2html is not statically linked"
  fi
  if readelf -dW "$root/bin/velorin2html" | grep -q '(NEEDED)'; then
    fail "the installed velorin2html loads a library"
  fi
  "$root/bin/velorin2tex" "$work/doc.vel" >"$work/doc.tex" 2>"$work/doc.err" ||
    { cat "$work/doc.err" >&2; fail "the installed velorin2tex failed"; }
  grep -qx '\\end{document}' "$work/doc.tex" || fail "the installed velorin2tex wrote no LaTeX document"
fi

make -C "$source_directory" uninstall BUILD="$build_directory" INSTALL_RECORD="$record" \
  >"$work/uninstall.log" 2>&1 || { cat "$work/uninstall.log" >&2; fail "make uninstall failed"; }
left=$(cd "$root" && find . -type f -o -type l)
[ -z "$left" ] || fail "make uninstall left: $left"
[ ! -e "$record" ] || fail "make uninstall kept the install record"
echo "installed and uninstalled ${#installed[@]} files"
