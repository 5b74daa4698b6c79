#!/usr/bin/env python3
"""Turns a level saved by the Tiled map editor 1.8 (tiles and properties as arrays) back into the
older form the game ships, and prints its drawings in the characters of make_levels.py, so a change
made in Tiled can be carried into the level's drawing there.

    python3 tools/levels/older_form.py content/Levels/12.json            # rewrite the file in place
    python3 tools/levels/older_form.py content/Levels/12.json -o out.json
"""
import argparse
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from levellib import GID, ITEM_CHARS, NAMES, dump  # noqa: E402

# Tile names for the layer values of the drawings (layer value v is tile id v - 1).
_NAME = {gid: name for name, gid in GID.items()}
_CHAR = {name: ch for ch, name in ITEM_CHARS.items() if name}


def older(desc):
    """The same level in the older form: tiles keyed by id text, properties as a map of texts."""
    out = json.loads(json.dumps(desc))
    ts = out["tilesets"][0]
    if isinstance(ts.get("tiles"), list):
        tiles = {}
        for t in ts["tiles"]:
            entry = {k: v for k, v in t.items() if k != "id"}
            tiles[str(t["id"])] = entry
        ts["tiles"] = dict(sorted(tiles.items(), key=lambda kv: int(kv[0])))
    props = out.get("properties")
    if isinstance(props, list):
        out["properties"] = {p["name"]: "" if p.get("value") is None else str(p["value"]) for p in props}
        out["propertytypes"] = {p["name"]: "string" for p in props}
    return out


def drawings(desc):
    """The board, ice and cage drawings of make_levels.py; pieces it has no character for are listed."""
    w, h = int(desc["width"]), int(desc["height"])
    layers = {l["name"]: l["data"] for l in desc["layers"] if "data" in l}
    names = {int(k): v["image"].rsplit("/", 1)[-1].split(".")[0] for k, v in desc["tilesets"][0]["tiles"].items()}

    def name(v):
        return names.get(v - 1) if v else None

    for k, n in names.items():
        if k < len(NAMES) and NAMES[k] != n:
            print(f"warning: tile id {k} is {n!r} here but {NAMES[k]!r} in the shared tileset", file=sys.stderr)
    board, ice, cages, legend = [], [], [], {}
    for i in range(h):
        b = c = g = ""
        for j in range(w):
            at = i * w + j
            tile = name(layers.get("tile_layer", [0] * (w * h))[at])
            item = name(layers.get("item_layer", [0] * (w * h))[at])
            if tile in (None, "none_tile"):
                b += "#"
            elif tile == "pass_through_tile":
                b += ":"
            elif item is None:
                b += "-"
            elif item in _CHAR:
                b += _CHAR[item]
            else:
                b += "x"
                legend.setdefault(item, []).append((i, j))
            frozen = name(layers.get("ice_layer", [0] * (w * h))[at])
            c += frozen[-1] if frozen and frozen.startswith("ice_") else "."
            g += "c" if name(layers.get("cage_layer", [0] * (w * h))[at]) == "cage_1" else "."
        board.append(b)
        ice.append(c)
        cages.append(g)
    text = "board:\n" + "\n".join(board) + "\nice:\n" + "\n".join(ice) + "\ncages:\n" + "\n".join(cages) + "\n"
    for item, cells in legend.items():
        text += f"x = {item} at (row, column) {', '.join(map(str, cells))}\n"
    return text


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("level")
    ap.add_argument("-o", "--output", help="where to write the older form (default: over the input)")
    a = ap.parse_args()
    src = pathlib.Path(a.level)
    desc = older(json.loads(src.read_text()))
    pathlib.Path(a.output or src).write_text(dump(desc))
    print(drawings(desc), end="")
    for k, v in sorted(desc["properties"].items()):
        if v != "":
            print(f"{k} = {v}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
