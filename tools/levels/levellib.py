"""The shared tileset and the older Tiled JSON form of a level file, written from text drawings.

The tileset numbers every tile the level loader knows, once and for all: a layer value v stands for
tile id v - 1, and the same id means the same tile in every level file (the game keeps the first
name it sees for an id). Never reorder NAMES; add new names at the end.
"""
import json
import re

COLORS = ["blue", "green", "orange", "purple", "red", "yellow"]


def _tile_names():
    names = ["none_tile", "pass_through_tile", "light_tile", "dark_tile", "ice_1", "ice_2", "ice_3", "cage_1",
             "random_item", "rainbow"]
    for c in COLORS:
        names += [c, c + "_column_breaker", c + "_row_breaker", c + "_bomb_breaker", c + "_x_breaker"]
    names += ["marshmallow", "generic_gingerbread"] + [c + "_gingerbread" for c in COLORS]
    names += [f"chocolate_{k}" for k in range(1, 7)]
    names += ["generic_rock_candy"] + [c + "_rock_candy" for c in COLORS]
    names += [f"collectible_{k}" for k in range(1, 21)]
    return names


NAMES = _tile_names()
GID = {name: i + 1 for i, name in enumerate(NAMES)}
TILE_PX = 96
TILESET_DIR = "tileset"  # next to the level files; the "image" paths are relative to them

# Goal types of "target_N".
SCORE, COOKIE, MARSHMALLOW, ICE, COLLECTIBLE, COLUMN_ROW_BREAKER, BOMB_BREAKER, X_BREAKER, CAGE, RAINBOW, \
    GINGERBREAD, CHOCOLATE, ROCK_CANDY = range(1, 14)
COLOR_NUMBER = {c: i + 1 for i, c in enumerate(COLORS)}

# Characters of the item drawing that every level understands.
ITEM_CHARS = {
    ".": "random_item",
    "-": None,  # a playable cell that starts empty
    "M": "marshmallow",
    "G": "generic_gingerbread",
    "K": "generic_rock_candy",
    "@": "rainbow",
    **{str(k): f"chocolate_{k}" for k in range(1, 7)},
    "b": "blue", "g": "green", "o": "orange", "p": "purple", "r": "red", "y": "yellow",
}


def tileset():
    tiles = {str(i): {"image": f"{TILESET_DIR}/{name}.png", "imagewidth": TILE_PX, "imageheight": TILE_PX}
             for i, name in enumerate(NAMES)}
    return {"firstgid": 1, "name": "cookie_cascade", "tilewidth": TILE_PX, "tileheight": TILE_PX,
            "tilecount": len(NAMES), "columns": 0, "margin": 0, "spacing": 0, "tiles": tiles}


def _layer(name, width, height, data):
    return {"name": name, "type": "tilelayer", "width": width, "height": height, "x": 0, "y": 0, "opacity": 1,
            "visible": True, "data": data}


def _rows(text):
    return [r for r in text.strip("\n").splitlines()] if text else []


def level(board, ice=None, cages=None, legend=None, **props):
    """A level file from drawings, one string per row and one character per cell.

    board: '#' no cell, ':' a gap pieces fall through, anything else a playable cell (light and
           dark in turn) holding the piece ITEM_CHARS or `legend` gives that character.
    ice:   '1' to '3' layers under the piece, anything else none.
    cages: 'c' a cage over the piece, anything else none.
    props: the level's properties, all as text.
    """
    chars = dict(ITEM_CHARS, **(legend or {}))
    rows = _rows(board)
    height, width = len(rows), len(rows[0])
    ice_rows = _rows(ice) or ["." * width] * height
    cage_rows = _rows(cages) or ["." * width] * height
    for name, drawing in (("board", rows), ("ice", ice_rows), ("cages", cage_rows)):
        if len(drawing) != height or any(len(r) != width for r in drawing):
            raise ValueError(f"the {name} drawing is not {width} x {height}")
    tile_data, ice_data, item_data, cage_data = [], [], [], []
    for i in range(height):
        for j in range(width):
            t = rows[i][j]
            playable = t not in "#:"
            if t == "#":
                tile_data.append(GID["none_tile"])
            elif t == ":":
                tile_data.append(GID["pass_through_tile"])
            else:
                tile_data.append(GID["light_tile"] if (i + j) % 2 == 0 else GID["dark_tile"])
            if playable and t not in chars:
                raise ValueError(f"no piece for {t!r} at row {i}, column {j}")
            item = chars.get(t) if playable else None
            item_data.append(GID[item] if item else 0)
            k = ice_rows[i][j]
            ice_data.append(GID[f"ice_{k}"] if playable and k in "123" else 0)
            cage_data.append(GID["cage_1"] if playable and cage_rows[i][j] == "c" else 0)
    properties = {"cookies": "1,1,1,1,1,0", "cookies_weight": "10,10,10,10,10,10", "gingerbread": "",
                  "gingerbread_weight": "", "gingerbread_max_on_board": "", "gingerbread_generate_marker": "",
                  "target_1": "", "target_2": "", "target_3": "", "target_4": "",
                  "score_1_star": "", "score_2_star": "", "score_3_star": "", "cake": "1", "target_text": "",
                  "moves": "", "collectible_collect_marker": "", "collectible_collect_node_marker": "",
                  "collectible_generate_marker": "", "collectible_max_on_board": "",
                  "marshmallow_more_than_target": ""}
    unknown = set(props) - set(properties)
    if unknown:
        raise ValueError(f"unknown properties {sorted(unknown)}")
    properties.update({k: str(v) for k, v in props.items()})
    return {"version": 1, "tiledversion": "1.1.6", "type": "map", "orientation": "orthogonal",
            "renderorder": "right-down", "width": width, "height": height, "tilewidth": TILE_PX,
            "tileheight": TILE_PX, "infinite": False, "backgroundcolor": "#5a3a24", "nextobjectid": 1,
            "tilesets": [tileset()],
            "layers": [_layer("tile_layer", width, height, tile_data), _layer("ice_layer", width, height, ice_data),
                       _layer("item_layer", width, height, item_data),
                       _layer("cage_layer", width, height, cage_data)],
            "properties": properties, "propertytypes": {k: "string" for k in properties}}


def dump(desc):
    # Tiled keeps a layer's data on one line; so do we, so that a diff shows the cells that changed.
    text = json.dumps(desc, indent=1)
    text = re.sub(r"\[\s*(\d+(?:,\s*\d+)*)\s*\]", lambda m: "[" + ",".join(m.group(1).split()).replace(",,", ",") + "]",
                  text)
    return text + "\n"
