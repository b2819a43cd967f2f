#!/usr/bin/env bash
# Runs Debian's Chromium headless, with a fresh profile that is removed
# afterwards and with the background services off (the machine may have no
# network, and Chromium would keep trying to reach it). The arguments are
# passed on: --dump-dom URL, --screenshot=FILE --window-size=W,H URL, ...
# Exits 77 when no Chromium is installed; ctest counts that as skipped.
set -euo pipefail

browser=""
for name in chromium chromium-browser; do
  if command -v "$name" >/dev/null; then
    browser=$name
    break
  fi
done
if [ -z "$browser" ]; then
  echo "headless-chromium: chromium is not installed" >&2
  exit 77
fi

profile=$(mktemp -d "${TMPDIR:-/tmp}/velorin-chromium.XXXXXX")
trap 'rm -rf "$profile"' EXIT

flags=(--headless --disable-gpu --disable-background-networking
  --disable-component-update --disable-sync --no-first-run
  "--user-data-dir=$profile")
# Chromium's sandbox refuses to start as root; only then is it turned off.
if [ "$(id -u)" -eq 0 ]; then
  flags+=(--no-sandbox)
fi

status=0
timeout 120 "$browser" "${flags[@]}" "$@" || status=$?
exit "$status"
