#!/usr/bin/env bash
# The converter itself under a limit of its address space (ulimit -v) that
# holds the document, a line of 60 MB of emphasis markers, but not what
# printing it takes (an event noted for each of its 20 million markers): the
# shortage strikes while the page is printed into the --out file. Every run must end with "PROG: out of memory" as its one
# message, status 1, the earlier page in place and no other file left.
#
# Usage: memory_limit.sh CONVERTER
set -uo pipefail
converter=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
program=$(basename "$converter")
document=$work/line.vel
earlier="the page of an earlier run"

yes '*w' | head -n 20000000 | tr '\n' ' ' > "$document"
echo >> "$document"

failed=0
for format in html tex; do
  page=$work/page.$format
  printf '%s\n' "$earlier" > "$page"
  (ulimit -v 90000; exec "$converter" "$document" --format "$format" --out "$work/page") \
    2> "$work/errors"
  status=$?
  left=$(cd "$work" && ls -A | grep -v -x -e line.vel -e errors -e "page.$format")
  if [ $status -ne 1 ] || [ "$(cat "$work/errors")" != "$program: out of memory" ] ||
      [ "$(cat "$page")" != "$earlier" ] || [ -n "$left" ]; then
    echo "$format: status $status, messages:"
    cat "$work/errors"
    echo "the page now: $(head -c 80 "$page")"
    echo "files left: $left"
    failed=1
  fi
  rm -f "$page"
done
[ $failed -eq 0 ] && echo "both formats ended out of memory, nothing left"
exit $failed
