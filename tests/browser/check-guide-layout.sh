#!/usr/bin/env bash
# Converts the guide with the shipped stylesheet and lays it out in headless
# Chromium at each of the widths given (a phone, and desktop windows on both
# sides of the stylesheet's breakpoints), checking with layout-probe.js that
# nothing of the page reaches past the viewport. With --screenshots DIR it
# also leaves a picture of each width there.
# Usage: check-guide-layout.sh [--screenshots DIR] VELORIN2HTML GUIDE STYLESHEET WIDTH...
# Exits 77 (skipped) when Chromium is not installed.
set -euo pipefail

screenshots=""
if [ "${1:-}" = "--screenshots" ]; then
  screenshots=$2
  shift 2
fi
converter=$1
guide=$2
stylesheet=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/velorin-layout.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$here/convert-guide.sh" "$converter" "$guide" "$stylesheet" "$work/guide"

# The frame is as tall as the window; the window is never narrower than 500
# pixels, so it is at least that wide.
failed=0
for width in "$@"; do
  window=$((width > 500 ? width : 500))
  {
    printf '<!DOCTYPE html>\n<html>\n<body style="margin: 0">\n'
    printf '<iframe id="velorin-frame" src="guide.html" style="border: 0; display: block; '
    printf 'width: %spx; height: 1400px"></iframe>\n<script>\n' "$width"
    cat "$here/layout-probe.js"
    printf '</script>\n</body>\n</html>\n'
  } >"$work/layout-$width.html"

  status=0
  "$here/../support/headless-chromium.sh" --allow-file-access-from-files --window-size="$window,1400" \
    --dump-dom "file://$work/layout-$width.html" >"$work/dom.html" 2>"$work/chromium.err" ||
    status=$?
  if [ "$status" -eq 77 ]; then
    echo "chromium is not installed: skipped" >&2
    exit 77
  fi
  if [ "$status" -ne 0 ]; then
    echo "chromium failed at $width px (exit $status):" >&2
    cat "$work/chromium.err" >&2
    exit 1
  fi
  sed -n '/<pre id="velorin-probe">velorin-probe-begin$/,/^velorin-probe-end<\/pre>/p' \
    "$work/dom.html" | sed -e '1d' -e '$d' -e 's/&lt;/</g; s/&gt;/>/g; s/&amp;/\&/g' \
    >"$work/results.txt"
  if [ ! -s "$work/results.txt" ]; then
    echo "the probe wrote no results at $width px; the page as Chromium saw it:" >&2
    cat "$work/dom.html" >&2
    exit 1
  fi
  cat "$work/results.txt"
  if grep -q '^FAIL' "$work/results.txt"; then
    failed=1
  fi
  if [ -n "$screenshots" ]; then
    "$here/../support/headless-chromium.sh" --allow-file-access-from-files --window-size="$window,1400" \
      --screenshot="$screenshots/guide-$width.png" "file://$work/layout-$width.html" \
      >/dev/null 2>&1 || true
  fi
done
exit "$failed"
