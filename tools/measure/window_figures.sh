#!/usr/bin/env bash
# The window's frugality figures beside gweled (a GTK match-3 from Debian) and KDiamond (KDE's),
# both only run here, as peers to measure against, in one run under Xvfb: CPU seconds per 20 s
# idle on each screen, start to first paint, private memory, and frame times of an autoplayed
# cascade.
#   tools/measure/window_figures.sh [GAME]   (GAME defaults to build/app/cookie-cascade;
#                                             SKIP_CPU=1 leaves out the idle figures, ONLY_CPU=1
#                                             everything else; SCENES="Map" watches only those;
#                                             BEFORE=OTHER_GAME adds its starts, alternating)
# Needs xvfb, gweled, kdiamond, dbus-bin, libx11-dev and libxdamage-dev; installs them when run
# as root. KDiamond wants a session bus: it runs under dbus-run-session (a bus of its own).
# Sound: both programs get a HOME whose .asoundrc is ALSA's null device, as on a machine without
# a sound card that still has a device to open.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
GAME=${1:-$ROOT/build/app/cookie-cascade}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
source "$ROOT/tools/deps.sh"
cookie_install_packages xvfb gweled kdiamond dbus-bin libxdamage-dev libx11-dev || exit 1
cc -O2 -o "$WORK/first_paint" "$ROOT/tools/measure/first_paint.c" -lX11 -lXdamage
mkdir -p "$WORK/home"
printf 'pcm.!default {\n  type null\n}\n' > "$WORK/home/.asoundrc"
# A copy of the content in which the title waits and the hint never starts, so each screen can be
# watched idle for the whole 20 s.
cp -r "$ROOT/content" "$WORK/content"
python3 - "$WORK/content/settings.json" <<'PY'
import json, sys
p = sys.argv[1]; d = json.load(open(p))
def walk(o):
    if isinstance(o, dict):
        for k in o:
            if k == "delayBeforeLoading": o[k] = 1000.0
            if k == "hintDelay": o[k] = 600.0  # the longest the settings allow
            walk(o[k])
walk(d); json.dump(d, open(p, "w"), indent=2)
PY
BEFORE=${BEFORE:-}
export WORK GAME BEFORE
# Ends a program started with setsid, and whatever it started.
cat > "$WORK/stop.sh" <<'SH'
kill -TERM -- -"$1" 2>/dev/null || true
sleep 1
kill -KILL -- -"$1" 2>/dev/null || true
SH
export HOME="$WORK/home"

# CPU seconds (user + system) a program uses in 20 s of idling, from 5 s after its start (so
# that start-up, and the opening animation of a level, are not counted): every process of its
# group (KDiamond's bus with it).
cat > "$WORK/cpu.sh" <<'SH'
#!/usr/bin/env bash
setsid "$@" >/dev/null 2>&1 &
pid=$!
sleep 5
ticks() {
  local total=0 p
  for p in $(pgrep -g "$pid"); do
    read -r -a st < /proc/$p/stat 2>/dev/null && total=$(( total + st[13] + st[14] ))
  done
  echo $total
}
before=$(ticks)
sleep 20
echo "$(( $(ticks) - before )) $(getconf CLK_TCK)" | awk '{printf "%.2f", $1 / $2}'
bash "$WORK/stop.sh" $pid; wait $pid 2>/dev/null || true
SH
chmod +x "$WORK/cpu.sh"
x() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }

if [ "${SKIP_CPU:-0}" != 1 ]; then
echo "== CPU seconds per 20 s, idle"
printf "%-9s %-8s %s\n" screen renderer "cpu s"
printf "%-9s %-8s %s\n" gweled gtk "$(x "$WORK/cpu.sh" /usr/games/gweled)"
printf "%-9s %-8s %s\n" kdiamond qt "$(x "$WORK/cpu.sh" dbus-run-session -- /usr/games/kdiamond)"
for scene in ${SCENES:-Splash Privacy Play Map}; do
  # default: what the game picks itself (software where the machine has no graphics device)
  for r in default opengl software; do
    flag=(); [ $r = default ] || flag=(--$r)
    d=$(mktemp -d -p "$WORK")
    # a waiting board of level 2 (level 1 shows its tutorial hand, which moves all the time)
    lv=(); [ $scene = Play ] && lv=(--level 2)
    printf "%-9s %-8s %s\n" $scene $r "$(x "$WORK/cpu.sh" "$GAME" --content "$WORK/content" --data-dir "$d" --scene $scene "${lv[@]}" "${flag[@]}")"
  done
done

fi
[ "${ONLY_CPU:-0}" = 1 ] && exit 0

echo "== start to first paint and to the first picture (ms after the fork; 10 runs alternating; median)"
cat > "$WORK/starts.sh" <<'SH'
#!/usr/bin/env bash
# The game's pictures come from a raster cache that one untimed start filled, as on every start
# after a player's first; "-cold" rows start with an empty cache each time, as the first does.
warm="$WORK/raster-cache"
COOKIE_CASCADE_CACHE_DIR="$warm" HOME=/nonexistent "$WORK/first_paint" "$GAME" --data-dir "$(mktemp -d -p "$WORK")" >/dev/null 2>&1
for i in $(seq 10); do
  echo "gweled $("$WORK/first_paint" /usr/games/gweled 2>/dev/null | tail -1)"
  echo "kdiamond-with-its-bus $("$WORK/first_paint" dbus-run-session -- /usr/games/kdiamond 2>/dev/null | tail -1)"
  # default: what the game picks itself (software where the machine has no graphics device)
  for r in default opengl software; do
    flag=(); [ $r = default ] || flag=(--$r)
    for s in sound mute cold; do
      m=(); [ $s = mute ] && m=(--mute)
      cache=$warm; [ $s = cold ] && cache=$(mktemp -d -p "$WORK")
      d=$(mktemp -d -p "$WORK")
      # sound here means the machine's own default device (no card: it fails to open)
      echo "cookie-$r-$s $(COOKIE_CASCADE_CACHE_DIR="$cache" HOME=/nonexistent "$WORK/first_paint" "$GAME" --data-dir "$d" "${flag[@]}" "${m[@]}" 2>/dev/null | tail -1)"
    done
    if [ -n "${BEFORE:-}" ] && [ $r != default ]; then
      # the build before knows no --opengl: OpenGL was its default
      old=(); [ $r = software ] && old=(--software)
      d=$(mktemp -d -p "$WORK")
      echo "before-$r-sound $(COOKIE_CASCADE_CACHE_DIR="$(mktemp -d -p "$WORK")" HOME=/nonexistent "$WORK/first_paint" "$BEFORE" --data-dir "$d" "${old[@]}" 2>/dev/null | tail -1)"
    fi
  done
done
SH
chmod +x "$WORK/starts.sh"
# "first paint" is the first damage after mapping (a window that is only cleared counts);
# "first picture" the first damage after which the window holds more than one colour.
x "$WORK/starts.sh" | python3 -c '
import sys, statistics, collections
paint, picture = collections.defaultdict(list), collections.defaultdict(list)
for line in sys.stdin:
    f = line.split()
    if len(f) < 11: continue
    paint[f[0]].append(float(f[6])); picture[f[0]].append(float(f[10]))
for name in sorted(paint):
    for what, v in (("paint", paint[name]), ("picture", picture[name])):
        runs = " ".join("%.0f" % x for x in v)
        print("%-24s first %-7s median %6.1f ms  (runs: %s)" % (name, what, statistics.median(v), runs))'

echo "== private memory (smaps_rollup Private_Clean + Private_Dirty) after 6 s; 3 rounds alternating"
# Private_Clean counts the pages of libraries that no other process has mapped just then, so it
# moves with what else runs; Private_Dirty (written pages: heap, textures) does not.
cat > "$WORK/mem.sh" <<'SH'
#!/usr/bin/env bash
setsid "$@" >/dev/null 2>&1 &
pid=$!
sleep 6
# MEM_OF: the process of that name in the group (KDiamond under its bus), else the one started.
of=$pid; [ -n "${MEM_OF:-}" ] && of=$(pgrep -g "$pid" -x "$MEM_OF" | head -1)
awk '/^Private_Clean/ {c += $2} /^Private_Dirty/ {d += $2} /^Pss:/ {p += $2}
     END {printf "%.1f MB (clean %.1f, dirty %.1f; Pss %.1f)", (c + d) / 1024, c / 1024, d / 1024, p / 1024}' \
  /proc/$of/smaps_rollup
bash "$WORK/stop.sh" $pid; wait $pid 2>/dev/null || true
SH
chmod +x "$WORK/mem.sh"
for _ in 1 2 3; do
  echo "gweled:                     $(x "$WORK/mem.sh" /usr/games/gweled)"
  echo "kdiamond:                   $(MEM_OF=kdiamond x "$WORK/mem.sh" dbus-run-session -- /usr/games/kdiamond)"
  d=$(mktemp -d -p "$WORK")
  echo "cookie, play, --software:   $(x "$WORK/mem.sh" "$GAME" --data-dir "$d" --scene Play --level 2 --software)"
  if [ -n "$BEFORE" ]; then
    d=$(mktemp -d -p "$WORK")
    echo "before, play, --software:   $(x "$WORK/mem.sh" "$BEFORE" --data-dir "$d" --scene Play --level 2 --software)"
  fi
  d=$(mktemp -d -p "$WORK")
  echo "cookie, play, opengl:       $(x "$WORK/mem.sh" "$GAME" --data-dir "$d" --scene Play --level 2 --opengl)"
done

for r in opengl default; do
echo "== 20 s autoplayed cascade, $r, vsync off (--measure): 5 runs"
flag=(); [ $r = default ] || flag=(--$r)
for seed in 1 2 3 4 5; do
  d=$(mktemp -d -p "$WORK")
  x "$GAME" --mute --data-dir "$d" --scene Play --level 2 --autoplay --seed $seed --measure 20 "${flag[@]}" 2>/dev/null | grep -E "^renderer|frames drawn:"
done
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
