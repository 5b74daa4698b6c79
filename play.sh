#!/usr/bin/env bash
# Builds the game if needed and plays it. Arguments go to the game (see ./play.sh --help).
# Only the game is built here (no tests or benchmarks); ./test.sh builds everything.
set -euo pipefail
COOKIE_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$COOKIE_ROOT/tools/deps.sh"
cookie_install_deps play
# Progress goes to stderr, so what the game itself prints (--help, a screenshot's path) stays
# alone on stdout.
COOKIE_BUILD_TARGET=cookie-cascade cookie_build "$COOKIE_ROOT/build" \
  -DCOOKIE_BUILD_TESTS=OFF -DCOOKIE_BUILD_BENCH=OFF -DCOOKIE_BUILD_WINDOW=ON >&2
exec "$COOKIE_ROOT/build/app/cookie-cascade" "$@"
