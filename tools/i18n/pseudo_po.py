#!/usr/bin/env python3
"""A pseudo-language for testing, never shipped: every text of the template bracketed, its letters
accented and 40 % longer, placeholders kept ("Level {level}" -> "[Lévél {level} Lévé]"), so a
screen run in it shows at once a text that is not marked for translation (no brackets), a text
that does not fit its rectangle once a language is longer, and a letter the font lacks.

  pseudo_po.py TEMPLATE OUT.po
"""
import math
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from po_file import entries, quote  # noqa: E402

LANGUAGE = 'qps'  # ISO 639's private-use range (qaa-qtz): no player's language
LONGER = 0.4
ACCENTED = dict(zip('aceinosuyzACEINOSUYZ', 'áçéíñöšüýžÅÇÉÎÑØŠÜÝŽ'))
# A placeholder, a doubled brace, or a line break: kept as they stand.
KEPT = re.compile(r'\{\{|\}\}|\{[^{}]*\}|\n')


def pseudo(text):
    if not text:
        return text
    pieces, letters, at = [], [], 0
    for m in KEPT.finditer(text):
        plain = ''.join(ACCENTED.get(c, c) for c in text[at:m.start()])
        pieces += [plain, m.group(0)]
        letters.append(plain)
        at = m.end()
    tail = ''.join(ACCENTED.get(c, c) for c in text[at:])
    pieces.append(tail)
    letters.append(tail)
    # The padding repeats the text's own letters, so it is as wide as more of the same text.
    fill = ''.join(letters).replace('\n', ' ').strip() or 'ŵ'
    pad = max(1, math.ceil(len(text) * LONGER) - 2)
    padding = (fill * (pad // len(fill) + 1))[:pad]
    return '[' + ''.join(pieces) + ' ' + padding.strip() + ']'


def main():
    template, out = Path(sys.argv[1]), Path(sys.argv[2])
    lines = ['msgid ""', 'msgstr ""', quote('Project-Id-Version: cookie-cascade\n'),
             quote('PO-Revision-Date: 2027-01-01 00:00+0000\n'), quote('Last-Translator: tools/i18n/pseudo_po.py\n'),
             quote('Language-Team: none\n'), quote(f'Language: {LANGUAGE}\n'), quote('MIME-Version: 1.0\n'),
             quote('Content-Type: text/plain; charset=UTF-8\n'), quote('Content-Transfer-Encoding: 8bit\n'),
             quote('Plural-Forms: nplurals=2; plural=(n != 1);\n'), '']
    for e in entries(template):
        if e['msgid'] == '':
            continue
        if 'msgctxt' in e:
            lines.append(f'msgctxt {quote(e["msgctxt"])}')
        lines.append(f'msgid {quote(e["msgid"])}')
        if 'msgid_plural' in e:
            lines += [f'msgid_plural {quote(e["msgid_plural"])}', f'msgstr[0] {quote(pseudo(e["msgid"]))}',
                      f'msgstr[1] {quote(pseudo(e["msgid_plural"]))}']
        else:
            lines.append(f'msgstr {quote(pseudo(e["msgid"]))}')
        lines.append('')
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text('\n'.join(lines), encoding='utf-8')


if __name__ == '__main__':
    main()
