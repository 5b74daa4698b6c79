#!/usr/bin/env python3
"""tools/i18n/check_po.py on small catalogues: a complete one passes, and each fault a translator
can make is named (an entry left out or fuzzy, a placeholder renamed or dropped, a lone brace, a
plural rule msgfmt refuses)."""
import subprocess
import sys
import tempfile
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / 'tools' / 'i18n' / 'check_po.py'

HEADER = r'''msgid ""
msgstr ""
"Project-Id-Version: test\n"
"PO-Revision-Date: 2027-01-01 00:00+0000\n"
"Last-Translator: test\n"
"Language-Team: test\n"
"Language: pl\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

'''
GOOD = r'''msgid "{done} of {total} goals"
msgstr "Cele: {total}, zrobione: {done}"

msgid "{count} move left"
msgid_plural "{count} moves left"
msgstr[0] "Został jeden ruch"
msgstr[1] "Zostały {count} ruchy"
msgstr[2] "Zostało {count} ruchów"

msgid "Use {{braces}}"
msgstr "Użyj {{nawiasów}}"

msgctxt "noun"
msgid "Play"
msgstr "Gra"
'''

CASES = [
    ('complete', HEADER + GOOD, None),
    ('left out', HEADER + GOOD + 'msgid "Quit"\nmsgstr ""\n', "'Quit': not translated"),
    ('plural form left out', HEADER + 'msgid "{n} life"\nmsgid_plural "{n} lives"\nmsgstr[0] "{n} życie"\n'
     'msgstr[1] "{n} życia"\nmsgstr[2] ""\n', 'not translated'),
    ('fuzzy', HEADER + GOOD + '#, fuzzy\nmsgid "Quit"\nmsgstr "Wyjdź"\n', 'marked fuzzy'),
    ('renamed', HEADER + 'msgid "Next life in {time}"\nmsgstr "Następne życie za {czas}"\n', "names ['czas']"),
    ('dropped', HEADER + 'msgid "Level {level}"\nmsgstr "Poziom"\n', 'names []'),
    ('lone brace', HEADER + 'msgid "Level {level}"\nmsgstr "Poziom {level"\n', 'a brace without its pair'),
    ('plural form renamed', HEADER + 'msgid "{n} life"\nmsgid_plural "{n} lives"\nmsgstr[0] "{n} życie"\n'
     'msgstr[1] "{x} życia"\nmsgstr[2] "{n} żyć"\n', "names ['x']"),
    ('bad rule', HEADER.replace('plural=(n==1', 'plural=(n==1 ?') + GOOD, 'msgfmt --check'),
]

failed = 0
with tempfile.TemporaryDirectory() as tmp:
    for name, text, fault in CASES:
        po = Path(tmp) / 'case.po'
        po.write_text(text, encoding='utf-8')
        run = subprocess.run([sys.executable, str(CHECK), str(po)], capture_output=True, text=True)
        ok = run.returncode == 0 if fault is None else run.returncode == 1 and fault in run.stderr
        if not ok:
            failed += 1
            print(f'FAIL {name}: exit {run.returncode}, expected {fault or "a pass"}\n{run.stderr}')
        else:
            print(f'ok   {name}')
sys.exit(1 if failed else 0)
