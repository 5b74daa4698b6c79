#!/usr/bin/env python3
"""The content folder as the browser build packs it, smaller than the desktop's: the sounds as Ogg
Vorbis instead of WAV (a tenth of the bytes; SDL_mixer decodes them with its stb_vorbis), and the
fonts cut down to the characters the game's texts can use. Without what only the level editor uses.

  stage_content.py --content DIR --fonts DIR --out DIR --sources DIR... [--locale DIR --translations DIR]

Writes OUT/content/, OUT/locale/ (the compiled translations of --locale, LANG/LC_MESSAGES/*.mo) and
OUT/fonts/ (with the letters of the translations in --translations, its *.po files), and rewrites a file only when its bytes change, so an unchanged
input leaves the packed data (and so the game's cache version) as it was.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

# What the game never reads.
SKIPPED_FOLDERS = {Path('Levels/tileset')}
SKIPPED_SUFFIXES = {'.md'}
# Files whose text the game may draw (and the translations', once there are any).
TEXT_SUFFIXES = {'.json', '.txt'}
SOURCE_SUFFIXES = {'.cpp', '.h'}
FONTS = ['DejaVuSans.ttf', 'DejaVuSans-Bold.ttf']
# Vorbis quality 1 (about 45 kbit/s at 22 kHz mono): no audible loss on the game's short sounds.
OGG_QUALITY = '1'


def write_if_changed(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.exists() and path.read_bytes() == data:
        return
    tmp = path.with_name(path.name + '.tmp')
    tmp.write_bytes(data)
    os.replace(tmp, path)


def run(args, **kwargs):
    result = subprocess.run(args, capture_output=True, **kwargs)
    if result.returncode != 0:
        sys.exit(f'{args[0]} failed: {result.stderr.decode(errors="replace")}')
    return result


def to_ogg(wav):
    # A fixed stream serial: oggenc picks a random one otherwise, and the bytes would change on
    # every build.
    return run(['oggenc', '-Q', '-q', OGG_QUALITY, '--serial', '1', '-o', '-', str(wav)]).stdout


def stage_content(content, out, copy_only=False):
    wanted = set()
    out.mkdir(parents=True, exist_ok=True)
    for source in sorted(content.rglob('*')) if content else []:
        rel = source.relative_to(content)
        if source.is_dir() or (not copy_only and source.suffix in SKIPPED_SUFFIXES):
            continue
        if not copy_only and any(folder == rel or folder in rel.parents for folder in SKIPPED_FOLDERS):
            continue
        if source.suffix == '.wav' and not copy_only:
            rel = rel.with_suffix('.ogg')
            data = to_ogg(source)
        else:
            data = source.read_bytes()
        wanted.add(rel)
        write_if_changed(out / rel, data)
    # What the content folder no longer has goes from the staged copy too.
    for staged in sorted(out.rglob('*'), reverse=True):
        rel = staged.relative_to(out)
        if staged.is_file() and rel not in wanted:
            staged.unlink()
        elif staged.is_dir() and not any(staged.iterdir()):
            staged.rmdir()


def characters(content, sources, translations=None):
    """Every character the game can draw: printable ASCII (numbers, names, the texts in code),
    and each other character in the content's texts, the game's sources and the translations."""
    chars = {chr(c) for c in range(0x20, 0x7f)}
    files = [p for p in content.rglob('*') if p.suffix in TEXT_SUFFIXES]
    for folder in sources:
        files += [p for p in folder.rglob('*') if p.suffix in SOURCE_SUFFIXES]
    if translations:
        files += list(translations.glob('*.po'))
    for path in sorted(files):
        chars.update(c for c in path.read_text(encoding='utf-8', errors='ignore') if ord(c) > 0x7f)
    return ''.join(sorted(chars))


def stage_fonts(fonts, out, text):
    with tempfile.TemporaryDirectory() as tmp:
        text_file = Path(tmp) / 'text.txt'
        text_file.write_text(text, encoding='utf-8')
        for name in FONTS:
            cut = Path(tmp) / name
            # (the layout features kept, so kerning draws as with the whole font)
            run(['pyftsubset', str(fonts / name), f'--text-file={text_file}', f'--output-file={cut}',
                 '--layout-features=*'])
            write_if_changed(out / name, cut.read_bytes())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--content', type=Path, required=True)
    parser.add_argument('--fonts', type=Path, required=True)
    parser.add_argument('--out', type=Path, required=True)
    parser.add_argument('--sources', type=Path, nargs='*', default=[])
    parser.add_argument('--locale', type=Path)
    parser.add_argument('--translations', type=Path)
    args = parser.parse_args()
    for tool in ('oggenc', 'pyftsubset'):
        if not shutil.which(tool):
            sys.exit(f'{tool} is missing (tools/web/build.sh installs it)')
    stage_content(args.content, args.out / 'content')
    # (the folder is packed even while no language is compiled into it)
    stage_content(args.locale if args.locale and args.locale.is_dir() else None, args.out / 'locale', copy_only=True)
    stage_fonts(args.fonts, args.out / 'fonts', characters(args.content, args.sources, args.translations))


if __name__ == '__main__':
    main()
