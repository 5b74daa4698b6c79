#!/usr/bin/env bash
# The Debian packages the game needs to build, test and play, and a helper that installs the
# missing ones (through apt-get, only when running as root). Sourced by play.sh, test.sh, .ci/run.
COOKIE_PACKAGES=(
  g++ cmake make pkg-config
  nlohmann-json3-dev libcli11-dev libtweeny-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  libgtest-dev libbenchmark-dev
)

cookie_install_deps() {
  local missing=()
  for p in "${COOKIE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null
}

# Configures and builds into a folder; extra arguments go to cmake.
cookie_build() {
  local dir=$1; shift
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake -S "$COOKIE_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null &&
    cmake --build "$dir" -j "$jobs"
}
