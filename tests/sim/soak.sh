#!/usr/bin/env bash
# The soak: the bot plays every shipped level (1 to maxLevel, and 400) RUNS times with the board's
# invariants checked after every frame. Fails on the first broken invariant or error; prints the
# runs, the moves played, the results and the violations. Usage: soak.sh SIM RUNS [JOBS]
set -u
sim=$1 runs=$2 jobs=${3:-2}
content=$(dirname "$0")/../../content
max=$(sed -n 's/.*"maxLevel": *\([0-9]*\).*/\1/p' "$content/settings.json")
total=0 moves=0 wins=0 loses=0 stuck=0 seed=1
for level in $(seq 1 "$max") 400; do
  out=$("$sim" --level "$level" --autoplay --runs "$runs" --jobs "$jobs" --seed "$seed" --check-invariants 2>&1)
  code=$?
  if [ $code -ne 0 ]; then
    echo "soak: level $level, seeds from $seed: exit $code"
    echo "$out" | tail -n 3
    echo "soak: 1 violation"
    exit 1
  fi
  lines=$(grep '"result"' <<<"$out")
  total=$((total + $(grep -c . <<<"$lines")))
  moves=$((moves + $(grep -o "\"moves\":[0-9]*" <<<"$lines" | awk -F: '{s += $2} END {print s + 0}')))
  wins=$((wins + $(grep -c '"result":"win"' <<<"$lines")))
  loses=$((loses + $(grep -c '"result":"lose"' <<<"$lines")))
  stuck=$((stuck + $(grep -c '"result":"stuck"' <<<"$lines")))
  seed=$((seed + runs))
done
echo "soak: $total runs on $((max + 1)) levels, $moves moves, $wins wins, $loses losses, $stuck stuck, 0 violations"
