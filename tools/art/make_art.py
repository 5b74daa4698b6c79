#!/usr/bin/env python3
"""Regenerate every picture and effect file under content/ from the scripts
in this folder. Run from anywhere: python3 tools/art/make_art.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board  # noqa: E402
import cakes  # noqa: E402
import cookies  # noqa: E402
import effects  # noqa: E402
import items  # noqa: E402
import screens  # noqa: E402
import ui  # noqa: E402

MODULES = [cookies, items, board, screens, ui, cakes, effects]


def main():
    total = 0
    for m in MODULES:
        files = m.make_all()
        total += len(files)
        print("%-10s %3d files" % (m.__name__, len(files)))
    print("total      %3d files" % total)


if __name__ == "__main__":
    main()
