#!/usr/bin/env python3
"""The translation template po/cookie-cascade.pot: every text the game's code marks for translation
(found by xgettext), the goal text of every level file (shown in the level popup) and the caption of
every guide (content/Guides/guides.json, shown over the board).

  make_pot.py            writes po/cookie-cascade.pot
  make_pot.py --check    fails, naming the texts, when the template lacks a marked text or holds one
                         the game no longer has (the lines and files the texts come from may move
                         without a new template)

The marks (engine/translation.h): _("text"), C_("context", "text"), P_("one", "many", n) and
N_("text") for a text translated where it is shown.
"""
import argparse
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

from po_file import entries, quote

ROOT = Path(__file__).resolve().parents[2]
TEMPLATE = ROOT / 'po' / 'cookie-cascade.pot'
# The game's code is every .cpp and .h outside these: tests, tools and benchmarks show no player texts.
NOT_GAME = {'tests', 'tools', 'bench', 'content', 'docs', 'dist', 'po', '.git', '.ci'}
KEYWORDS = ['_', 'C_:1c,2', 'P_:1,2', 'N_']


def game_sources():
    found = []
    for path in sorted(ROOT.rglob('*')):
        rel = path.relative_to(ROOT)
        if path.suffix not in ('.cpp', '.h') or not path.is_file():
            continue
        top = rel.parts[0]
        if top in NOT_GAME or top.startswith('build'):
            continue
        found.append(rel.as_posix())
    return found


def project_version():
    text = (ROOT / 'CMakeLists.txt').read_text(encoding='utf-8')
    m = re.search(r'project\(\s*CookieCascade\s+VERSION\s+([0-9.]+)', text)
    return m.group(1) if m else '0'


def content_texts():
    """(file, comment for the translator, text) of each text the content folder shows: every level's
    goal, in level order, then every guide's caption."""
    texts = []
    levels = sorted((ROOT / 'content' / 'Levels').glob('*.json'), key=lambda p: (len(p.stem), p.stem))
    for path in levels:
        for prop in json.loads(path.read_text(encoding='utf-8')).get('properties', []):
            if prop.get('name') == 'target_text' and isinstance(prop.get('value'), str) and prop['value']:
                texts.append((path.relative_to(ROOT).as_posix(),
                              f'The goal of level {path.stem}, shown in the level popup on the map.', prop['value']))
    guides = ROOT / 'content' / 'Guides' / 'guides.json'
    if guides.exists():
        for guide in json.loads(guides.read_text(encoding='utf-8')).get('guides', []):
            if isinstance(guide.get('caption'), str) and guide['caption']:
                texts.append((guides.relative_to(ROOT).as_posix(),
                              f'The caption of the guide "{guide.get("id")}" over the board of level '
                              f'{guide.get("level")}: keep it short, it shares the screen with the board.',
                              guide['caption']))
    return texts


def content_po(texts):
    lines = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', '']
    for file, comment, text in texts:
        lines += [f'#. {comment}', f'#: {file}', f'msgid {quote(text)}', 'msgstr ""', '']
    return '\n'.join(lines)


def make_template(out):
    with tempfile.TemporaryDirectory() as tmp:
        code = Path(tmp) / 'code.pot'
        files = Path(tmp) / 'files.txt'
        files.write_text('\n'.join(game_sources()) + '\n', encoding='utf-8')
        subprocess.run(['xgettext', '--language=C++', '--from-code=UTF-8', '--force-po', '--add-location=file',
                        '--add-comments=TRANSLATORS:', '--package-name=cookie-cascade',
                        f'--package-version={project_version()}', '--copyright-holder=The Cookie Cascade authors',
                        '--msgid-bugs-address=https://www.example.com/cookie-cascade',
                        *[f'--keyword={k}' for k in KEYWORDS], f'--files-from={files}', '-o', str(code)],
                       cwd=ROOT, check=True)
        goals = Path(tmp) / 'content.po'
        goals.write_text(content_po(content_texts()), encoding='utf-8')
        # The code's header first; a content text that is also a text in the code appears once.
        subprocess.run(['msgcat', '--use-first', '--add-location=file', '-o', str(out), str(code), str(goals)],
                       check=True)


def texts_of(po):
    """The (context, text) of every entry of a .po or .pot file but the header."""
    return {(e.get('msgctxt'), e['msgid']) for e in entries(po) if e['msgid'] or 'msgctxt' in e}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--check', action='store_true')
    args = parser.parse_args()
    if not args.check:
        make_template(TEMPLATE)
        print(f'wrote {TEMPLATE.relative_to(ROOT)}')
        return 0
    with tempfile.TemporaryDirectory() as tmp:
        fresh = Path(tmp) / 'fresh.pot'
        make_template(fresh)
        failed = False
        have, want = texts_of(TEMPLATE) if TEMPLATE.exists() else set(), texts_of(fresh)
        for texts, what in ((want - have, 'texts the template lacks'),
                            (have - want, 'texts in the template the game no longer has')):
            if texts:
                failed = True
                print(f'{what}:', file=sys.stderr)
                for context, text in sorted(texts, key=lambda t: (t[0] or '', t[1])):
                    print(f'  {text!r}' + (f' (context {context!r})' if context else ''), file=sys.stderr)
        if failed:
            print('make the template again: tools/i18n/make_pot.py (then msgmerge the languages: see po/README.md)',
                  file=sys.stderr)
            return 1
    print('the template holds every marked text and content text, and no other')
    return 0


if __name__ == '__main__':
    sys.exit(main())
