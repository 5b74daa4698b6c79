#!/usr/bin/env python3
"""Writes the shipped levels and the pictures of their shared tileset in one go.

The levels are drawn in tools/levels/make_levels.py (on the file form of tools/levels/levellib.py);
the tileset's PNGs come from the game's own art through tools/levels/tileset.py. This is the one
command to run after changing either:

    python3 tools/content/levels.py           # write content/Levels/<n>.json and tileset/*.png
    python3 tools/content/levels.py --check   # fail when a level file or a tile picture is out of date
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "levels"))
import make_levels  # noqa: E402
import tileset  # noqa: E402


def main():
    # Both read --check from the command line themselves.
    levels = make_levels.main()
    pictures = tileset.main()
    return 1 if levels or pictures else 0


if __name__ == "__main__":
    sys.exit(main())
