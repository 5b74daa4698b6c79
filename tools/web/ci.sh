#!/usr/bin/env bash
# CI's browser leg: builds the game for the browser (the libraries come from the cache of
# tools/web/build.sh, so only the first run on a machine builds them) and plays it in Debian's
# headless Chromium with tools/web/browser_test.cjs. Skips, saying why, only where it cannot run
# at all: the Debian packages are missing and cannot be installed (not root).
set -euo pipefail
COOKIE_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$COOKIE_ROOT/tools/web/web_deps.sh"

node_packages=()
command -v node >/dev/null && command -v npm >/dev/null || node_packages=(nodejs npm)
if ! cookie_web_install_toolchain || ! cookie_install_packages "${COOKIE_WEB_TEST_PACKAGES[@]}" "${node_packages[@]}"; then
  echo "SKIPPED the browser test: the packages above are missing and only root can install them" >&2
  exit 0
fi

# puppeteer-core at the version of the lock file, installed once per lock file into the cache.
lock_hash=$(sha256sum "$COOKIE_ROOT/tools/web/package-lock.json" | cut -c1-16)
node_dir="$COOKIE_WEB_CACHE/node-$lock_hash"
if [ ! -f "$node_dir/complete" ]; then
  rm -rf "$node_dir"
  mkdir -p "$node_dir"
  cp "$COOKIE_ROOT/tools/web/package.json" "$COOKIE_ROOT/tools/web/package-lock.json" "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  touch "$node_dir/complete"
fi

"$COOKIE_ROOT/tools/web/build.sh"
echo "Playing the browser build in headless Chromium"
NODE_PATH="$node_dir/node_modules" node "$COOKIE_ROOT/tools/web/browser_test.cjs" \
  --report "$COOKIE_ROOT/build-web/browser_report.json" "$@"
