#!/usr/bin/env python3
"""Starts new levels from text drawings: a quick way to lay out a board before it is finished in Tiled.

The level files content/Levels/<n>.json are the source: a designer opens them in the Tiled map
editor, changes them and saves. This script only writes a level that has no file yet, from a
drawing added below (see levellib.level for the characters) with its goals, moves, colours and
star scores; once the file exists, the drawing has done its work and can go.

    python3 tools/levels/make_levels.py                 # write the drawn levels that have no file yet
    python3 tools/levels/make_levels.py --replace 61    # write level 61 over its file (a new level only)
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from levellib import (BOMB_BREAKER, CAGE, CHOCOLATE, COLLECTIBLE, COLOR_NUMBER, COLORS, COLUMN_ROW_BREAKER,  # noqa: E402
                      COOKIE, GINGERBREAD, ICE, MARSHMALLOW, RAINBOW, ROCK_CANDY, X_BREAKER, level, tiled_dump,
                      typed_form)

LEVELS = pathlib.Path(__file__).resolve().parents[2] / "content" / "Levels"

# Collectible kinds by name.
CHERRIES, ACORN, BELL, STRAWBERRY, APPLE, PEAR, LEMON, MUSHROOM, CARROT = range(1, 10)
# Rock candy of one colour, for the legend of a drawing.
ROCK = {"B": "blue_rock_candy", "N": "green_rock_candy", "O": "orange_rock_candy", "P": "purple_rock_candy",
        "R": "red_rock_candy", "Y": "yellow_rock_candy"}


def cookies(name, n=None):
    """A cookie goal: ('red', 12)."""
    return (COOKIE, n, COLOR_NUMBER[name])


def lv(board, ice=None, cages=None, legend=None, *, moves, goals, stars, text, cake, colors="bgopr",
       weights=None, **extra):
    """One level. colors: the first letters of the colours in play (b g o p r y); weights: a map of
    colour letter to weight (10 when not given)."""
    letters = [c[0] for c in COLORS]
    flags = ",".join("1" if x in colors else "0" for x in letters)
    w = {x: 10 for x in letters}
    w.update(weights or {})
    props = {"cookies": flags, "cookies_weight": ",".join(str(w[x]) for x in letters), "moves": moves,
             "score_1_star": stars[0], "score_2_star": stars[1], "score_3_star": stars[2], "cake": cake,
             "target_text": text}
    for k, g in enumerate(goals, start=1):
        props[f"target_{k}"] = ",".join(str(v) for v in g)
    props.update(extra)
    return level(board, ice=ice, cages=cages, legend=legend, **props)


def gingerbread(colors="bgopr", most=1, columns="0,1,2,3,4,5,6,7"):
    letters = [c[0] for c in COLORS]
    flags = ",".join("1" if x in colors else "0" for x in letters)
    return {"gingerbread": flags, "gingerbread_weight": ",".join("10" if x in colors else "0" for x in letters),
            "gingerbread_max_on_board": most, "gingerbread_generate_marker": columns}


def collectibles(collect_columns="", collect_cells="", enter_columns="", most=1):
    return {"collectible_collect_marker": collect_columns, "collectible_collect_node_marker": collect_cells,
            "collectible_generate_marker": enter_columns, "collectible_max_on_board": most}


LEVEL_FILES = {}


def add(n, desc):
    if n in LEVEL_FILES:
        raise ValueError(f"level {n} twice")
    LEVEL_FILES[n] = desc



# --- New levels: add(N, lv(...)) here; each is written once, while content/Levels/N.json is missing.


def main():
    args = sys.argv[1:]
    replace = set()
    if args[:1] == ["--replace"]:
        replace = {int(a) for a in args[1:]}
    elif args:
        raise SystemExit(__doc__)
    written = 0
    for n, desc in sorted(LEVEL_FILES.items()):
        path = LEVELS / f"{n}.json"
        if path.exists() and n not in replace:
            continue
        path.write_text(tiled_dump(typed_form(desc)))
        written += 1
        print(f"wrote {path}")
    unknown = replace - set(LEVEL_FILES)
    if unknown:
        print(f"no drawing for level {sorted(unknown)}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
