#!/usr/bin/env python3
"""Renders the shared tileset, content/Levels/tileset/<name>.png, from the game's own SVG art, so the
Tiled map editor (and tmxrasterizer) shows every level as the board it is. Needs rsvg-convert
(Debian package librsvg2-bin).

    python3 tools/levels/tileset.py           # write the PNGs
    python3 tools/levels/tileset.py --check   # fail when a picture is missing or differs from the art
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from levellib import COLORS, NAMES, TILE_PX, TILESET_DIR  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
PREFABS = ROOT / "content" / "Prefabs"
OUT = ROOT / "content" / "Levels" / TILESET_DIR

# Tiles the game never draws as such get a picture of their own: a faint "any cookie" mark (it
# covers most cells, so the tile below must show through) and the arrows of a gap pieces fall through.
RANDOM_ITEM = f"""<svg xmlns="http://www.w3.org/2000/svg" width="{TILE_PX}" height="{TILE_PX}" viewBox="0 0 96 96">
<circle cx="48" cy="48" r="33" fill="#c98b4a" fill-opacity="0.22" stroke="#8a5a2b" stroke-opacity="0.6"
 stroke-width="3" stroke-dasharray="9 6"/>
<path d="M37 38 q0 -11 11 -11 q11 0 11 10 q0 7 -8 10 q-3 1 -3 6 v3" fill="none" stroke="#8a5a2b"
 stroke-opacity="0.7" stroke-width="6" stroke-linecap="round"/>
<circle cx="48" cy="67" r="4" fill="#8a5a2b" fill-opacity="0.7"/>
</svg>
"""
PASS_THROUGH = f"""<svg xmlns="http://www.w3.org/2000/svg" width="{TILE_PX}" height="{TILE_PX}" viewBox="0 0 96 96">
<rect x="6" y="0" width="84" height="96" fill="#f3dfbf" fill-opacity="0.18"/>
<path d="M30 22 l18 14 l18 -14 M30 46 l18 14 l18 -14 M30 70 l18 14 l18 -14" fill="none" stroke="#f3dfbf"
 stroke-opacity="0.75" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>
</svg>
"""


def source(name):
    """The art for a tile name: a path under content/Prefabs, or the text of an SVG of our own."""
    if name == "random_item":
        return RANDOM_ITEM
    if name == "pass_through_tile":
        return PASS_THROUGH
    tiles = {"none_tile": "NoneTile", "light_tile": "LightTile", "dark_tile": "DarkTile"}
    if name in tiles:
        return PREFABS / "PlayScene" / "TileLayer" / f"{tiles[name]}.svg"
    if name == "rainbow" or name in COLORS or any(name.startswith(c + "_") and "breaker" in name for c in COLORS):
        return PREFABS / "Cookies" / f"{name}.svg"
    for c in COLORS:
        n = COLORS.index(c) + 1
        if name == f"{c}_gingerbread":
            return PREFABS / "Items" / f"gingerbread_{n}.svg"
        if name == f"{c}_rock_candy":
            return PREFABS / "Items" / f"rock_candy_{n}.svg"
    if name == "generic_gingerbread":
        return PREFABS / "Items" / "gingerbread_generic.svg"
    if name == "generic_rock_candy":
        return PREFABS / "Items" / "rock_candy_generic.svg"
    return PREFABS / "Items" / f"{name}.svg"  # ice_N, cage_1, marshmallow, chocolate_N, collectible_N


def render(name, out):
    src = source(name)
    with tempfile.TemporaryDirectory() as tmp:
        if isinstance(src, str):
            path = pathlib.Path(tmp) / f"{name}.svg"
            path.write_text(src)
            src = path
        if not src.exists():
            raise SystemExit(f"{name}: no art at {src}")
        subprocess.run(["rsvg-convert", "-w", str(TILE_PX), "-h", str(TILE_PX), "-o", str(out), str(src)], check=True)


def main():
    if shutil.which("rsvg-convert") is None:
        raise SystemExit("tileset.py needs rsvg-convert: apt-get install librsvg2-bin")
    check = "--check" in sys.argv[1:]
    stale = 0
    if not check:
        OUT.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name in NAMES:
            out = OUT / f"{name}.png"
            if not check:
                render(name, out)
                continue
            fresh = pathlib.Path(tmp) / f"{name}.png"
            render(name, fresh)
            if not out.exists() or out.read_bytes() != fresh.read_bytes():
                print(f"out of date: {out}", file=sys.stderr)
                stale += 1
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
