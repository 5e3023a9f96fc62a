#!/usr/bin/env bash
# A long random-play soak, not part of CI: several seeds of about ten
# virtual hours each (20,000 actions), from a new game and from the end of
# the whole game, in parallel. Prints each run's summary and wall time;
# exits 1 if any run broke an invariant. Beside them, the memory test plays
# 60,000 random actions from both states (CI plays 10,000).
#   scripts/soak.sh [ACTIONS] [SEEDS...]
set -uo pipefail
cd "$(dirname "$0")/.."
actions=${1:-20000}
shift || true
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(11 12 13 14)
scripts/build.sh default >&2 || exit 2
out=$(mktemp -d)
run() {
  local name=$1; shift
  local start=$SECONDS
  build/default/player "$@" >"$out/$name.txt" 2>&1
  local rc=$?
  echo "$name: $(tail -n 1 "$out/$name.txt"); wall $((SECONDS - start)) s; exit $rc" >"$out/$name.sum"
  [ $rc -eq 0 ] || cp "$out/$name.txt" "$out/$name.failed"
}
for s in "${seeds[@]}"; do
  run "seed$s" --random "$actions" --seed "$s" &
  run "after-game-seed$s" --script tests/scripts/full_game.play --random "$actions" --seed "$s" &
done
(
  start=$SECONDS
  RANDOM_PLAY_ACTIONS=60000 build/default/game_tests --gtest_filter='LongRunMemory.*' >"$out/memory.txt" 2>&1
  rc=$?
  echo "memory: $(grep -c 'grew' "$out/memory.txt") runs flat; wall $((SECONDS - start)) s; exit $rc" >"$out/memory.sum"
  [ $rc -eq 0 ] || cp "$out/memory.txt" "$out/memory.failed"
) &
wait
cat "$out"/*.sum
failed=0
for f in "$out"/*.failed; do
  [ -e "$f" ] || continue
  failed=1
  echo "== $(basename "$f" .failed)"
  cat "$f"
done
rm -rf "$out"
exit $failed
