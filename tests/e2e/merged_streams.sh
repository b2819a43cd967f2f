#!/usr/bin/env bash
# Standard output and standard error on one file: what the reading tells
# (the trace line, a key defined again) comes before the page, and what the
# printing tells (a citation of no entry) before the page's end, as each
# stream wrote as it went; in a long document, each warning between the
# page's blocks where it came when every message was written at once
# (merged_order.py). Both formats.
#
# Usage: merged_streams.sh CONVERTER
set -uo pipefail
converter=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'See [missing] here.\n\n[a] one\n\n[a] again\n' > "$work/doc.vel"

failed=0
for format in html tex; do
  (cd "$work" && "$converter" doc.vel --format "$format" > merged 2>&1)
  expected="Page::parseReference
Page::parseReference
doc.vel:5: warning: bibliography key 'a' is defined again (first at doc.vel:3)
doc.vel:1: warning: no bibliography entry 'missing'"
  if [ "$(head -n 4 "$work/merged")" != "$expected" ]; then
    echo "$format: the messages do not come first:"
    head -n 6 "$work/merged"
    failed=1
  fi
  python3 "$(dirname "$0")/merged_order.py" "$converter" "$work" "$format" || failed=1
done
[ $failed -eq 0 ] && echo "both formats tell their messages where they came"
exit $failed
