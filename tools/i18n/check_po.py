#!/usr/bin/env python3
"""Checks translations before they are compiled: msgfmt --check is clean, every entry is translated
and none is fuzzy, and every translation names the placeholders of its English text ("{level}")
with its braces matched, so no player sees a text half English or a "{level}" left standing.

  check_po.py LANG.po...   (exit 1, naming each fault, when one fails)
"""
import re
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from po_file import entries  # noqa: E402

PLACEHOLDER = re.compile(r'\{\{|\}\}|\{([^{}]*)\}|[{}]')


def placeholders(text):
    """The names of a text's placeholders, or None when a brace is unmatched (as the game reads it)."""
    names = set()
    for m in PLACEHOLDER.finditer(text):
        token = m.group(0)
        if token in ('{{', '}}'):
            continue
        if m.group(1) is None or not m.group(1):
            return None
        names.add(m.group(1))
    return names


def check(path):
    faults = []
    run = subprocess.run(['msgfmt', '--check', '--statistics', '-o', '/dev/null', str(path)],
                         capture_output=True, text=True)
    if run.returncode != 0:
        faults.append('msgfmt --check: ' + run.stderr.strip())
    for e in entries(path):
        if e['msgid'] == '':
            continue
        name = repr(e['msgid']) + (f" (context {e['msgctxt']!r})" if 'msgctxt' in e else '')
        forms = [v for k, v in sorted(e.items()) if k.startswith('msgstr')]
        if e.get('fuzzy'):
            faults.append(f'{name}: marked fuzzy (check it, then take the mark away)')
        if not forms or any(not f for f in forms):
            faults.append(f'{name}: not translated')
            continue
        english = placeholders(e['msgid'])
        if 'msgid_plural' in e:
            plural = placeholders(e['msgid_plural'])
            english = None if english is None or plural is None else english | plural
        for form in forms:
            theirs = placeholders(form)
            if theirs is None:
                faults.append(f'{name}: a brace without its pair in {form!r} (write {{{{ or }}}} for one)')
            elif english is not None and 'msgid_plural' not in e and theirs != english:
                faults.append(f'{name}: {form!r} names {sorted(theirs)}, the English text {sorted(english)}')
            elif english is not None and not theirs <= english:
                faults.append(f'{name}: {form!r} names {sorted(theirs - english)}, which the English text has not')
    return faults


def main():
    failed = False
    for arg in sys.argv[1:]:
        for fault in check(Path(arg)):
            print(f'{arg}: {fault}', file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
