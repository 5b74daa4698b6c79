#!/usr/bin/env bash
# SIGHUP (the terminal that started the game closed) and SIGTERM end the window through its quit:
# exit 0, and the lives' state written on the way out ("string_exit_date_time" in the store).
set -u
game=$1
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
for sig in HUP TERM; do
  dir=$(mktemp -d)
  "$game" --data-dir "$dir" --mute --scene Map >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 100); do [ -f "$dir/prefs.json" ] && break; sleep 0.1; done
  sleep 1
  grep -q string_exit_date_time "$dir/prefs.json" && { echo "FAIL: the state was written before the $sig"; exit 1; }
  kill -"$sig" "$pid"
  wait "$pid"
  code=$?
  [ $code -eq 0 ] || { echo "FAIL: exit $code after SIG$sig"; rm -rf "$dir"; exit 1; }
  grep -q string_exit_date_time "$dir/prefs.json" || { echo "FAIL: nothing saved on SIG$sig"; rm -rf "$dir"; exit 1; }
  rm -rf "$dir"
done
echo "window hang-up: ok"
