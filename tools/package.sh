#!/usr/bin/env bash
# Builds the Debian package of the game and checks it the way a packager and a player would:
#   1. the play build only (no tests, no benchmarks) in build-package/, with Debian's hardening
#      flags, the programs in /usr/games;
#   2. cmake --install into a staging folder, then the desktop entry and the metainfo validated,
#      and the installed game run headless from another folder with the source tree's content out
#      of reach: --version, a screenshot of the map with its art, and cookie-sim on the installed
#      levels;
#   3. cpack -G DEB, and lintian on the package (its output printed; any error fails).
# Prints the package's path last. Used by .ci/run.
set -euo pipefail
COOKIE_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$COOKIE_ROOT/tools/deps.sh"
cookie_install_deps play
cookie_install_packages "${COOKIE_PACKAGE_PACKAGES[@]}"
cd "$COOKIE_ROOT"

build="$COOKIE_ROOT/build-package"
# Debian's compiler and linker flags (fortify, stack protector, relro and bind-now), read by the
# first configure of the folder.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# (g++ 12 at -O2 warns falsely of overlapping copies inside std::string assignments: GCC bug 105329.)
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) -Wno-restrict"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
cookie_build "$build" -DCMAKE_BUILD_TYPE=Release -DCOOKIE_BUILD_TESTS=OFF -DCOOKIE_BUILD_BENCH=OFF \
  -DCOOKIE_BUILD_WINDOW=ON -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games >&2
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

work=$(mktemp -d)
content_away="$COOKIE_ROOT/content.out-of-reach"
restore() {
  [ -d "$content_away" ] && [ ! -e "$COOKIE_ROOT/content" ] && mv "$content_away" "$COOKIE_ROOT/content"
  rm -rf "$work"
}
trap restore EXIT
fail() { echo "package: FAIL: $*" >&2; exit 1; }

stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" >/dev/null
echo "Installed into a staging folder:" >&2
(cd "$stage" && find . -type f | grep -v '^./usr/share/cookie-cascade/' | sort | sed 's/^\./  /') >&2
echo "  and $(find "$stage/usr/share/cookie-cascade" -type f | wc -l) files of content in /usr/share/cookie-cascade" >&2
[ ! -e "$stage/usr/share/cookie-cascade/Levels/tileset" ] || fail "the level editor's pictures were installed"
[ ! -e "$stage/usr/share/cookie-cascade/Levels/cookie-cascade.tiled-project" ] || fail "the level editor's project was installed"

desktop=$(ls "$stage"/usr/share/applications/*.desktop)
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml >&2 || fail "appstreamcli validate"

# The installed game, started as the menu entry starts it, from a folder of no importance, with
# the source tree's content moved away.
mv "$COOKIE_ROOT/content" "$content_away"
mkdir -p "$work/elsewhere" "$work/home"
command=$(sed -n 's/^Exec=//p' "$desktop")
case $command in /*) command="$stage$command" ;; esac
run() {
  (cd "$work/elsewhere" && env HOME="$work/home" PATH="$stage/usr/games:$PATH" COOKIE_CASCADE_CACHE_DIR="$work/cache" \
    SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "$@")
}
said=$(run $command --version) || fail "--version"
[ "$said" = "cookie-cascade $version" ] || fail "--version said \"$said\", not $version"
log=$(run $command --mute --scene Map --screenshot "$work/map.png" --after 1.5 2>&1) || fail "the installed game: $log"
if grep -E '^\[(warning|error)\]' <<<"$log" >&2; then fail "the installed game complained (above)"; fi
# The map drawn with its art is a picture of some hundreds of kB; without its pictures it is a
# plain background of a few kB.
size=$(stat -c %s "$work/map.png")
[ "$size" -gt 100000 ] || fail "the map's screenshot is only $size bytes: no art?"
mkdir -p "$COOKIE_ROOT/build-package/screenshots"
cp "$work/map.png" "$COOKIE_ROOT/build-package/screenshots/installed_map.png"
echo "The installed game drew the map ($size bytes): build-package/screenshots/installed_map.png" >&2
run cookie-sim --check-levels >&2 || fail "cookie-sim --check-levels on the installed levels"
run cookie-sim --level 1 --autoplay >/dev/null || fail "cookie-sim --level 1 --autoplay"
[ -z "$(ls -A "$work/home")" ] || fail "a screenshot or the simulator wrote into the home folder: $(cd "$work/home" && find .)"
mv "$content_away" "$COOKIE_ROOT/content"

(cd "$build" && cpack -G DEB >/dev/null) || fail "cpack -G DEB"
deb=$(ls "$build"/cookie-cascade_"$version"_*.deb)
echo "lintian $(lintian --version | awk '{print $2}') on $(basename "$deb"):" >&2
lintian --display-info --fail-on error "$deb" >&2 || fail "lintian found an error"
echo "$deb"
