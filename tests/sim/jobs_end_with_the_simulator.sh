#!/usr/bin/env bash
# The simulator killed (SIGKILL) while its jobs play: the jobs end with it, and the data folder is
# free for the next run at once.
# Usage: jobs_end_with_the_simulator.sh SIM
set -u
sim=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$sim" --level 400 --autoplay --runs 100000 --jobs 3 --data-dir "$data" >/dev/null 2>&1 &
pid=$!
jobs=""
for _ in $(seq 50); do jobs=$(pgrep -P "$pid" | tr '\n' ' '); [ "$(wc -w <<<"$jobs")" -eq 3 ] && break; sleep 0.1; done
[ "$(wc -w <<<"$jobs")" -eq 3 ] || { echo "FAIL: the jobs did not start: $jobs"; kill -9 "$pid"; exit 1; }
sleep 0.5
kill -9 "$pid"
wait "$pid" 2>/dev/null
for _ in $(seq 50); do
  left=""
  for j in $jobs; do kill -0 "$j" 2>/dev/null && left="$left $j"; done
  [ -z "$left" ] && break
  sleep 0.1
done
if [ -n "$left" ]; then
  for j in $left; do kill -9 "$j" 2>/dev/null; done
  echo "FAIL: jobs$left played on after the simulator was killed"
  exit 1
fi
out=$(echo dump | "$sim" --data-dir "$data" --script - 2>&1) || { echo "FAIL: the folder is not free: $out"; exit 1; }
echo "jobs end with the simulator: ok"
