#!/bin/sh
# Takes the same screenshot twice without a display and checks that the PNG bytes match and that
# the picture has something in it (a blank frame would match too). The runs share a picture
# cache: the first rasterises and keeps its rasters, the second draws from them.
set -eu
game=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
export COOKIE_CASCADE_CACHE_DIR="$out/cache"
for run in 1 2; do
  "$game" --screenshot "$out/run$run.png" --after 1.5 --data-dir "$out/data$run" --mute
done
cmp "$out/run1.png" "$out/run2.png"
if ! ls "$out/cache/rasters/"*.rgba >/dev/null 2>&1; then
  echo "the first run kept no rasters in $out/cache/rasters" >&2
  exit 1
fi
size=$(wc -c < "$out/run1.png")
if [ "$size" -lt 20000 ]; then
  echo "screenshot is only $size bytes: the frame looks empty" >&2
  exit 1
fi
# 405 x 720, from the PNG header
dims=$(od -An -tx1 -j16 -N8 "$out/run1.png" | tr -d ' \n')
if [ "$dims" != "00000195000002d0" ]; then
  echo "screenshot is not 405x720 (header $dims)" >&2
  exit 1
fi
echo "two screenshots, $size bytes each, identical (the second from $(ls "$out/cache/rasters" | wc -l) kept rasters)"
