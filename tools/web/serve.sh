#!/usr/bin/env bash
# Serves the browser build (build-web/web/) at http://localhost:PORT/ (default 8080), with the
# MIME type browsers need for .wasm and the manifest. Listens on this machine only unless
# COOKIE_WEB_BIND is set (COOKIE_WEB_BIND=0.0.0.0 to play from a phone on the same network; a
# service worker, and so the offline copy, needs localhost or https).
#   tools/web/serve.sh [PORT] [FOLDER]
set -euo pipefail
COOKIE_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
port=${1:-8080}
site=${2:-$COOKIE_ROOT/build-web/web}
if [ ! -f "$site/index.html" ]; then
  echo "No browser build in $site; make it with tools/web/build.sh" >&2
  exit 1
fi
echo "Cookie Cascade at http://localhost:$port/ (Ctrl-C stops)"
exec python3 - "$port" "$site" "${COOKIE_WEB_BIND:-127.0.0.1}" <<'PY'
import functools, http.server, sys

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                      '.js': 'text/javascript', '.data': 'application/octet-stream'}

    def end_headers(self):
        # Always ask again: the service worker keeps the offline copy, not the HTTP cache.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, *args):
        pass

port, site, bind = int(sys.argv[1]), sys.argv[2], sys.argv[3]
http.server.ThreadingHTTPServer((bind, port), functools.partial(Handler, directory=site)).serve_forever()
PY
