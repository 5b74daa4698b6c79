#!/usr/bin/env python3
"""Rewrites level files of the older Tiled form (tiles keyed by id, every property a text) in the
form Tiled 1.8 saves with the project's custom types, as the shipped levels are kept:

    python3 tools/levels/typed_form.py old.json [more.json ...]            # rewrite in place
    python3 tools/levels/typed_form.py old.json -o content/Levels/61.json

A file already in that form is written again unchanged.
"""
import argparse
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from levellib import tiled_dump, typed_form  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("levels", nargs="+")
    ap.add_argument("-o", "--output", help="where to write (one input only; default: over the input)")
    a = ap.parse_args()
    if a.output and len(a.levels) != 1:
        ap.error("-o takes one input")
    for name in a.levels:
        src = pathlib.Path(name)
        pathlib.Path(a.output or src).write_text(tiled_dump(typed_form(json.loads(src.read_text()))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
