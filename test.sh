#!/usr/bin/env bash
# Runs the whole test suite: the normal build (g++), then everything again built by clang 14 under
# AddressSanitizer and UndefinedBehaviorSanitizer, with the fuzz targets, each fuzzing for
# $COOKIE_FUZZ_SECONDS (30 by default) from its seed corpus as part of that suite.
set -euo pipefail
COOKIE_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$COOKIE_ROOT/tools/deps.sh"
cookie_install_deps
cd "$COOKIE_ROOT"

# Everything, also where ./play.sh left a play-only build.
cookie_build build -DCOOKIE_BUILD_TESTS=ON -DCOOKIE_BUILD_BENCH=ON -DCOOKIE_BUILD_WINDOW=ON
(cd build && ctest --output-on-failure -j "$(nproc)")

if [ "${COOKIE_SKIP_SANITIZERS:-0}" != 1 ]; then
  cookie_build build-asan -DCMAKE_CXX_COMPILER=clang++-14 -DCOOKIE_SANITIZE=ON -DCOOKIE_FUZZ=ON \
    -DCOOKIE_FUZZ_SECONDS="${COOKIE_FUZZ_SECONDS:-30}" -DCOOKIE_BUILD_BENCH=OFF -DCOOKIE_BUILD_WINDOW=OFF
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$(nproc)")
fi
