#!/usr/bin/env bash
# Runs the whole test suite: the normal build, then the engine and game tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
COOKIE_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$COOKIE_ROOT/tools/deps.sh"
cookie_install_deps
cd "$COOKIE_ROOT"

# Everything, also where ./play.sh left a play-only build.
cookie_build build -DCOOKIE_BUILD_TESTS=ON -DCOOKIE_BUILD_BENCH=ON -DCOOKIE_BUILD_WINDOW=ON
(cd build && ctest --output-on-failure -j "$(nproc)")

if [ "${COOKIE_SKIP_SANITIZERS:-0}" != 1 ]; then
  cookie_build build-asan -DCOOKIE_SANITIZE=ON -DCOOKIE_BUILD_BENCH=OFF -DCOOKIE_BUILD_WINDOW=OFF
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$(nproc)")
fi
