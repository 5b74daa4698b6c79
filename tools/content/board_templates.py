#!/usr/bin/env python3
"""Writes the template descriptions of the board's objects next to their pictures.

Every piece, tile, border, ice, cage and box template of the resource catalogue gets a
content/<path>.json naming its picture (the SVG at the same path) and its sorting layer. Pieces
show only inside the board's masks and carry a 0.96 x 0.96 box collider, so a press finds them.

    python3 tools/content/board_templates.py          # write the files
    python3 tools/content/board_templates.py --check  # fail when a file is missing or out of date
"""
import json
import pathlib
import sys

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
COLORS = ["blue", "green", "orange", "purple", "red", "yellow"]


def piece(path):
    return path, {"sprite": path, "layer": "Item", "masked": True, "collider": {"box": [0.96, 0.96]}}


def picture(path, layer, order=None):
    d = {"sprite": path, "layer": layer}
    if order is not None:
        d["order"] = order
    return path, d


def templates():
    out = []
    for c in COLORS:
        for suffix in ["", "_column_breaker", "_row_breaker", "_bomb_breaker", "_x_breaker"]:
            out.append(piece(f"Prefabs/Cookies/{c}{suffix}"))
    out.append(piece("Prefabs/Cookies/rainbow"))
    out.append(piece("Prefabs/Items/marshmallow"))
    for n in range(1, 7):
        out.append(piece(f"Prefabs/Items/gingerbread_{n}"))
        out.append(piece(f"Prefabs/Items/chocolate_{n}"))
        out.append(piece(f"Prefabs/Items/rock_candy_{n}"))
    for k in range(1, 21):
        out.append(piece(f"Prefabs/Items/collectible_{k}"))
    # Pictures of goal kinds: the goal panel and the flying icons copy their sprite.
    for name in ["gingerbread_generic", "rock_candy_generic", "column_row_breaker", "generic_bomb_breaker",
                 "generic_x_breaker"]:
        out.append(picture(f"Prefabs/Items/{name}", "Item"))
    out.append(picture("Prefabs/Items/collectible_box", "Item", -1))
    for n in range(1, 4):
        out.append(picture(f"Prefabs/Items/ice_{n}", "Ice"))
    out.append(picture("Prefabs/Items/cage_1", "Cage"))
    for name in ["LightTile", "DarkTile", "NoneTile"]:
        out.append(picture(f"Prefabs/PlayScene/TileLayer/{name}", "Tile"))
    for side in ["Top", "Bottom", "Left", "Right"]:
        for svg in sorted((CONTENT / "Prefabs/PlayScene/TileLayer" / side).glob("*.svg")):
            out.append(picture(f"Prefabs/PlayScene/TileLayer/{side}/{svg.stem}", "Border"))
    return out


def main():
    check = "--check" in sys.argv[1:]
    problems = 0
    for path, desc in templates():
        if not (CONTENT / (path + ".svg")).exists():
            print(f"no picture for {path}", file=sys.stderr)
            problems += 1
        text = json.dumps(desc) + "\n"
        target = CONTENT / (path + ".json")
        if check:
            if not target.exists() or target.read_text() != text:
                print(f"out of date: {target.relative_to(CONTENT.parent)}", file=sys.stderr)
                problems += 1
        else:
            target.write_text(text)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
