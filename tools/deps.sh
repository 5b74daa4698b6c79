#!/usr/bin/env bash
# The Debian packages the game needs to build, test and play, and a helper that installs the
# missing ones (through apt-get, only when running as root). Sourced by play.sh, test.sh, .ci/run.
# Playing needs the first list only; the tests and benchmarks add the second. (gettext's msgfmt
# compiles the translations in every build.)
COOKIE_PLAY_PACKAGES=(
  g++ cmake make pkg-config
  nlohmann-json3-dev libcli11-dev libtweeny-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  libnotify-dev libfontconfig-dev libasound2-dev librsvg2-bin gettext
)
# clang 14 and its runtimes build the sanitizer suite and the libFuzzer targets; faketime moves
# the clock a test sees; the Tiled map editor saves a level headless for the test that the game
# plays what Tiled saved.
COOKIE_TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev dbus-daemon clang-14 libclang-rt-14-dev faketime tiled
)
COOKIE_PACKAGES=("${COOKIE_PLAY_PACKAGES[@]}" "${COOKIE_TEST_PACKAGES[@]}")
# The Debian package and its checks (tools/package.sh): dpkg-shlibdeps and dpkg-buildflags, file
# (CPack reads the programs with it), lintian, desktop-file-validate and appstreamcli.
COOKIE_PACKAGE_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream)
# The content tools (tools/art, tools/sound, tools/levels, tools/content, tools/screenshots.sh):
# Python for the generators, rsvg-convert for the level editor's tile pictures, sox (whose base
# formats write Ogg Vorbis) for the music; the art sheet builds with the play list's SDL2.
COOKIE_CONTENT_TOOL_PACKAGES=(python3 librsvg2-bin sox)
# The browser build (tools/web/build.sh): the compiler, the tools the SDL2 family's builds need,
# dpkg-source to unpack their Debian sources, rsvg-convert and cwebp (webp) for the page's icons and
# title picture, oggenc for the
# sounds, pyftsubset (fonttools) for the font, brotli for the compressed files, the header-only
# libraries and the font packed with the game. Its test (tools/web/ci.sh) adds the browser and Node.
COOKIE_WEB_PACKAGES=(
  emscripten cmake make pkg-config dpkg-dev xz-utils python3 librsvg2-bin webp vorbis-tools fonttools brotli
  nlohmann-json3-dev libcli11-dev libtweeny-dev fonts-dejavu-core gettext
)
# (Node and npm from Debian only where no node and npm are on the PATH already.)
COOKIE_WEB_TEST_PACKAGES=(chromium)

# Installs what is missing: of both lists, or of the play list alone with the argument "play", or
# what the content tools need with "content".
cookie_install_deps() {
  local wanted=("${COOKIE_PACKAGES[@]}")
  [ "${1:-}" = play ] && wanted=("${COOKIE_PLAY_PACKAGES[@]}")
  [ "${1:-}" = content ] && wanted=("${COOKIE_PLAY_PACKAGES[@]}" "${COOKIE_CONTENT_TOOL_PACKAGES[@]}")
  cookie_install_packages "${wanted[@]}"
}

# Installs the named Debian packages that are missing (as root), or says how to.
cookie_install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
  echo "Installing ${#missing[@]} Debian packages with apt-get (this can take a few minutes):"
  echo "  ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # apt-get's errors go to stderr and stay visible; its chatter does not.
  apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null
  echo "Installed: ${missing[*]}"
}

# Shortens CMake's build lines to "[ 42%] board/item.cpp" and drops the "Built target" ones, so a
# build shows how far it is and an up-to-date build prints nothing. Everything else (warnings,
# errors) passes through unchanged.
cookie_build_progress() {
  local line
  while IFS= read -r line; do
    case "$line" in
      *"] Built target "*) ;;
      "["*"%] Building CXX object "*)
        local percent=${line%%]*} file=${line#*Building CXX object }
        file=${file#*.dir/}
        echo "$percent] ${file%.o}" ;;
      "["*"%] Linking "*)
        local percent=${line%%]*}
        echo "$percent] linking ${line##* }" ;;
      *) echo "$line" ;;
    esac
  done
}

# Configures and builds into a folder; extra arguments go to cmake. COOKIE_BUILD_TARGET, when
# set, builds that one target instead of everything; COOKIE_JOBS sets the parallel jobs (all
# cores by default).
cookie_build() {
  local dir=$1; shift
  local jobs=${COOKIE_JOBS:-$(nproc 2>/dev/null || echo 2)}
  [ -f "$dir/CMakeCache.txt" ] || echo "Configuring the build in $dir ..."
  cmake -S "$COOKIE_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null || return 1
  local target=()
  [ -n "${COOKIE_BUILD_TARGET:-}" ] && target=(--target "$COOKIE_BUILD_TARGET")
  cmake --build "$dir" -j "$jobs" "${target[@]}" | cookie_build_progress
}
