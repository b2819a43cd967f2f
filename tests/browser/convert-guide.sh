#!/usr/bin/env bash
# Converts the guide with the given stylesheet into OUT.html for the browser
# checks; on a failed or empty conversion it shows the converter's messages
# and fails.
#
# Usage: convert-guide.sh CONVERTER GUIDE STYLESHEET OUT
set -euo pipefail
converter=$1 guide=$2 stylesheet=$3 out=$4

status=0
"$converter" --style "$stylesheet" "$guide" --out "$out" 2>"$out.err" || status=$?
if [ "$status" -ne 0 ] || [ ! -s "$out.html" ]; then
  echo "converting $guide failed (exit $status):" >&2
  cat "$out.err" >&2
  exit 1
fi
