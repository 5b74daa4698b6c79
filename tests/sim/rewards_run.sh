#!/usr/bin/env bash
# Plays the map's rewards headless on a fresh data folder (rewards_run.txt), then starts again on
# the same folder (rewards_restart.txt). The saved coin balance must have grown by exactly what the
# screens showed (the chest's "+10" and the wheel's "+N"), the daily reward must have gone to its
# own balance, and after the restart the chest must wait and the free spin must not be due.
# Usage: rewards_run.sh SIM FIRST_SCRIPT RESTART_SCRIPT
set -euo pipefail
sim=$1 first=$2 restart=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $1"; exit 1; }
shown() {  # output, object: the text that object showed
  grep -E "^\{\"object\":\"$2\"" <<<"$1" | head -n 1 | sed -E 's/.*"text":"([^"]*)".*/\1/'
}

out=$("$sim" --data-dir "$data" --script "$first")
echo "$out"
start=$(shown "$out" coinText)
[ "$(shown "$out" chestTimer)" = "Claim !" ] || fail "a fresh install finds the chest ready"
chest=$(shown "$out" deltaCoins_txt)
daily=$(shown "$out" rewardAmountText)
wheel=$(shown "$out" DeltaCoinsText)
[[ $chest =~ ^\+([0-9]+)$ ]] || fail "the chest showed no gain"; chest=${BASH_REMATCH[1]}
[[ $daily =~ ^\+([0-9]+)$ ]] || fail "the daily reward offered nothing"; daily=${BASH_REMATCH[1]}
[[ $wheel =~ ^\+([0-9]+)$ ]] || fail "the wheel showed no award"; wheel=${BASH_REMATCH[1]}
map=$(tail -n 1 <<<"$out")
coins=$(sed -E 's/.*"coins":([0-9-]+).*/\1/' <<<"$map")
[ "$coins" -eq $((start + chest + wheel)) ] ||
  fail "coins $coins, but the screens showed $start + $chest + $wheel"
grep -q "\"Coins\":$daily," <<<"$map" || fail "the daily reward ($daily) is not in its own balance"
grep -q '"ready":false,"next":1,' <<<"$map" || fail "the claimed reward is still offered"
[ -f "$data/cookie.dat" ] || fail "no cookie.dat"

again=$("$sim" --data-dir "$data" --script "$restart")
echo "$again"
[[ $(shown "$again" chestTimer) =~ ^[0-9]+h\ [0-9]{2}m\ [0-9]{2}s\ $ ]] || fail "the chest does not wait after a restart"
[[ $(shown "$again" NextFreeTurnTimerText) =~ ^\ \ [0-9]{2}:[0-9]{2}:[0-9]{2}$ ]] || fail "the free spin is due again"
grep -q "\"coins\":$coins," <<<"$(tail -n 1 <<<"$again")" || fail "the balance changed over the restart"
echo "rewards run: ok (chest +$chest, daily +$daily, wheel +$wheel)"
