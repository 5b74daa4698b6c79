#!/usr/bin/env python3
"""Seeds of the catalogue fuzz target: each .po file compiled by msgfmt behind a 0 byte, and each
line of each .txt file (catalogue headers, placeholders) behind a 1 byte.

  make_translation_seeds.py MSGFMT OUT FILE...
"""
import subprocess
import sys
import tempfile
from pathlib import Path

msgfmt, out, files = sys.argv[1], Path(sys.argv[2]), [Path(f) for f in sys.argv[3:]]
out.mkdir(parents=True, exist_ok=True)
with tempfile.TemporaryDirectory() as tmp:
    for f in files:
        if f.suffix == '.po':
            mo = Path(tmp) / 'seed.mo'
            subprocess.run([msgfmt, '-o', str(mo), str(f)], check=True)
            (out / f'{f.parent.name}_{f.stem}.mo').write_bytes(b'\0' + mo.read_bytes())
        else:
            for k, line in enumerate(f.read_text(encoding='utf-8').splitlines()):
                (out / f'{f.stem}_{k}').write_bytes(b'\1' + line.encode('utf-8'))
