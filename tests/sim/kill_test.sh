#!/usr/bin/env bash
# The kill test: the simulator plays from the map, level after level, on one data folder and is
# killed with SIGKILL, at random moments and at each of the first saves' renames (just before and
# just after), and at the first renames of each store beside the saved data (the key-value store,
# the notification store, the best scores). After every kill the folder must load with nothing set
# aside or refused (the best scores are read by opening their board), and the progress must
# never go backwards or half-way: no level recorded with stars while it is still the current one,
# and the coins are exactly the star bonuses of the levels won.
# Usage: kill_test.sh SIM SHIM RANDOM_KILLS RENAMES [STORE_RENAMES]
set -u
sim=$1 shim=$2 kills=$3 renames=$4 store_renames=${5:-2}
data=$(mktemp -d)
# The script the killed runs play lives outside the data folder, which must hold only the game's files.
plan=$(mktemp)
trap 'rm -rf "$data" "$plan"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0:detect_leaks=0"
content=$(dirname "$0")/../../content
bonus() { sed -n "s/.*\"bonus$1Star\": *\([0-9]*\).*/\1/p" "$content/settings.json"; }
b1=$(bonus 1) b2=$(bonus 2) b3=$(bonus 3)
best=1 checked=0

script() {  # plays from the opened level on, as a player on the map would
  for level in $(seq "$1" $(($1 + 5))); do
    printf 'click Level%s\nwait 0.5\nclick PlayButton\nwait 1\nautoplay\nwait 2\nclick MapButton\nwait 1\n' "$level"
  done
}

set_aside() { compgen -G "$data/*damaged*" >/dev/null; }

check() {  # what was cut
  if set_aside; then echo "FAIL after $1: set aside: $(ls "$data")"; exit 1; fi
  local dump
  dump=$(printf 'dump\nclick BestScoresButton\nwait 1\n' | "$sim" --data-dir "$data" --script - 2>&1) ||
    { echo "FAIL after $1: $dump"; exit 1; }
  if set_aside; then echo "FAIL after $1: the reload set a file aside"; exit 1; fi
  if grep -q "not a valid board" <<<"$dump"; then echo "FAIL after $1: $dump"; exit 1; fi
  local opened coins expected=0
  opened=$(sed -n 's/.*"openedLevel":\([0-9]*\).*/\1/p' <<<"$dump")
  coins=$(sed -n 's/.*"coins":\([0-9]*\).*/\1/p' <<<"$dump")
  [ -n "$opened" ] && [ "$opened" -ge "$best" ] || { echo "FAIL after $1: opened level $opened, was $best"; exit 1; }
  best=$opened
  if grep -qE '"status":"CURRENT","stars":[1-9]' <<<"$dump"; then
    echo "FAIL after $1: a level recorded but the next not opened: $dump"; exit 1
  fi
  for s in $(grep -oE '"status":"OPENED","stars":[0-9]' <<<"$dump" | grep -oE '[0-9]$'); do
    case $s in 1) expected=$((expected + b1)) ;; 2) expected=$((expected + b2)) ;; 3) expected=$((expected + b3)) ;; esac
  done
  [ "$coins" -eq "$expected" ] || { echo "FAIL after $1: $coins coins, the stars earned $expected: $dump"; exit 1; }
  checked=$((checked + 1))
}

for k in $(seq 1 "$kills"); do
  script "$best" > "$plan"
  "$sim" --data-dir "$data" --seed "$k" --script "$plan" >/dev/null 2>&1 &
  pid=$!
  sleep "0.$(( (RANDOM % 9) + 1 ))$(( RANDOM % 10 ))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  check "random kill $k"
done
kill_at() {  # FILE N: killed just before, then just after, the Nth rename onto FILE
  for when in before after; do
    script "$best" > "$plan"
    (COOKIE_KILL_FILE=$1 COOKIE_KILL_AT_RENAME=$2 COOKIE_KILL_WHEN=$when LD_PRELOAD=$shim \
      "$sim" --data-dir "$data" --seed "$2" --script "$plan") >/dev/null 2>&1
    check "a kill $when rename $2 of $1"
  done
}
for n in $(seq 1 "$renames"); do kill_at cookie.dat "$n"; done
for store in prefs.json notifications.json highScore.json; do
  for n in $(seq 1 "$store_renames"); do kill_at "$store" "$n"; done
done
echo "kill test: $checked kills, progress whole after each, reached level $best"
