#!/usr/bin/env bash
# Takes the README's picture of the converter's output: converts
# examples/guide.vel with the shipped stylesheet and photographs the top of
# the page in headless Chromium, writing docs/guide.png.
# Usage: scripts/screenshot.sh [VELORIN2HTML]
# VELORIN2HTML defaults to build/velorin/velorin2html (run make first).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
converter=${1:-$top/build/velorin/velorin2html}
output=$top/docs/guide.png
width=900
height=1200

if [ ! -x "$converter" ]; then
  echo "screenshot: no converter at $converter; run make first or name one" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/velorin-screenshot.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$converter" --style "$top/resources/css/velorin.css" "$top/examples/guide.vel" \
  --out "$work/guide" 2>"$work/convert.err" ||
  { cat "$work/convert.err" >&2; exit 1; }

status=0
"$top/tests/support/headless-chromium.sh" --hide-scrollbars \
  --window-size="$width,$height" --screenshot="$work/guide.png" \
  "file://$work/guide.html" >"$work/chromium.out" 2>&1 || status=$?
if [ "$status" -ne 0 ] || [ ! -s "$work/guide.png" ]; then
  cat "$work/chromium.out" >&2
  echo "screenshot: chromium failed (exit $status)" >&2
  exit 1
fi

# Recompressed losslessly when optipng is at hand; the picture is committed.
if command -v optipng >/dev/null; then
  optipng -quiet -o2 "$work/guide.png"
fi
mkdir -p "$top/docs"
mv "$work/guide.png" "$output"
echo "wrote $output ($(wc -c <"$output") bytes)"
