#!/usr/bin/env bash
# Corvane as others use it: the library component is installed with DESTDIR
# into a staging root, then the example program of examples/library/ is
# built against that root twice, with its CMake project (find_package and
# Corvane::io) and with the compiler and pkg-config alone (corvane-io), and
# both builds must count the words of the fixture exactly as expected.
# What pkg-config answers for each library names every library once and no
# folder that the compiler searches by itself, both for this staged prefix
# and for /usr, where the Debian package installs (a second staged install,
# read as if it lay there).
# Usage: library-example.sh SOURCE_DIRECTORY BUILD_DIRECTORY [COMPILER_FLAGS]
# (the flags the libraries were built with that a program must share, such
# as the sanitizers').
# Exits 77 (skipped) when pkg-config is not installed.
set -euo pipefail

source_directory=$1
build_directory=$2
flags=${3:-}
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v pkg-config >/dev/null; then
  echo "pkg-config is not installed: skipped" >&2
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/velorin-library.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=/opt/corvane-test-$$
root=$work/stage$prefix

fail() {
  echo "$*" >&2
  exit 1
}

DESTDIR="$work/stage" cmake --install "$build_directory" --prefix "$prefix" \
  --component libcorvane-dev >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "installing the library component failed"; }
[ ! -e "$prefix" ] || fail "the install wrote to $prefix, outside DESTDIR"

libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build_directory/CMakeCache.txt")
[ -f "$root/$libdir/cmake/Corvane/CorvaneConfig.cmake" ] || fail "no CMake package in $libdir/cmake/Corvane"

# Runs one build of the example on the fixture and compares its output.
check_run() {
  local program=$1 how=$2
  "$program" "$here/wordcount-input.txt" >"$work/$how.out" 2>"$work/$how.err" ||
    { cat "$work/$how.err" >&2; fail "the example built with $how failed"; }
  [ ! -s "$work/$how.err" ] || { cat "$work/$how.err" >&2; fail "the example built with $how wrote errors"; }
  diff "$here/wordcount-expected.txt" "$work/$how.out" >&2 ||
    fail "the example built with $how counted other words"
}

cmake -S "$source_directory/examples/library" -B "$work/cmake-build" \
  -DCMAKE_PREFIX_PATH="$root" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  >"$work/cmake.log" 2>&1 &&
  cmake --build "$work/cmake-build" >>"$work/cmake.log" 2>&1 ||
  { cat "$work/cmake.log" >&2; fail "the example did not build with CMake"; }
check_run "$work/cmake-build/wordcount" CMake

export PKG_CONFIG_LIBDIR=$root/$libdir/pkgconfig
# shellcheck disable=SC2046,SC2086 # the flags are words
"${CXX:-c++}" -std=c++17 -Wall -Wextra -Werror $flags -o "$work/wordcount-pkg-config" \
  "$source_directory/examples/library/wordcount.cpp" $(pkg-config --cflags --libs corvane-io) \
  2>"$work/pkg-config.log" || { cat "$work/pkg-config.log" >&2; fail "the example did not build with pkg-config"; }
check_run "$work/wordcount-pkg-config" pkg-config

# Every library has its pkg-config file, and each names only files that
# are in the staging root.
for name in core-base core-threads core-adt-std core-io base adt io; do
  pkg-config --exists "corvane-$name" || fail "no pkg-config file corvane-$name"
  for flag in $(pkg-config --cflags-only-I --libs-only-L "corvane-$name"); do
    [ -d "${flag:2}" ] || fail "corvane-$name names $flag, which is no folder"
    case "$(cd "${flag:2}" && pwd)" in
      "$root"/*) ;;
      *) fail "corvane-$name names $flag, outside the staging root" ;;
    esac
  done
done

# The folders the compiler searches for headers and for libraries, each
# once with every . and .. resolved.
"${CXX:-c++}" -E -x c++ -v /dev/null 2>&1 >/dev/null |
  sed -n '/^#include <\.\.\.> search starts here:$/,/^End of search list\.$/s/^ //p' |
  xargs -r realpath -m | sort -u >"$work/system-includes.txt"
"${CXX:-c++}" -print-search-dirs | sed -n 's/^libraries: =//p' | tr ':' '\n' |
  xargs -r realpath -m | sort -u >"$work/system-libraries.txt"
[ -s "$work/system-includes.txt" ] || fail "the compiler named no folder of its own headers"
[ -s "$work/system-libraries.txt" ] || fail "the compiler named no folder of its own libraries"

# Checks corvane-NAME as pkg-config reads it with the options given.
check_flags() {
  local name=$1 where=$2
  shift 2
  local libs flag folder
  libs=$(pkg-config "$@" --libs "corvane-$name") || fail "pkg-config failed on corvane-$name ($where)"
  # shellcheck disable=SC2086 # the flags are words
  printf '%s\n' $libs | grep '^-l' | sort | uniq -d >"$work/repeated.txt"
  [ ! -s "$work/repeated.txt" ] ||
    fail "pkg-config --libs corvane-$name ($where) names $(tr '\n' ' ' <"$work/repeated.txt")more than once: $libs"
  for flag in $(pkg-config "$@" --cflags-only-I "corvane-$name"); do
    folder=$(realpath -m "${flag:2}")
    ! grep -qxF "$folder" "$work/system-includes.txt" ||
      fail "corvane-$name ($where) names $flag, a folder the compiler searches for headers by itself"
  done
  for flag in $(pkg-config "$@" --libs-only-L "corvane-$name"); do
    folder=$(realpath -m "${flag:2}")
    ! grep -qxF "$folder" "$work/system-libraries.txt" ||
      fail "corvane-$name ($where) names $flag, a folder the compiler searches for libraries by itself"
  done
}

system_root=$work/system-stage
DESTDIR="$system_root" cmake --install "$build_directory" --prefix /usr \
  --component libcorvane-dev >"$work/install-usr.log" 2>&1 ||
  { cat "$work/install-usr.log" >&2; fail "installing the library component for /usr failed"; }
for name in core-base core-threads core-adt-std core-io base adt io; do
  check_flags "$name" "$prefix"
  PKG_CONFIG_LIBDIR=$system_root/usr/$libdir/pkgconfig \
    check_flags "$name" /usr --define-variable=pcfiledir="/usr/$libdir/pkgconfig"
done
echo "the example built with CMake and with pkg-config against $root;" \
  "pkg-config names each library once and no system folder, for $prefix and for /usr"
