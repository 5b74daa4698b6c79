#!/usr/bin/env python3
"""tools/i18n/pseudo_po.py: every text of a template bracketed and at least 40 % longer, with its
placeholders, doubled braces, line breaks, contexts and plural forms kept, and the result a
catalogue the translation check and msgfmt --check accept."""
import subprocess
import sys
import tempfile
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / 'tools' / 'i18n'
sys.path.insert(0, str(TOOLS))
from po_file import entries  # noqa: E402

TEMPLATE = r'''msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgid "Play"
msgstr ""

msgctxt "noun"
msgid "Play"
msgstr ""

msgid "{done} of {total} goals"
msgstr ""

msgid "Use {{braces}} and\n{count}"
msgstr ""

msgid "{count} move left"
msgid_plural "{count} moves left"
msgstr[0] ""
msgstr[1] ""
'''

failed = []
with tempfile.TemporaryDirectory() as tmp:
    pot, po = Path(tmp) / 't.pot', Path(tmp) / 'qps.po'
    pot.write_text(TEMPLATE, encoding='utf-8')
    subprocess.run([sys.executable, str(TOOLS / 'pseudo_po.py'), str(pot), str(po)], check=True)
    made = {(e.get('msgctxt'), e['msgid']): e for e in entries(po) if e['msgid']}
    if len(made) != 5:
        failed.append(f'{len(made)} entries, not 5')
    for (context, text), e in made.items():
        forms = [(e['msgid'], e.get('msgstr'))] if 'msgid_plural' not in e else \
            [(e['msgid'], e.get('msgstr[0]')), (e['msgid_plural'], e.get('msgstr[1]'))]
        for english, form in forms:
            if not form or not form.startswith('[') or not form.endswith(']'):
                failed.append(f'{english!r} -> {form!r}: not bracketed')
            elif len(form) < 1.4 * len(english):
                failed.append(f'{english!r} -> {form!r}: not 40 % longer')
            elif form == english or not any(ord(c) > 0x7f for c in form):
                failed.append(f'{english!r} -> {form!r}: no accented letter')
    for fragment in ('{{', '}}', '\n{count}', '{done}', '{total}'):
        if not any(fragment in (e.get('msgstr') or '') for e in made.values()):
            failed.append(f'{fragment!r} lost')
    for tool in ([sys.executable, str(TOOLS / 'check_po.py'), str(po)],
                 ['msgfmt', '--check', '-o', str(Path(tmp) / 'qps.mo'), str(po)]):
        run = subprocess.run(tool, capture_output=True, text=True)
        if run.returncode != 0:
            failed.append(f'{Path(tool[1]).name if tool[0] == sys.executable else "msgfmt"}: {run.stderr}')
for f in failed:
    print('FAIL', f)
print('pseudo language: ' + ('failed' if failed else 'ok'))
sys.exit(1 if failed else 0)
