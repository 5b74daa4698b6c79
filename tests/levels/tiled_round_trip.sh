#!/bin/sh
# A level opened and saved by the Tiled map editor, headless, is the same text (but for the names
# of the project's types, which only a window with the project open keeps) and plays the same
# board: the same pieces after it settles, the same bot runs to the same end.
#   tiled_round_trip.sh COOKIE_SIM LEVELS_FOLDER
sim=$1
levels=$2
if ! command -v tiled >/dev/null 2>&1; then
  echo "SKIPPED: the Tiled map editor is not installed (Debian package tiled; tools/deps.sh lists it)"
  exit 77
fi
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
# Tiled 1.8's export writes each picture's path relative to the working folder: the map is opened
# from a copy of the folder, in it, and saved beside itself, so the paths stay as they were.
mkdir "$tmp/Levels" && cp -R "$levels/tileset" "$tmp/Levels/" || exit 1
play() {
  printf 'settle\ndump\n' | "$sim" --level-file "$1" --seed 3 --script - | grep -v '"wallSeconds"' || exit 1
  "$sim" --level-file "$1" --seed 3 --autoplay --runs 2 --check-invariants | grep -v '"summary"' |
    sed 's/"wallSeconds":[0-9.]*//'
}
faults=0
count=0
for level in "$levels"/*.json; do
  name=$(basename "$level")
  saved="$tmp/Levels/${name%.json}.saved.json"  # the same level number
  cp "$level" "$tmp/Levels/$name" || exit 1
  if ! (cd "$tmp/Levels" && QT_QPA_PLATFORM=offscreen HOME="$tmp" XDG_CONFIG_HOME="$tmp" XDG_RUNTIME_DIR="$tmp" \
      tiled --export-map json "$name" "$(basename "$saved")") >"$tmp/tiled.log" 2>&1 || [ ! -s "$saved" ]; then
    echo "$name: Tiled did not save it:"; cat "$tmp/tiled.log"; faults=$((faults + 1)); continue
  fi
  grep -v '"propertytype"' "$level" >"$tmp/shipped"
  grep -v '"propertytype"' "$saved" >"$tmp/resaved"  # (and both end in a newline)
  if ! diff "$tmp/shipped" "$tmp/resaved" >"$tmp/diff"; then
    echo "$name: Tiled saves it differently:"; head -6 "$tmp/diff"; faults=$((faults + 1))
  fi
  if [ "$(play "$level")" != "$(play "$saved")" ]; then
    echo "$name: the level Tiled saved plays differently"; faults=$((faults + 1))
  fi
  count=$((count + 1))
done
echo "$count levels saved by Tiled, $faults faults"
[ "$count" -gt 0 ] && [ "$faults" -eq 0 ]
