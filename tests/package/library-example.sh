#!/usr/bin/env bash
# Corvane as others use it: the library component is installed with DESTDIR
# into a staging root, then the example program of examples/library/ is
# built against that root twice, with its CMake project (find_package and
# Corvane::io) and with the compiler and pkg-config alone (corvane-io), and
# both builds must count the words of the fixture exactly as expected.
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

export PKG_CONFIG_PATH=$root/$libdir/pkgconfig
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
echo "the example built with CMake and with pkg-config against $root"
