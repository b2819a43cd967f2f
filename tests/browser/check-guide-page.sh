#!/usr/bin/env bash
# Converts the guide with the shipped stylesheet, opens the page in headless
# Chromium and checks the document the browser built (guide-probe.js).
# Usage: check-guide-page.sh VELORIN2HTML GUIDE STYLESHEET
# Exits 77 (skipped) when Chromium is not installed.
set -euo pipefail

converter=$1
guide=$2
stylesheet=$3
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/velorin-browser.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$here/convert-guide.sh" "$converter" "$guide" "$stylesheet" "$work/guide"

# The probe page: the converted page unchanged, then the shipped stylesheet
# as inert text for comparison, then the probe script.
{
  cat "$work/guide.html"
  printf '<script type="text/plain" id="velorin-shipped-css">\n'
  cat "$stylesheet"
  printf '</script>\n<script>\n'
  cat "$here/guide-probe.js"
  printf '</script>\n'
} >"$work/probe.html"

status=0
"$here/../support/headless-chromium.sh" --dump-dom "file://$work/probe.html" \
  >"$work/dom.html" 2>"$work/chromium.err" || status=$?
if [ "$status" -eq 77 ]; then
  echo "chromium is not installed: skipped" >&2
  exit 77
fi
if [ "$status" -ne 0 ]; then
  echo "chromium failed (exit $status):" >&2
  cat "$work/chromium.err" >&2
  exit 1
fi

# The report element, from its marker line to its end marker; the script's
# own text in the dump holds neither the element's tag nor both markers.
sed -n '/<pre id="velorin-probe">velorin-probe-begin$/,/^velorin-probe-end<\/pre>/p' \
  "$work/dom.html" >"$work/report.txt"
sed -e '1d' -e '$d' -e 's/&lt;/</g; s/&gt;/>/g; s/&amp;/\&/g' "$work/report.txt" \
  >"$work/results.txt"
if ! tail -n 1 "$work/report.txt" | grep -q '^velorin-probe-end</pre>' ||
  [ ! -s "$work/results.txt" ]; then
  echo "the probe wrote no results; the page as Chromium saw it:" >&2
  cat "$work/dom.html" >&2
  exit 1
fi
cat "$work/results.txt"
if grep -q '^FAIL' "$work/results.txt"; then
  exit 1
fi
