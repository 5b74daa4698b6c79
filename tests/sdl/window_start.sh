#!/usr/bin/env bash
# How the window starts, as a player or a packager meets it: --version, no display, no content,
# a screenshot that leaves the player's own data folder alone, and no lines of ALSA's own.
set -u
game=$1 version=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
lines() { printf '%s\n' "$1" | grep -c .; }
export COOKIE_CASCADE_CACHE_DIR=$dir/cache
unset COOKIE_CASCADE_DATA_DIR COOKIE_CASCADE_CONTENT_DIR

out=$("$game" --version) || fail "--version exited $?"
[ "$out" = "cookie-cascade $version" ] || fail "--version said \"$out\", not the project's $version"

# No display and no driver asked for: one line and an exit, not a game running unseen.
mkdir -p "$dir/run"
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$dir/run" HOME="$dir/other-home" \
  timeout 20 "$game" --mute 2>&1 >/dev/null)
code=$?
[ $code -eq 1 ] || fail "exit $code without a display: $err"
[ "$(lines "$err")" -eq 1 ] && [[ "$err" == *"no display to show the game on"* ]] || fail "without a display it said: $err"

export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
# The program away from its build folder and with no content installed beside it.
mkdir -p "$dir/bin"
cp "$game" "$dir/bin/cookie-cascade"
err=$(env -u DISPLAY HOME="$dir/home" timeout 20 "$dir/bin/cookie-cascade" --mute 2>&1 >/dev/null)
code=$?
[ $code -eq 1 ] || fail "exit $code with no content: $err"
[ "$(lines "$err")" -eq 1 ] && [[ "$err" == *"content folder is missing"* ]] || fail "with no content it said: $err"
[ ! -e "$dir/home/.local/share/cookie-cascade" ] || fail "a game with no content made a data folder"

# Started with no HOME: the data stays in the account's home folder, never in the folder the game
# was started in; an account without a home folder is told and nothing starts.
mkdir -p "$dir/cwd"
account_home=$(getent passwd "$(id -u)" | cut -d: -f6)
out=$(cd "$dir/cwd" && env -u HOME -u XDG_DATA_HOME "$game" --help) || fail "--help without HOME exited $?"
grep -q "data folder: *$account_home/.local/share/cookie-cascade\$" <<<"$out" ||
  fail "without HOME the data folder is: $(grep 'data folder:' <<<"$out")"

# A screenshot without --data-dir plays on a folder of its own, removed after.
mkdir -p "$dir/tmp"
HOME="$dir/home" TMPDIR="$dir/tmp" timeout 60 "$game" --mute --screenshot "$dir/shot.png" --after 0.5 >/dev/null 2>&1 ||
  fail "no screenshot without --data-dir"
[ -s "$dir/shot.png" ] || fail "no picture"
[ ! -e "$dir/home/.local/share/cookie-cascade" ] || fail "the screenshot wrote the player's data folder"
[ -z "$(ls -A "$dir/tmp")" ] || fail "the temporary data folder was left: $(ls "$dir/tmp")"
# The data folder's variable set to nothing names no folder: the screenshot still plays on its own.
COOKIE_CASCADE_DATA_DIR= HOME="$dir/home" TMPDIR="$dir/tmp" timeout 60 "$game" --mute --screenshot "$dir/shot.png" \
  --after 0.5 >/dev/null 2>&1 || fail "no screenshot with COOKIE_CASCADE_DATA_DIR empty"
[ ! -e "$dir/home/.local/share/cookie-cascade" ] || fail "with COOKIE_CASCADE_DATA_DIR empty the screenshot wrote the player's data folder"

# A scene that does not exist is said before the game is built: nothing is read into the game or
# written to the data folder (a first run's saves would be).
mkdir -p "$dir/scene-data"
err=$(timeout 20 "$game" --mute --data-dir "$dir/scene-data" --scene Nowhere 2>&1 >/dev/null)
code=$?
[ $code -eq 2 ] || fail "exit $code for a scene that does not exist: $err"
[ -z "$(ls -A "$dir/scene-data" | grep -v '\.lock$')" ] || fail "a wrong --scene wrote $(ls "$dir/scene-data")"

# ALSA's search for a sound card prints nothing of its own (the game says in one line when there
# is no sound).
err=$(SDL_AUDIODRIVER=alsa HOME="$dir/home" timeout 60 "$game" --measure 1 2>&1 >/dev/null) || fail "the measured run failed: $err"
! grep -q "^ALSA lib" <<<"$err" || fail "ALSA's own lines: $(grep -c '^ALSA lib' <<<"$err")"
echo "window start: ok"
