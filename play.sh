#!/usr/bin/env bash
# Builds the game if needed and plays it. Arguments go to the game (see ./play.sh --help).
set -euo pipefail
COOKIE_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$COOKIE_ROOT/tools/deps.sh"
cookie_install_deps
cookie_build "$COOKIE_ROOT/build" >/dev/null
exec "$COOKIE_ROOT/build/app/cookie-cascade" "$@"
