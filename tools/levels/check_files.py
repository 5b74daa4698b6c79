#!/usr/bin/env python3
"""Checks the level files as Tiled keeps them, and the Tiled project beside them.

Each content/Levels/<n>.json must be a map Tiled 1.8 saved with the project's custom types: the
shared tileset embedded (a tile id is the same tile in every file, and its picture exists), the four
layers of the board with tiles of their kind, every level property once, typed as the project
declares it, and the text laid out as Tiled writes it. The game reads more forms than this; the
shipped files keep to one, so a designer's save changes only what was changed.

    python3 tools/levels/check_files.py             # list every fault, exit 1 when there is one
    python3 tools/levels/check_files.py --write-project   # rewrite cookie-cascade.tiled-project
"""
import json
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from levellib import (COLORS, COLOURS_PROPERTIES, GOAL_PROPERTIES, GOAL_TYPES, INT_PROPERTIES, NAMES,  # noqa: E402
                      PROPERTY_NAMES, TEXT_PROPERTIES, WEIGHTS_PROPERTIES, project, tiled_dump)

LEVELS = pathlib.Path(__file__).resolve().parents[2] / "content" / "Levels"
PROJECT = "cookie-cascade.tiled-project"
LAYERS = {"tile_layer": ("none_tile", "pass_through_tile", "light_tile", "dark_tile"),
          "ice_layer": ("ice_1", "ice_2", "ice_3"), "cage_layer": ("cage_1",)}
NOT_ITEMS = set(LAYERS["tile_layer"] + LAYERS["ice_layer"] + LAYERS["cage_layer"])


def project_text():
    return json.dumps(project(), indent=4) + "\n"


def check_properties(props, fault):
    if not isinstance(props, list):
        return fault("properties", "not a list of typed properties (the older form; run tools/levels/typed_form.py)")
    seen = {}
    for k, p in enumerate(props):
        name = p.get("name") if isinstance(p, dict) else None
        if name not in PROPERTY_NAMES:
            fault(f"properties[{k}]", f"unknown property {name!r}")
            continue
        if name in seen:
            fault(f"properties[{k}]", f"{name!r} is given twice")
        seen[name] = p
    for name in PROPERTY_NAMES:
        if name not in seen:
            fault("properties", f"{name!r} is missing")
    for name, p in seen.items():
        where, value = f"properties.{name}", p.get("value")
        kind, ptype = p.get("type"), p.get("propertytype")
        if name in INT_PROPERTIES:
            if kind != "int" or not isinstance(value, int) or isinstance(value, bool):
                fault(where, f"expected a whole number (int), found {kind} {value!r}")
            elif value < 0 or (name == "moves" and value < 1):
                fault(where, f"{value} is too small")
        elif name in TEXT_PROPERTIES:
            if kind != "string" or not isinstance(value, str):
                fault(where, f"expected a string, found {kind}")
            elif name != "target_text" and not re.fullmatch(r"(\d+(,\d+)*)?", value.replace(" ", "")):
                fault(where, f"{value!r} is not a list of whole numbers")
        elif name in COLOURS_PROPERTIES:
            if ptype != "CookieColours" or not isinstance(value, str):
                fault(where, "expected the CookieColours enum (open the level with the project loaded)")
            elif value and any(c not in COLORS for c in value.split(",")):
                fault(where, f"{value!r} names a colour not in {COLORS}")
            elif name == "cookies" and not value:
                fault(where, "no cookie colour is chosen")
        elif name in WEIGHTS_PROPERTIES:
            if ptype != "ColourWeights" or not isinstance(value, dict):
                fault(where, "expected the ColourWeights class (open the level with the project loaded)")
            else:
                for c, w in value.items():
                    if c not in COLORS or not isinstance(w, int) or w < 0:
                        fault(f"{where}.{c}", f"not a colour with a weight of 0 or more: {w!r}")
        elif name in GOAL_PROPERTIES:
            if ptype != "Goal" or not isinstance(value, dict):
                fault(where, "expected the Goal class (open the level with the project loaded)")
                continue
            extra = set(value) - {"type", "amount", "colour", "collectible"}
            if extra:
                fault(where, f"unknown members {sorted(extra)}")
            goal = value.get("type", "none")
            if goal not in GOAL_TYPES:
                fault(f"{where}.type", f"{goal!r} is not a goal type")
            elif goal != "none":
                amount = value.get("amount", 0)
                if not isinstance(amount, int) or amount < 1:
                    fault(f"{where}.amount", f"a goal needs an amount of 1 or more, found {amount!r}")
                if goal == "score":
                    fault(f"{where}.type", "a score goal is never counted down; use the star scores")
                if goal == "cookie" and value.get("colour", COLORS[0]) not in COLORS:
                    fault(f"{where}.colour", f"{value.get('colour')!r} is not a cookie colour")
                if goal == "collectible" and value.get("collectible", 0) not in range(1, 21):
                    fault(f"{where}.collectible", "a collectible goal needs a kind 1 to 20")
    if "target_1" in seen and isinstance(seen["target_1"].get("value"), dict) \
            and seen["target_1"]["value"].get("type", "none") == "none":
        fault("properties.target_1", "a level needs a goal")


def check_level(path, fault):
    text = path.read_text()
    try:
        desc = json.loads(text)
    except ValueError as e:
        return fault("(file)", f"not JSON: {e}")
    if not isinstance(desc, dict) or desc.get("type") != "map" or desc.get("orientation") != "orthogonal":
        return fault("(file)", "not an orthogonal Tiled map")
    w, h = desc.get("width"), desc.get("height")
    if not isinstance(w, int) or not isinstance(h, int) or not (1 <= w <= 20 and 1 <= h <= 20):
        return fault("width/height", f"{w} x {h} is no board of 1 to 20 cells a side")
    tilesets = desc.get("tilesets")
    if not isinstance(tilesets, list) or len(tilesets) != 1 or "tiles" not in tilesets[0]:
        return fault("tilesets", "expected the shared tileset embedded, one collection of images")
    tiles = tilesets[0]["tiles"]
    if tilesets[0].get("firstgid") != 1 or not isinstance(tiles, list):
        return fault("tilesets[0]", "expected firstgid 1 and the tiles as a list")
    ids = {}
    for t in tiles:
        tid, image = t.get("id"), t.get("image", "")
        name = image.rsplit("/", 1)[-1].split(".")[0]
        if not isinstance(tid, int) or tid >= len(NAMES) or NAMES[tid] != name:
            fault(f"tilesets[0].tiles id {tid}", f"{image!r}; the shared tileset has "
                  f"{NAMES[tid] if isinstance(tid, int) and tid < len(NAMES) else 'no such id'}")
        elif not (path.parent / image).is_file():
            fault(f"tilesets[0].tiles id {tid}", f"the picture {image} does not exist")
        ids[tid] = name
    if sorted(ids) != list(range(len(NAMES))):
        fault("tilesets[0].tiles", f"expected the {len(NAMES)} tiles of the shared tileset")
    layers = {l.get("name"): l for l in desc.get("layers", []) if isinstance(l, dict)}
    for lname in ("tile_layer", "ice_layer", "item_layer", "cage_layer"):
        layer = layers.get(lname)
        if layer is None:
            fault("layers", f"no layer {lname!r}")
            continue
        data = layer.get("data")
        if not isinstance(data, list) or len(data) != w * h:
            fault(lname, f"expected {w * h} cells of {w} x {h}")
            continue
        for k, v in enumerate(data):
            name = ids.get(v - 1) if isinstance(v, int) and v > 0 else None
            if v == 0:
                continue
            allowed = LAYERS.get(lname)
            if name is None or (allowed and name not in allowed) or (not allowed and name in NOT_ITEMS):
                fault(f"{lname}[{k}] (row {k // w}, column {k % w})", f"tile {v} ({name}) does not belong here")
        if lname == "tile_layer" and 0 in data:
            fault(lname, "a cell without a tile; use none_tile for no cell")
    check_properties(desc.get("properties"), fault)
    if tiled_dump(desc) != text:
        fault("(file)", "not laid out as Tiled saves it (keys in order, no newline at the end); open and save it "
              "in Tiled, or run tools/levels/typed_form.py on it")


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    folder = LEVELS
    if "--write-project" in argv:
        (folder / PROJECT).write_text(project_text())
        return 0
    faults = []
    proj = folder / PROJECT
    if not proj.exists() or proj.read_text() != project_text():
        faults.append(f"{proj}: out of date (run tools/content/levels.py)")
    files = sorted(folder.glob("*.json"), key=lambda p: (len(p.stem), p.stem))
    for path in files:
        check_level(path, lambda where, what, p=path: faults.append(f"{p.name}: {where}: {what}"))
    for f in faults:
        print(f, file=sys.stderr)
    print(f"{len(files)} level files checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
