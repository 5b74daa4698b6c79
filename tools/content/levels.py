#!/usr/bin/env python3
"""The level files' own check, and the pictures and project the Tiled map editor shows them with.

The levels are content/Levels/<n>.json, edited in Tiled (with cookie-cascade.tiled-project open,
so goals and colours are picked from lists); tools/levels/make_levels.py only starts new ones.

    python3 tools/content/levels.py           # write the tileset pictures and the Tiled project
    python3 tools/content/levels.py --check   # check every level file, the project and the pictures
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "levels"))
import check_files  # noqa: E402
import tileset  # noqa: E402


def main():
    check = "--check" in sys.argv[1:]
    if not check:
        check_files.main(["--write-project"])
    levels = check_files.main([]) if check else 0
    pictures = tileset.main()  # reads --check from the command line itself
    return 1 if levels or pictures else 0


if __name__ == "__main__":
    sys.exit(main())
