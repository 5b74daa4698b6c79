#!/usr/bin/env bash
# What the browser build stands on, sourced by tools/web/build.sh and tools/web/ci.sh:
# the emscripten toolchain from Debian, and SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and FreeType
# built for wasm from their Debian source packages into a cache outside the clone.
source "$(dirname "${BASH_SOURCE[0]}")/../deps.sh"

# Debian source packages, in build order (FreeType before SDL2_ttf).
COOKIE_WEB_SOURCES=(libsdl2 freetype libsdl2-image libsdl2-ttf libsdl2-mixer)
# Bump when the way the libraries are built changes, so the cache is built again.
COOKIE_WEB_RECIPE=1

# emscripten's JavaScript tools need Debian's node-acorn, which a node from elsewhere (NodeSource)
# does not look for in Debian's folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

COOKIE_WEB_CACHE=${COOKIE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cookie-cascade}

cookie_web_jobs() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  [ "$n" -gt 8 ] && n=8
  echo "$n"
}

cookie_web_install_toolchain() { cookie_install_packages "${COOKIE_WEB_PACKAGES[@]}"; }

# The Debian mirror the machine's own apt sources name (one-line or deb822 form).
cookie_web_mirror() {
  local uri
  uri=$(grep -hs -E '^\s*deb\s' /etc/apt/sources.list /etc/apt/sources.list.d/*.list |
    grep -v -- '-security' | sed -E 's/^\s*deb\s+(\[[^]]*\]\s+)?//' | awk '{print $1; exit}')
  if [ -z "$uri" ]; then
    uri=$(grep -hs -E '^\s*URIs:' /etc/apt/sources.list.d/*.sources | grep -v -- '-security' |
      awk '{print $2; exit}')
  fi
  echo "${uri:-http://deb.debian.org/debian}"
}

# apt-get with a private sources list, parts folder and lists folder under the cache.
cookie_web_apt() {
  local dir="$COOKIE_WEB_CACHE/apt" sandbox=()
  # apt's download user cannot write into root's cache; the files are checked against the
  # signed index all the same.
  [ "$(id -u)" -eq 0 ] && sandbox=(-o APT::Sandbox::User=root)
  apt-get "${sandbox[@]}" -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts="$dir/parts" \
    -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" "$@"
}
cookie_web_apt_cache() {
  local dir="$COOKIE_WEB_CACHE/apt"
  apt-cache -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts="$dir/parts" \
    -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" "$@"
}

# Reads the mirror's source index into the private lists (once; COOKIE_WEB_REFRESH=1 reads it again).
cookie_web_source_index() {
  local dir="$COOKIE_WEB_CACHE/apt"
  mkdir -p "$dir/parts" "$dir/lists/partial" "$dir/cache/archives/partial"
  echo "deb-src $(cookie_web_mirror) bookworm main" >"$dir/sources.list"
  if [ "${COOKIE_WEB_REFRESH:-0}" = 1 ] || ! ls "$dir/lists/"*Sources* >/dev/null 2>&1; then
    cookie_web_apt update -qq >/dev/null
  fi
}

# The newest version of a source package in the private index.
cookie_web_source_version() {
  cookie_web_apt_cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

# The cache folder's name: the emscripten version, the recipe and every source version.
cookie_web_cache_key() {
  local key v p
  key="emscripten$(dpkg-query -W -f='${Version}' emscripten | sed 's/[~+].*//')-r$COOKIE_WEB_RECIPE"
  for p in "${COOKIE_WEB_SOURCES[@]}"; do
    v=$(cookie_web_source_version "$p")
    [ -n "$v" ] || { echo "No Debian source package $p in the index of $(cookie_web_mirror)" >&2; return 1; }
    key="$key-${p#lib}-$(echo "$v" | sed 's/+dfsg//; s/[~+:]/_/g')"
  done
  echo "web-$key"
}

# Fetches and unpacks (with Debian's patches) one source package into the current folder.
cookie_web_fetch_source() {
  local pkg=$1 version=$2
  cookie_web_apt source -qq --download-only "$pkg=$version" >/dev/null
  local dsc
  dsc=$(ls "${pkg}_"*.dsc | head -1)
  dpkg-source --no-check -x "$dsc" "$pkg" >/dev/null
}

# Points pkg-config at the wasm libraries of a prefix and emscripten's own, and nowhere else.
cookie_web_pkg_config() {
  export PKG_CONFIG_LIBDIR="$1/lib/pkgconfig:$(em-config CACHE)/sysroot/lib/pkgconfig"
  export PKG_CONFIG_PATH="" EM_PKG_CONFIG_PATH="$1/lib/pkgconfig"
}

# Builds one CMake project for wasm into the prefix.
cookie_web_cmake() {
  local src=$1 build=$2 prefix=$3; shift 3
  cookie_web_pkg_config "$prefix"
  emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$build.log" 2>&1 &&
    cmake --build "$build" -j "$(cookie_web_jobs)" >>"$build.log" 2>&1 &&
    cmake --install "$build" >>"$build.log" 2>&1 ||
    { tail -40 "$build.log" >&2; echo "Building $(basename "$src") for the browser failed; log: $build.log" >&2; return 1; }
}

# A pkg-config file for a library whose CMake build installs none when static.
cookie_web_pc() {
  local prefix=$1 name=$2 version=$3 lib=$4 requires=$5
  cat >"$prefix/lib/pkgconfig/$name.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $name
Description: $name for WebAssembly, built from Debian's source package
Version: $version
Requires: $requires
Libs: -L\${libdir} -l$lib
Cflags: -I\${includedir}/SDL2
EOF
}

# Builds the libraries into a fresh folder, then moves it into place in one rename, so an
# interrupted build never leaves a cache that looks complete.
cookie_web_build_libraries() {
  local final=$1 work
  work=$(mktemp -d "$COOKIE_WEB_CACHE/building.XXXXXX")
  local prefix="$final/prefix"  # the paths inside the prefix's files are those of the final folder
  local src="$work/src" b="$work/build"
  mkdir -p "$src" "$b"
  echo "Building the browser's libraries from Debian sources into $final (once)"
  local p
  declare -A ver
  for p in "${COOKIE_WEB_SOURCES[@]}"; do
    ver[$p]=$(cookie_web_source_version "$p")
    (cd "$src" && cookie_web_fetch_source "$p" "${ver[$p]}")
  done
  # The libraries install into the final path (their config files name it) through a staging
  # prefix that is renamed into place at the end.
  mkdir -p "$work/prefix"
  ln -sfn "$work/prefix" "$final.staging"
  prefix="$final.staging"
  # No threads: they would need SharedArrayBuffer, which plain static hosting does not give.
  cookie_web_cmake "$src/libsdl2" "$b/sdl2" "$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  cookie_web_cmake "$src/freetype" "$b/freetype" "$prefix" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  # Pictures are SVG (nanosvg, built in); PNG comes from the bundled stb_image.
  cookie_web_cmake "$src/libsdl2-image" "$b/image" "$prefix" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  cookie_web_cmake "$src/libsdl2-ttf" "$b/ttf" "$prefix" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
  # Sounds are WAV; the music is Ogg Vorbis through the bundled stb_vorbis.
  cookie_web_cmake "$src/libsdl2-mixer" "$b/mixer" "$prefix" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
  # The header-only libraries, copied from Debian's packages so that no host folder such as
  # /usr/include reaches the wasm compiler; their CMake files find the headers relative to themselves.
  mkdir -p "$work/prefix/include" "$work/prefix/share/cmake"
  cp -r /usr/include/nlohmann /usr/include/CLI /usr/include/tweeny "$work/prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$work/prefix/share/cmake/"
  rm -f "$final.staging"
  mkdir -p "$final"
  mv "$work/prefix" "$final/prefix"
  # Point the pkg-config files at the final folder.
  cookie_web_pc "$final/prefix" SDL2_image "${ver[libsdl2-image]%%+*}" SDL2_image sdl2
  cookie_web_pc "$final/prefix" SDL2_ttf "${ver[libsdl2-ttf]%%+*}" SDL2_ttf "sdl2 freetype2"
  cookie_web_pc "$final/prefix" SDL2_mixer "${ver[libsdl2-mixer]%%+*}" SDL2_mixer sdl2
  sed -i "s|$final.staging|$final/prefix|g" "$final/prefix/lib/pkgconfig/"*.pc
  grep -rlF "$final.staging" "$final/prefix/lib/cmake" | xargs -r sed -i "s|$final.staging|$final/prefix|g" || true
  printf '%s\n' "${COOKIE_WEB_SOURCES[@]}" >"$final/sources.txt"
  touch "$final/complete"
  rm -rf "$work"
}

# Makes sure the cached libraries exist and sets COOKIE_WEB_PREFIX to them.
cookie_web_libraries() {
  mkdir -p "$COOKIE_WEB_CACHE"
  cookie_web_source_index
  local key final
  key=$(cookie_web_cache_key)
  final="$COOKIE_WEB_CACHE/$key"
  (
    # One build at a time on this machine (CI and a developer may start together).
    flock 9
    if [ ! -f "$final/complete" ]; then
      rm -rf "$final"
      cookie_web_build_libraries "$final"
    fi
  ) 9>"$COOKIE_WEB_CACHE/.lock"
  COOKIE_WEB_PREFIX="$final/prefix"
  export COOKIE_WEB_PREFIX
}
