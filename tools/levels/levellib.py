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


# --- The typed form: what Tiled 1.8 saves with the project's custom types ------------------------
# A designer picks goal types and colours from lists and types amounts as numbers; the game reads
# this form as well as the older one. content/Levels/cookie-cascade.tiled-project declares the types.

GOAL_TYPES = ["none", "score", "cookie", "marshmallow", "ice", "collectible", "column_row_breaker", "bomb_breaker",
              "x_breaker", "cage", "rainbow", "gingerbread", "chocolate", "rock_candy"]  # index = goal number
DEFAULT_WEIGHT = 10
INT_PROPERTIES = ["moves", "score_1_star", "score_2_star", "score_3_star", "cake", "gingerbread_max_on_board",
                  "collectible_max_on_board", "marshmallow_more_than_target"]
TEXT_PROPERTIES = ["target_text", "gingerbread_generate_marker", "collectible_collect_marker",
                   "collectible_collect_node_marker", "collectible_generate_marker"]
COLOURS_PROPERTIES = ["cookies", "gingerbread"]
WEIGHTS_PROPERTIES = ["cookies_weight", "gingerbread_weight"]
GOAL_PROPERTIES = ["target_1", "target_2", "target_3", "target_4"]
PROPERTY_NAMES = INT_PROPERTIES + TEXT_PROPERTIES + COLOURS_PROPERTIES + WEIGHTS_PROPERTIES + GOAL_PROPERTIES


def project():
    """The Tiled project: the folder and the custom types of the level properties."""
    types = [
        {"id": 1, "name": "GoalType", "type": "enum", "storageType": "string", "values": GOAL_TYPES,
         "valuesAsFlags": False},
        {"id": 2, "name": "CookieColour", "type": "enum", "storageType": "string", "values": COLORS,
         "valuesAsFlags": False},
        {"id": 3, "name": "CookieColours", "type": "enum", "storageType": "string", "values": COLORS,
         "valuesAsFlags": True},
        {"id": 4, "name": "Goal", "type": "class", "members": [
            {"name": "amount", "type": "int", "value": 0},
            {"name": "collectible", "type": "int", "value": 0},
            {"name": "colour", "type": "string", "propertyType": "CookieColour", "value": COLORS[0]},
            {"name": "type", "type": "string", "propertyType": "GoalType", "value": GOAL_TYPES[0]}]},
        {"id": 5, "name": "ColourWeights", "type": "class",
         "members": [{"name": c, "type": "int", "value": DEFAULT_WEIGHT} for c in COLORS]},
    ]
    return {"automappingRulesFile": "", "commands": [], "extensionsPath": "extensions", "folders": ["."],
            "objectTypesFile": "", "propertyTypes": types}


def _goal(text):
    fields = [f.strip() for f in text.split(",")] if text.strip() else []
    if len(fields) < 2:
        return {"type": "none"}
    kind = int(fields[0])
    goal = {"type": GOAL_TYPES[kind] if 0 <= kind < len(GOAL_TYPES) else "none", "amount": int(fields[1])}
    if goal["type"] == "cookie":
        goal["colour"] = COLORS[int(fields[2]) - 1]
    elif goal["type"] == "collectible":
        goal["collectible"] = int(fields[2])
    return goal


def _colours(text):
    flags = [f.strip() == "1" for f in text.split(",")] if text.strip() else []
    return ",".join(c for c, on in zip(COLORS, flags) if on)


def _weights(text):
    values = [int(f) for f in text.split(",")] if text.strip() else []
    return {c: values[k] if k < len(values) else DEFAULT_WEIGHT for k, c in enumerate(COLORS)}


def typed_property(name, text):
    """One older text property as Tiled saves it typed."""
    text = str(text)
    if name in INT_PROPERTIES:
        return {"name": name, "type": "int", "value": int(text) if text.strip() else 0}
    if name in COLOURS_PROPERTIES:
        return {"name": name, "propertytype": "CookieColours", "type": "string", "value": _colours(text)}
    if name in WEIGHTS_PROPERTIES:
        return {"name": name, "propertytype": "ColourWeights", "type": "class", "value": _weights(text)}
    if name in GOAL_PROPERTIES:
        return {"name": name, "propertytype": "Goal", "type": "class", "value": _goal(text)}
    return {"name": name, "type": "string", "value": text}


def typed_form(desc):
    """A level in the form Tiled 1.8 saves with the project: tiles and typed properties as arrays."""
    out = json.loads(json.dumps(desc))
    ts = out["tilesets"][0]
    if isinstance(ts.get("tiles"), dict):
        ts["tiles"] = [dict(v, id=int(k)) for k, v in sorted(ts["tiles"].items(), key=lambda kv: int(kv[0]))]
    props = out.get("properties")
    if isinstance(props, dict):
        out["properties"] = [typed_property(k, v) for k, v in sorted(props.items())]
    out.pop("propertytypes", None)
    out.update({"version": "1.8", "tiledversion": "1.8.2", "compressionlevel": -1})
    out["nextlayerid"] = len(out["layers"]) + 1
    for k, layer in enumerate(out["layers"], start=1):
        layer["id"] = k
    return out


def _tiled_text(v):
    return json.dumps(v, ensure_ascii=False).replace("/", "\\/")


def _tiled_value(v, depth):
    if isinstance(v, dict):
        ind, inner = " " * (4 * depth), " " * (4 * depth + 1)
        body = (",\n" + inner).join(_tiled_text(k) + ":" + _tiled_value(v[k], depth + 1) for k in sorted(v))
        return "\n" + ind + "{\n" + (inner + body if v else "") + "\n" + ind + "}"
    if isinstance(v, list):
        return "[" + ", ".join(_tiled_value(x, depth + 1) for x in v) + "]"
    if isinstance(v, bool):
        return "true" if v else "false"
    if v is None:
        return "null"
    if isinstance(v, (int, float)):
        return json.dumps(v)
    return _tiled_text(v)


def tiled_dump(desc):
    """The text Tiled 1.8 writes for a map: keys in order, its indentation, no newline at the end, so a
    level saved again in Tiled differs only where the designer changed it."""
    return "{ " + ",\n ".join(_tiled_text(k) + ":" + _tiled_value(desc[k], 1) for k in sorted(desc)) + "\n}"


def property_texts(desc):
    """A level's properties as the older texts ("target_1": "4,18"), from either form."""
    props = desc["properties"]
    if isinstance(props, dict):
        return {k: str(v) for k, v in props.items()}
    out = {}
    for p in props:
        name, v = p["name"], p.get("value")
        if name in GOAL_PROPERTIES and isinstance(v, dict):
            kind = GOAL_TYPES.index(v.get("type", "none")) if v.get("type", "none") in GOAL_TYPES else 0
            text = "" if kind == 0 else f"{kind},{v.get('amount', 0)}"
            if v.get("type") == "cookie":
                text += f",{COLORS.index(v.get('colour', COLORS[0])) + 1}"
            elif v.get("type") == "collectible":
                text += f",{v.get('collectible', 0)}"
            out[name] = text
        elif name in WEIGHTS_PROPERTIES and isinstance(v, dict):
            out[name] = ",".join(str(v.get(c, DEFAULT_WEIGHT)) for c in COLORS)
        elif name in COLOURS_PROPERTIES and isinstance(v, str) and any(ch.isalpha() for ch in v):
            names = {s.strip() for s in v.split(",")}
            out[name] = ",".join("1" if c in names else "0" for c in COLORS)
        else:
            out[name] = "" if v is None else str(v)
    return out


def with_property(desc, name, value):
    """A copy of the level with one property set (an int property to an int), in the file's own form."""
    out = json.loads(json.dumps(desc))
    if isinstance(out["properties"], dict):
        out["properties"][name] = str(value)
    else:
        for p in out["properties"]:
            if p["name"] == name:
                p["value"] = value if p.get("type") != "string" else str(value)
    return out
