#!/usr/bin/env python3
"""Makes the browser build's site from what the linker wrote: every file a browser loads, ready for
any static host.

  make_site.py --linked DIR --out DIR [--source DIR] [--content DIR] [--screenshots DIR]

- The game's script, wasm and packed data, and the title picture the page shows while they load,
  are named after their contents (index.<hash>.wasm, ...): a host may let browsers keep them for
  ever, and a new release never mixes with an old one.
- The page, the manifest, the icons, the content pages and the service worker keep their names; the
  service worker's cache is named after all of the files' contents, so a rebuild that changes
  nothing changes no name.
- Beside each file that compresses, a .br and a .gz for hosts that send them (tools/web/serve.sh).
"""
import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BACKGROUND = '#5a3220'  # the icon's ground: the cookie's darkest brown
COMPRESSED = ('.br', '.gz')
# What the linker's page asks for; the page loads the game itself, under its versioned name.
LINKED_SCRIPT = '<script async type="text/javascript" src="index.js"></script>'


def digest(data, n=10):
    return hashlib.sha256(data).hexdigest()[:n]


def versioned(name, data):
    stem, dot, suffix = name.partition('.')
    return f'{stem}.{digest(data)}.{suffix}'


def run(args, stdin=None):
    result = subprocess.run(args, input=stdin, capture_output=True)
    if result.returncode != 0:
        sys.exit(f'{args[0]} failed: {result.stderr.decode(errors="replace")}')
    return result.stdout


def png_size(data):
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit('not a PNG')
    return struct.unpack('>II', data[16:24])


def svg_parts(svg):
    """An SVG file's viewBox and what its root element holds, to nest it in another picture."""
    text = re.sub(r'<\?xml[^>]*\?>', '', svg.read_text(encoding='utf-8'))
    root = re.search(r'<svg\b[^>]*>', text)
    return re.search(r'viewBox="([^"]+)"', root.group(0)).group(1), text[root.end():text.rindex('</svg>')]


def title_picture(content):
    """The title screen's background and logo where the game draws them in its 720 x 1280 area
    (the background 810 x 1440 about the centre, the logo 640 x 400 about 300 above it), as one
    WebP for the page to show while the game loads: a picture the browser only decodes, where the
    two SVGs cost it a third of a second of drawing on a slow phone just as the game starts."""
    bg_box, bg = svg_parts(content / 'UI' / 'splash_bg.svg')
    logo_box, logo = svg_parts(content / 'UI' / 'title_logo.svg')
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="720" height="1280" '
           f'viewBox="0 0 720 1280"><svg x="-45" y="-80" width="810" height="1440" viewBox="{bg_box}" '
           f'preserveAspectRatio="none">{bg}</svg><svg x="40" y="140" width="640" height="400" viewBox="{logo_box}">'
           f'{logo}</svg></svg>')
    png = run(['rsvg-convert', '-w', '540', '-h', '960'], svg.encode())
    return run(['cwebp', '-quiet', '-q', '70', '-o', '-', '--', '-'], png)


def icon(svg, size, scale=1.0):
    """The cookie on the brown ground, `scale` of the icon's width (a maskable icon keeps it inside
    the middle circle that every mask shape leaves)."""
    box, inner = svg_parts(svg)
    side = size * scale
    at = (size - side) / 2
    wrapped = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
               f'width="{size}" height="{size}" viewBox="0 0 {size} {size}">'
               f'<rect width="{size}" height="{size}" fill="{BACKGROUND}"/>'
               f'<svg x="{at}" y="{at}" width="{side}" height="{side}" viewBox="{box}">{inner}</svg></svg>')
    return run(['rsvg-convert', '-w', str(size), '-h', str(size)], wrapped.encode())


def brotli(data):
    return run(['brotli', '-q', '11', '-c', '-'], data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--linked', type=Path, required=True, help="the linker's index.html, .js, .wasm, .data")
    parser.add_argument('--out', type=Path, required=True)
    parser.add_argument('--source', type=Path, default=ROOT / 'app' / 'web')
    parser.add_argument('--content', type=Path, default=ROOT / 'content')
    parser.add_argument('--screenshots', type=Path, default=ROOT / 'docs' / 'screenshots')
    parser.add_argument('--uncompressed', action='store_true', help='no .br and .gz files (a quick site for tests)')
    args = parser.parse_args()
    for tool in ('rsvg-convert', 'cwebp', 'brotli'):
        if not shutil.which(tool):
            sys.exit(f'{tool} is missing (tools/web/build.sh installs it)')

    site = {}  # name in the site -> bytes
    data = (args.linked / 'index.data').read_bytes()
    script = (args.linked / 'index.js').read_text(encoding='utf-8')
    # The packager names each link's data with a random id; one made from the data keeps a relink
    # that changes nothing from changing the script.
    h = hashlib.sha256(data).hexdigest()
    script, n = re.subn(r'"package_uuid":"[^"]*"',
                        f'"package_uuid":"{h[:8]}-{h[8:12]}-{h[12:16]}-{h[16:20]}-{h[20:32]}"', script)
    if n != 1:
        sys.exit("index.js: no package id where the packager writes it")
    names = {}
    for name, body in (('index.js', script.encode()), ('index.wasm', (args.linked / 'index.wasm').read_bytes()),
                       ('index.data', data), ('title.webp', title_picture(args.content))):
        names[name] = versioned(name, body)
        site[names[name]] = body

    page = (args.linked / 'index.html').read_text(encoding='utf-8')
    if LINKED_SCRIPT not in page:
        sys.exit(f'index.html: no {LINKED_SCRIPT}')
    page = page.replace(LINKED_SCRIPT, '')
    page = page.replace('@COOKIE_FILES@', json.dumps({k: v for k, v in names.items() if k.startswith('index.')}))
    page = page.replace('@COOKIE_TITLE@', names['title.webp'])
    if '@COOKIE_' in page:
        sys.exit('index.html: a placeholder is left: ' + re.search(r'@COOKIE_\w+@', page).group(0))
    site['index.html'] = page.encode()

    # The manifest's icons and screenshots, made here; the screenshots' sizes are read from them.
    manifest = json.loads((args.source / 'manifest.webmanifest').read_text(encoding='utf-8'))
    cookie = args.content / 'Prefabs' / 'Cookies' / 'red.svg'
    for entry in manifest['icons']:
        size = int(entry['sizes'].split('x')[0])
        site[entry['src']] = icon(cookie, size, 0.6 if entry.get('purpose') == 'maskable' else 1.0)
    shots = {'screenshot-map.png': 'web_map.png', 'screenshot-level.png': 'web_level.png'}
    for entry in manifest['screenshots']:
        site[entry['src']] = (args.screenshots / shots[entry['src']]).read_bytes()
        entry['sizes'] = '%dx%d' % png_size(site[entry['src']])
    site['manifest.webmanifest'] = (json.dumps(manifest, indent=2, ensure_ascii=False) + '\n').encode()
    # The content pages the game opens in a tab of their own, under their path in the content folder.
    pages = ['content/Privacy/privacy_policy.html', 'content/Privacy/third_party.html']
    for p in pages:
        site[p] = (args.content / p.removeprefix('content/')).read_bytes()

    # What the service worker keeps for offline play (not the pictures only an install screen shows).
    fixed = ['./', 'index.html', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'] + pages
    kept = sorted(names.values())
    version = hashlib.sha256(''.join(f'{f}:{digest(site["index.html" if f == "./" else f], 64)}\n'
                                     for f in sorted(fixed) + kept).encode()).hexdigest()[:16]
    worker = (args.source / 'service_worker.js').read_text(encoding='utf-8')
    worker = (worker.replace('@COOKIE_VERSION@', version)
              .replace('@COOKIE_VERSIONED_FILES@', json.dumps(['./' + f for f in kept]))
              .replace('@COOKIE_FIXED_FILES@', json.dumps([f if f == './' else './' + f for f in fixed])))
    site['service_worker.js'] = worker.encode()

    for name in [] if args.uncompressed else list(site):
        if name.endswith(('.png', '.webp')):
            continue  # (already compressed)
        for suffix, pack in (('.gz', lambda b: gzip.compress(b, 9, mtime=0)), ('.br', brotli)):
            packed = pack(site[name])
            if len(packed) < len(site[name]):
                site[name + suffix] = packed

    out = args.out
    out.mkdir(parents=True, exist_ok=True)
    for name, body in site.items():
        path = out / name
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_bytes() != body:
            tmp = path.with_name(path.name + '.tmp')
            tmp.write_bytes(body)
            os.replace(tmp, path)
    # An older build's files go.
    for path in sorted(out.rglob('*'), reverse=True):
        rel = path.relative_to(out).as_posix()
        if path.is_file() and rel not in site:
            path.unlink()
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()
    print(f'site {out}: release {version}')


if __name__ == '__main__':
    main()
