#!/usr/bin/env bash
# Plays the map loop headless on a fresh data folder, then starts again on the same folder: the
# second start must find the progress the first one saved. Usage: map_loop.sh SIM SCRIPT
set -euo pipefail
sim=$1 script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

first=$("$sim" --data-dir "$data" --script "$script")
echo "$first"
won=$(grep -E '^\{"result":' <<<"$first")
grep -q '"result":"win"' <<<"$won" || { echo "FAIL: level 1 was not won"; exit 1; }
stars=$(sed -E 's/.*"stars":([0-9]+).*/\1/' <<<"$won")
[ "$stars" -ge 1 ] || { echo "FAIL: a win without stars"; exit 1; }
map=$(tail -n 1 <<<"$first")
expect() {  # what, line, pattern
  grep -qE "$3" <<<"$2" || { echo "FAIL: $1"; exit 1; }
}
expect "back on the map" "$map" '"scene":"Map","openedLevel":2,'
expect "level 1 opened with its stars" "$map" "\\{\"level\":1,\"status\":\"OPENED\",\"stars\":$stars\\}"
expect "level 2 current" "$map" '\{"level":2,"status":"CURRENT","stars":0\}\]'
# Levels 1 and 2 are too near the strip's bottom end to be centred: the strip stands at that end.
expect "the map shows the level just played at the strip's end" "$map" '"stripY":0,'
[ -f "$data/cookie.dat" ] || { echo "FAIL: no cookie.dat"; exit 1; }

# Quit and start again: the same map, centred on the current level.
again=$(echo dump | "$sim" --data-dir "$data" --script -)
echo "$again"
expect "the same progress after a restart" "$again" "\"openedLevel\":2,.*\"stars\":\"$stars/6\""
expect "the same buttons after a restart" "$again" "\\{\"level\":1,\"status\":\"OPENED\",\"stars\":$stars\\},\\{\"level\":2,\"status\":\"CURRENT\",\"stars\":0\\}\\]"
expect "a fresh start shows the current level at the strip's end" "$again" '"stripY":0,'
echo "map loop: ok"
