#!/usr/bin/env bash
# A game already holding the data folder: a second window says so and does not start; once the
# folder is free, the window starts on it.
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
err=$(flock "$dir/cookie-cascade.lock" "$game" --data-dir "$dir" --mute --screenshot "$dir/shot.png" --after 0.1 2>&1 >/dev/null)
code=$?
[ $code -eq 1 ] || { echo "FAIL: exit $code while the folder was held: $err"; exit 1; }
[[ "$err" == *"another Cookie Cascade is using the data folder $dir"* ]] || { echo "FAIL: said: $err"; exit 1; }
[ ! -e "$dir/shot.png" ] || { echo "FAIL: the second game started"; exit 1; }
"$game" --data-dir "$dir" --mute --screenshot "$dir/shot.png" --after 0.1 >/dev/null 2>&1 || { echo "FAIL: no start on a free folder"; exit 1; }
[ -s "$dir/shot.png" ] || { echo "FAIL: no screenshot on a free folder"; exit 1; }
echo "window lock: ok"
