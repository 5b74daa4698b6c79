#!/usr/bin/env bash
# Regenerates docs/screenshots/*.png from the game itself: headless (SDL's dummy video driver and
# software renderer), at fixed 60 fps steps with seed 1, so every run gives the same pictures.
set -euo pipefail
COOKIE_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$COOKIE_ROOT/tools/deps.sh"
cookie_install_deps
cookie_build "$COOKIE_ROOT/build" >/dev/null
game="$COOKIE_ROOT/build/app/cookie-cascade"
out="$COOKIE_ROOT/docs/screenshots"
scripts="$COOKIE_ROOT/tools/screenshots"
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy

shot() {  # name, then the game's options; SHOT_PROGRESS=1 starts from a player's saved game
  local name=$1; shift
  local data
  data=$(mktemp -d)
  # SHOT_WON=N with it: a newer player, N levels won.
  if [ "${SHOT_PROGRESS:-}" = 1 ]; then python3 "$scripts/progress.py" "$data" ${SHOT_WON:-}; fi
  # PREFS=FILE starts from that key-value store instead of a fresh one.
  if [ -n "${PREFS:-}" ]; then cp "$PREFS" "$data/prefs.json"; fi
  # SCORES=FILE starts from that scoreboard.
  if [ -n "${SCORES:-}" ]; then cp "$SCORES" "$data/highScore.json"; fi
  "$game" --data-dir "$data" --mute --seed 1 --screenshot "$out/$name.png" "$@" >/dev/null 2>&1
  rm -rf "$data"
  echo "docs/screenshots/$name.png"
}

shot title --after 2
shot consent --after 7
shot level_start --scene Play --level 2 --after 1.5
# Level 1's hand, half-way through showing the swipe.
shot tutorial_hand --scene Play --level 1 --after 4.8
# The bot swipes as soon as the goal popup has gone; at 6.5 s its pieces are still clearing.
shot cascade --scene Play --level 2 --autoplay --after 6.5
shot settings --scene Play --level 2 --script "$scripts/settings.txt" --after 5
# A few shipped levels, once the goal popup has gone: holes (3), a gap and cages (17), chocolate
# walls round the ice with all five boosters (25), collectibles and their baskets (41), marshmallow
# and gingerbread (52).
for n in 3 17 25 41 52; do shot "levels_$n" --scene Play --level "$n" --after 4; done
# The guides a new player meets on the level that brings each mechanic or combination of two
# special pieces, the hand on its move.
mkdir -p "$out/guides"
for g in striped:6 bomb:7 x_cookie:9 rainbow:10 ice:11 cage:14 marshmallow:21 chocolate:24 \
         rock_candy:31 gingerbread:33 collectible:41 striped_striped:12 striped_bomb:13 bomb_bomb:15 \
         striped_x:16 bomb_x:17 x_x:18 rainbow_cookie:19 rainbow_striped:20 rainbow_bomb:22 \
         rainbow_rainbow:23 rainbow_x:26; do
  shot "guides/${g%%:*}" --scene Play --level "${g##*:}" --after 4.9
done
PREFS="$scripts/guides_bomb_shown_prefs.json" shot guides/hammer --scene Play --level 7 --after 4.4
PREFS="$scripts/guides_bomb_shown_prefs.json" shot guides/hammer_armed --scene Play --level 7 \
  --script "$scripts/guide_hammer.txt" --after 5.2
# The first start booster's, on the level popup of a player on level 4.
SHOT_PROGRESS=1 SHOT_WON=3 shot guides/five_moves --scene Map --script "$scripts/guide_five_moves.txt" --after 2.6
# Ice of one, two and three layers (rows 1-3, then 3-1) on both tile colours: a level of its own,
# played from a copy of the content.
content=$(mktemp -d)
cp -r "$COOKIE_ROOT/content/." "$content/"
cp "$scripts/ice_layers.json" "$content/Levels/2.json"  # not 1: no tutorial hand
shot ice_layers --content "$content" --scene Play --level 2 --after 4
rm -rf "$content"
# The map of a player on level 8 (levels 1 to 7 won, three lives, a countdown running): centred
# on the current level, the level popup of level 5 with the five extra moves selected and two
# slots locked, the lives popup, and the strip flung up to its top end.
SHOT_PROGRESS=1 shot map --scene Map --after 1.5
SHOT_PROGRESS=1 shot level_popup --scene Map --script "$scripts/level_popup.txt" --after 3
SHOT_PROGRESS=1 shot lives_popup --scene Map --script "$scripts/lives_popup.txt" --after 2.5
SHOT_PROGRESS=1 shot map_top --scene Map --script "$scripts/map_top.txt" --after 5
# The rewards on the map: the wheel mid-spin after the free spin, the chest opening with its coins
# in flight to the counter, and the daily reward panel a day after the last claim.
shot wheel_spin --scene Map --script "$scripts/wheel_spin.txt" --after 4.3
shot chest_open --scene Map --script "$scripts/chest_open.txt" --after 3.3
PREFS="$scripts/daily_reward_prefs.json" shot daily_reward --scene Map --script "$scripts/daily_reward.txt" --after 6.6
# The platform services on the map: a rewarded advert half-way through its video, and the Best
# scores popup of a player who has won seven levels.
shot advert_rewarded --scene Map --script "$scripts/advert_rewarded.txt" --after 3.6
SHOT_PROGRESS=1 SCORES="$scripts/high_scores.json" shot score_board --scene Map --script "$scripts/score_board.txt" --after 2
