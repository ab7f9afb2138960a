#!/usr/bin/env bash
# Runs one scenario through the real binary in a fresh data directory.
# A scenario may state the exit status it must end with ("# exit: N", default 0),
# a text its output must contain ("# output: TEXT") and a text that
# `reefhunt --notifications` must list once it has ended ("# notifications: TEXT").
set -u
bin=$1
scn=$2
want_exit=$(sed -n 's/^# exit: *\([0-9]*\).*/\1/p' "$scn" | head -n 1)
want_exit=${want_exit:-0}
want_out=$(sed -n 's/^# output: *//p' "$scn" | head -n 1)
want_listed=$(sed -n 's/^# notifications: *//p' "$scn" | head -n 1)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out=$("$bin" --headless --script "$scn" --data-dir "$dir" 2>&1)
code=$?
printf '%s\n' "$out"
if [ "$code" != "$want_exit" ]; then
  echo "run_scenario: exit status $code, wanted $want_exit"
  exit 1
fi
if [ -n "$want_out" ] && ! grep -qF -- "$want_out" <<<"$out"; then
  echo "run_scenario: output lacks: $want_out"
  exit 1
fi
if [ -n "$want_listed" ]; then
  listed=$("$bin" --notifications --data-dir "$dir" 2>&1)
  printf '%s\n' "$listed"
  if ! grep -qF -- "$want_listed" <<<"$listed"; then
    echo "run_scenario: reefhunt --notifications lacks: $want_listed"
    exit 1
  fi
fi
exit 0
