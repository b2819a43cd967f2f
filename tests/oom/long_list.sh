#!/usr/bin/env bash
# A list of a million items, 30 MB, converts under a limit of its address
# space (ulimit -v) of 1.5 times the document and 10 MiB: the printing pass
# holds one item at a time, not the list. Both formats must end with status
# 0, no message, every item and one list around them.
#
# Usage: long_list.sh CONVERTER
set -uo pipefail
converter=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
document=$work/list.vel
items=1000000

seq "$items" | awk '{ print "o item " $1 " with *some* words" }' > "$document"
size=$(stat -c %s "$document")
limit=$(( (size + size / 2) / 1024 + 10 * 1024 ))

failed=0
for format in html tex; do
  (ulimit -v "$limit"; exec "$converter" "$document" --format "$format" --out "$work/page") \
    2> "$work/errors"
  status=$?
  page=$work/page.$format
  found=none
  lists=none
  if [ -f "$page" ]; then
    if [ "$format" = html ]; then
      found=$(grep -o '<li>' "$page" | wc -l)
      lists=$(grep -c '^<ul>$' "$page")
    else
      found=$(grep -c '^\\item$' "$page")
      lists=$(grep -c '^\\begin{itemize}$' "$page")
    fi
  fi
  if [ $status -ne 0 ] || [ -s "$work/errors" ] || [ "$found" != "$items" ] || [ "$lists" != 1 ]; then
    echo "$format under $limit KiB: status $status, $found items in $lists lists, messages:"
    cat "$work/errors"
    failed=1
  fi
  rm -f "$page"
done
[ $failed -eq 0 ] && echo "both formats converted the list under $limit KiB"
exit $failed
