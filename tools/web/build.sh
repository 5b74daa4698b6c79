#!/usr/bin/env bash
# Builds Cookie Cascade for the browser (WebAssembly) into build-web/.
#
# Everything comes from Debian: the emscripten package (installed through apt-get when run as
# root) and the Debian source packages of SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and FreeType,
# built for wasm once into a cache outside the clone, keyed by their versions:
#   ${COOKIE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cookie-cascade}/web-<versions>/
# Later builds (and CI on the same machine) reuse it. emscripten's own "ports" download from the
# internet, so they are not used. The sources are fetched with apt-get source through a private
# sources list and lists folder; the machine's apt configuration is never touched.
#
#   tools/web/build.sh               # toolchain and libraries if needed, then the game
#   tools/web/build.sh --deps-only   # only the toolchain and the cached libraries
set -euo pipefail
COOKIE_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$COOKIE_ROOT/tools/web/web_deps.sh"

deps_only=0
for arg in "$@"; do
  case $arg in
    --deps-only) deps_only=1 ;;
    *) echo "usage: $0 [--deps-only]" >&2; exit 2 ;;
  esac
done

cookie_web_install_toolchain
cookie_web_libraries   # sets COOKIE_WEB_PREFIX
[ $deps_only = 1 ] && exit 0

out="$COOKIE_ROOT/build-web"
mkdir -p "$out"
# pkg-config sees only the wasm libraries, never the machine's own (libnotify, the native SDL2);
# the tests and benchmarks stay native.
cookie_web_pkg_config "$COOKIE_WEB_PREFIX"
emcmake cmake -S "$COOKIE_ROOT" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCOOKIE_BUILD_TESTS=OFF \
  -DCOOKIE_BUILD_BENCH=OFF -DCMAKE_PREFIX_PATH="$COOKIE_WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$COOKIE_WEB_PREFIX" \
  >"$out/configure.log" 2>&1 || { cat "$out/configure.log" >&2; exit 1; }
cmake --build "$out" -j "$(cookie_web_jobs)" | cookie_build_progress
echo "The browser build is in build-web/web/; serve it with tools/web/serve.sh"
