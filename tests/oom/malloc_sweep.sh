#!/usr/bin/env bash
# The converter itself, with the n-th malloc, calloc or realloc of the whole
# process failing (operator new's included: the converter's own asks malloc),
# for n = 1, 2, ... until fifty runs in a row get round their failure: every
# run must end with the page of the run without failure (status 0), or with
# "PROG: out of memory", status 1 and the earlier page in place; never with a
# signal or another message.
#
# Usage: malloc_sweep.sh CONVERTER PRELOAD DOCUMENT FORMAT
set -uo pipefail
converter=$1 preload=$2 document=$3 format=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
page=$work/page.$format
earlier="the page of an earlier run"
program=$(basename "$converter")

# The preloaded malloc fails only the requests that reach malloc. An operator
# new that the executable takes from a shared library (an allocator's, such as
# mimalloc's) allocates without malloc: the sweep would never fail it.
if nm -D --undefined-only "$converter" | grep -q -E ' _Zn[wa]m'; then
  echo "operator new comes from a shared library, where the sweep cannot fail it:"
  nm -D --undefined-only "$converter" | grep -E ' _Zn[wa]m'
  exit 1
fi

run() {
  printf '%s\n' "$earlier" > "$page"
  VELORIN_FAIL_AT=$1 LD_PRELOAD=$preload "$converter" "$document" --format "$format" \
    --out "$work/page" 2> "$work/errors"
}

run 0 || { echo "the run without failure failed"; cat "$work/errors"; exit 1; }
cp "$page" "$work/expected"
got_round=0 out_of_memory=0 n=0 streak=0
while [ $streak -lt 50 ]; do
  n=$((n + 1))
  run $n
  status=$?
  if [ $status -eq 0 ] && cmp -s "$page" "$work/expected"; then
    got_round=$((got_round + 1)) streak=$((streak + 1))
  elif [ $status -eq 1 ] && [ "$(tail -n 1 "$work/errors")" = "$program: out of memory" ] &&
      [ "$(cat "$page")" = "$earlier" ]; then
    out_of_memory=$((out_of_memory + 1)) streak=0
  else
    echo "request $n failing: status $status, messages:"
    cat "$work/errors"
    exit 1
  fi
done
echo "$n runs: $out_of_memory ended out of memory, $got_round got round the failure"
