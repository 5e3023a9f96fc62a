#!/usr/bin/env bash
# Runs the saved-table fuzzer for a bounded time on a corpus seeded from the
# shipped tables (each prefixed with the byte that picks its table, once
# without and once with the game scene built on it).
#   run-fuzz.sh FUZZER TABLE_DIR SECONDS
set -euo pipefail
fuzzer=$1 tables=$2 seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/artifacts"
i=0
for name in Item.csv Condition.csv Hint.csv; do
  { printf "\\x0$i"; cat "$tables/$name"; } >"$work/corpus/$name"
  { printf "\\x8$i"; cat "$tables/$name"; } >"$work/corpus/scene-$name"
  i=$((i + 1))
done
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=20 -max_len=20000 -detect_leaks=0 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work/corpus" 2>"$work/log" || status=$?
grep -E "^(#[0-9]+.*DONE|stat::number_of_executed_units|Done)" "$work/log" || true
if [ $status -ne 0 ]; then
  tail -n 60 "$work/log"
  for a in "$work"/artifacts/*; do
    [ -e "$a" ] || continue
    echo "== input that broke it ($(basename "$a")), as hex:"
    od -An -tx1 "$a" | head -n 40
  done
fi
exit $status
