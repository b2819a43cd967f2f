#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, each on its own corpus seeded
# from the golden cases and with its dictionary (fuzz/TARGET.dict) where it
# has one, and fails when any target reports a finding (a sanitizer error, a
# broken invariant, a leak, a hang of more than 10 seconds on one input, or
# more than 2 GB of memory).
#
# Usage: run_fuzzers.sh BUILD_DIR SECONDS_PER_TARGET
# The corpus of each target is kept in BUILD_DIR/fuzz/corpus/TARGET and grows
# from one run to the next; the input of a finding is saved as
# BUILD_DIR/fuzz/findings/TARGET-crash-... (or -timeout-, -leak-, -oom-) and
# can be replayed with: BUILD_DIR/fuzz/TARGET FILE
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS_PER_TARGET" >&2
  exit 2
fi
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
# Absolute paths: a target may change its working directory (the command
# target works inside a folder of its own while it runs an input).
mkdir -p "$1/fuzz/corpus" "$1/fuzz/findings"
build=$(cd "$1" && pwd)
corpus=$build/fuzz/corpus
findings=$build/fuzz/findings
python3 "$here/seed_corpus.py" "$here/../tests/e2e/cases" "$corpus"

failed=()
for target in fuzz_page fuzz_splitters fuzz_core_text fuzz_command fuzz_conversion; do
  mkdir -p "$corpus/$target"
  echo "== $target: $seconds s"
  dictionary=()
  if [ -f "$here/$target.dict" ]; then
    dictionary=(-dict="$here/$target.dict")
  fi
  # Standard error of the target is closed (-close_fd_mask=2): the converter
  # writes trace lines there for every reference and every byte above 127.
  # The sanitizers' and libFuzzer's reports still appear.
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$findings/$target-" \
      "${dictionary[@]}" "$corpus/$target"; then
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $findings)" >&2
  exit 1
fi
echo "fuzzing found nothing"
