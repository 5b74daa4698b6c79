#!/usr/bin/env bash
# Serves the browser build (build-web/web/) at http://localhost:PORT/ (default 8080) as a static
# host should (the README's "Putting the browser build on a host"): the MIME types browsers need
# (application/wasm), each file's .br or .gz beside it where the browser takes that encoding, and
# cache headers by kind: the page, the service worker and the other fixed names asked again each
# time, the files named after their contents kept for a year.
# Listens on this machine only unless COOKIE_WEB_BIND is set (COOKIE_WEB_BIND=0.0.0.0 to play from
# a phone on the same network; a service worker, and so the offline copy, and the Web Lock that
# keeps two tabs from overwriting each other's progress, need localhost or https).
# For tests:
#   COOKIE_WEB_MAX_AGE=N   every file with "Cache-Control: max-age=N", as a host that lets browsers
#                          keep everything alike does
#   COOKIE_WEB_LOG=FILE    one line per response: "path encoding bytes-sent"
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
exec python3 - "$port" "$site" "${COOKIE_WEB_BIND:-127.0.0.1}" "${COOKIE_WEB_MAX_AGE:-}" "${COOKIE_WEB_LOG:-}" <<'PY'
import email.utils, functools, http.server, os, re, sys, threading

port, site, bind, max_age, log_file = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
log_lock = threading.Lock()
# index.<hash>.wasm, title.<hash>.webp, ...: a name that changes whenever the contents do.
VERSIONED = re.compile(r'\.[0-9a-f]{10}\.[a-z]+$')


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                      '.js': 'text/javascript', '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.webp': 'image/webp',
                      '.html': 'text/html; charset=utf-8'}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split('?')[0].endswith('/'):
                return super().send_head()  # (the redirect to the folder's address)
            path = os.path.join(path, 'index.html')
        if not os.path.isfile(path):
            self.send_error(404)
            return None
        accepted = self.headers.get('Accept-Encoding', '')
        encoding, body_path = None, path
        for name, suffix in (('br', '.br'), ('gzip', '.gz')):
            if re.search(r'\b%s\b' % name, accepted) and os.path.isfile(path + suffix):
                encoding, body_path = name, path + suffix
                break
        stat = os.stat(body_path)
        since = self.headers.get('If-Modified-Since')
        if since:
            try:
                if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.cache_headers(path)
                    self.send_header('Vary', 'Accept-Encoding')
                    self.end_headers()
                    self.sent = (None, 0)
                    return None
            except (TypeError, ValueError, OverflowError):
                pass
        f = open(body_path, 'rb')
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Content-Length', str(stat.st_size))
        self.send_header('Last-Modified', self.date_time_string(int(stat.st_mtime)))
        self.cache_headers(path)
        self.end_headers()
        self.sent = (encoding, stat.st_size)
        return f

    def cache_headers(self, path):
        if max_age:
            self.send_header('Cache-Control', f'max-age={max_age}')
        elif VERSIONED.search(path):
            self.send_header('Cache-Control', 'public, max-age=31536000, immutable')
        else:
            # Asked again every time (an unchanged file costs a 304): the page must name this
            # release's files, and the service worker must be found when it changes.
            self.send_header('Cache-Control', 'no-cache')

    def do_GET(self):
        self.sent = None
        super().do_GET()
        if log_file and self.sent is not None:
            with log_lock, open(log_file, 'a') as log:
                log.write(f'{self.path} {self.sent[0] or "-"} {self.sent[1]}\n')

    def log_message(self, *args):
        pass


http.server.ThreadingHTTPServer((bind, port), functools.partial(Handler, directory=site)).serve_forever()
PY
