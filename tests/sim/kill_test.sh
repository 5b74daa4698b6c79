#!/usr/bin/env bash
# The kill test, in two parts.
#
# Levels: the simulator plays from the map, level after level, on one data folder and is killed
# with SIGKILL, at random moments and at each of the first saves' renames (just before and just
# after), and at the first renames of each store beside the saved data (the key-value store, the
# notification store, the best scores). After every kill the folder must load with nothing set
# aside or refused (the best scores are read by opening their board), and the progress must
# never go backwards or half-way: no level recorded with stars while it is still the current one,
# and the coins are exactly the star bonuses of the levels won.
#
# Rewards: the map's rewards and purchases and a win, one step after another on a second folder
# (each step from the folder the step before left when it ran whole). Each step is killed at every
# rename of cookie.dat and of prefs.json it makes, just before and just after, and at
# REWARD_RANDOM_KILLS random moments of its run. The next start must then find the step not begun
# or wholly done: exactly what a start finds on the folder before the step or after it. A win
# passes through more whole states (the life spent at the start, the win recorded when the goals
# are met, the closing auto-play's score added at its end), so there the progress must add up: not
# won, with the coins as they were and the life spent or not, or won, with the coins raised by the
# bonus of the stars on record and the life given back. Every state found otherwise is counted as
# torn and shown.
# Usage: kill_test.sh SIM SHIM RANDOM_KILLS RENAMES [STORE_RENAMES [REWARD_RANDOM_KILLS]]
set -u
sim=$1 shim=$2 kills=$3 renames=$4 store_renames=${5:-2} reward_random=${6:-3}
data=$(mktemp -d)
# The script the killed runs play lives outside the data folder, which must hold only the game's files.
plan=$(mktemp)
work=$(mktemp -d)
trap 'rm -rf "$data" "$plan" "$work"' EXIT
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

killed_after() {  # SECONDS ARGS...: the simulator run with ARGS, killed without notice after SECONDS
  local seconds=$1 pid
  shift
  "$sim" "$@" >/dev/null 2>&1 &
  pid=$!
  sleep "$seconds"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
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
  killed_after "0.$(( (RANDOM % 9) + 1 ))$(( RANDOM % 10 ))" --data-dir "$data" --seed "$k" --script "$plan"
  check "random kill $k"
done
kill_at() {  # FILE N: killed just before, then just after, the Nth rename onto FILE
  for when in before after; do
    script "$best" > "$plan"
    { (COOKIE_KILL_FILE=$1 COOKIE_KILL_AT_RENAME=$2 COOKIE_KILL_WHEN=$when LD_PRELOAD=$shim \
      "$sim" --data-dir "$data" --seed "$2" --script "$plan") >/dev/null; } 2>/dev/null
    check "a kill $when rename $2 of $1"
  done
}
for n in $(seq 1 "$renames"); do kill_at cookie.dat "$n"; done
for store in prefs.json notifications.json highScore.json; do
  for n in $(seq 1 "$store_renames"); do kill_at "$store" "$n"; done
done
echo "levels: $checked kills, progress whole after each, reached level $best"

# ---------------------------------------------------------------------------------------------
# Rewards

rewards=$work/rewards ref=$work/ref cut=$work/cut
mkdir -p "$rewards"
# A player on level 5 with 1000 coins, so that every purchase is within reach.
progress='{"player_coin":1000,"opened_level":5,"single_breaker":0,"row_breaker":0,"column_breaker":0,'
progress+='"rainbow_breaker":0,"oven_breaker":0,"begin_five_moves":0,"begin_rainbow":0,"begin_bomb_breaker":0,'
progress+='"level_statistics":[]}'
length=${#progress}  # two bytes of seven bits each, lowest first
{
  printf '\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00'
  printf "\\x$(printf %02x $(((length & 127) | 128)))\\x$(printf %02x $((length >> 7)))"
  printf '%s\x0b' "$progress"
} > "$rewards/cookie.dat"

steps=(
  "the chest|click ChestButton|wait 6"
  "the free spin|click LuckySpinButton|wait 0.8|click FreeTurnButton|wait 5|click CloseButton|wait 1"
  "a paid spin|click LuckySpinButton|wait 0.8|click PaidTurnButton|wait 5|click CloseButton|wait 1"
  "a second paid spin|click LuckySpinButton|wait 0.8|click PaidTurnButton|wait 5|click CloseButton|wait 1"
  "the advert coins|click WatchAdButton|wait 6|click AdvertCloseButton|wait 1.5"
  "the chest, three hours later|away 10801|wait 0.5|click ChestButton|wait 6"
  "a day away, the daily reward|away 86401|wait 5.5|click DailyRewardButton|wait 0.3|click ClaimButton|wait 1.5|click CloseButton"
  "a start booster bought|click Level4|wait 0.6|click BeginBooster1|wait 0.6|click Buy1Button|wait 1"
  "the win|click Level5|wait 0.5|click PlayButton|wait 1|autoplay|wait 2|click MapButton|wait 1"
  "a level started and left|click Level6|wait 0.5|click PlayButton|wait 5|click SettingsButton|wait 0.6|click MapButton|wait 1.5"
  "the lives refilled|click LifeBar|wait 0.6|click recoveryButton|wait 0.5"
)

# What a start finds on a folder (a copy of it: starting writes).
look() {
  rm -rf "$work/look" && cp -a "$1" "$work/look"
  printf 'dump\nclick LuckySpinButton\nwait 0.8\ntext NextFreeTurnTimerText\n' |
    "$sim" --data-dir "$work/look" --script - 2>&1
}
field() { sed -n "s/.*\"$1\":\([0-9-]*\).*/\1/p" <<<"$2" | head -n 1; }
# A win's states: not won (coins as they were, the life spent or not) or won (the coins raised by
# the bonus of the stars on record, the life given back).
win_whole() {  # BEFORE SEEN
  local o0 c0 l0 o c l s bonus=0
  o0=$(field openedLevel "$1") c0=$(field coins "$1") l0=$(field life "$1")
  o=$(field openedLevel "$2") c=$(field coins "$2") l=$(field life "$2")
  if [ "$o" = "$o0" ]; then
    [ "$c" = "$c0" ] && { [ "$l" = "$l0" ] || [ "$l" = $((l0 - 1)) ]; }
    return
  fi
  [ "$o" = $((o0 + 1)) ] || return 1
  s=$(grep -oE "\"level\":$o0,\"status\":\"OPENED\",\"stars\":[0-9]" <<<"$2" | grep -oE '[0-9]$')
  case $s in 1) bonus=$b1 ;; 2) bonus=$b2 ;; 3) bonus=$b3 ;; esac
  [ "$c" = $((c0 + bonus)) ] && [ "$l" = "$l0" ]
}

reward_kills=0 torn=0
for step in "${steps[@]}"; do
  name=${step%%|*}
  tr '|' '\n' <<<"${step#*|}" > "$plan"
  # Whole, once: how long it runs and how many renames it makes.
  rm -rf "$ref" "$work/renames" && cp -a "$rewards" "$ref"
  started=$(date +%s%N)
  COOKIE_RENAME_LOG=$work/renames LD_PRELOAD=$shim "$sim" --data-dir "$ref" --seed 7 --script "$plan" >/dev/null 2>&1 ||
    { cp -a "$rewards" "$work/failed"
      echo "FAIL: $name does not play: $("$sim" --data-dir "$work/failed" --seed 7 --script "$plan" 2>&1 | tail -n 1)"; exit 1; }
  ms=$((($(date +%s%N) - started) / 1000000 + 1))
  before=$(look "$rewards") after=$(look "$ref")
  [ "$before" != "$after" ] || { echo "FAIL: $name changed nothing: $after"; exit 1; }
  judge() {  # HOW: the folder $cut after that kill
    local seen
    seen=$(look "$cut")
    reward_kills=$((reward_kills + 1))
    [ "$seen" = "$before" ] || [ "$seen" = "$after" ] && return
    [ "$name" = "the win" ] && win_whole "$before" "$seen" && return
    torn=$((torn + 1))
    printf 'TORN: %s, killed %s:\n  found  %s\n  before %s\n  after  %s\n' "$name" "$1" "$seen" "$before" "$after"
  }
  for file in cookie.dat prefs.json; do
    for n in $(seq 1 "$(grep -cx "$file" "$work/renames")"); do
      for when in before after; do
        rm -rf "$cut" && cp -a "$rewards" "$cut"
        { (COOKIE_KILL_FILE=$file COOKIE_KILL_AT_RENAME=$n COOKIE_KILL_WHEN=$when LD_PRELOAD=$shim \
          "$sim" --data-dir "$cut" --seed 7 --script "$plan") >/dev/null; } 2>/dev/null
        judge "$when rename $n of $file"
      done
    done
  done
  for k in $(seq 1 "$reward_random"); do
    rm -rf "$cut" && cp -a "$rewards" "$cut"
    at=$((RANDOM % ms))
    killed_after "$((at / 1000)).$(printf %03d $((at % 1000)))" --data-dir "$cut" --seed 7 --script "$plan"
    judge "at $at ms of $ms"
  done
  rm -rf "$rewards" && mv "$ref" "$rewards"
done
echo "rewards: $reward_kills kills in ${#steps[@]} steps, $torn torn"
[ "$torn" -eq 0 ] || exit 1
echo "kill test: $checked kills in the levels, $reward_kills in the rewards, nothing torn"
