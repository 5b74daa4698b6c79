#!/usr/bin/env python3
"""Check the pictures, effects, stripe animations and sounds under content/.

 * every picture and data file the game asks for exists;
 * every SVG is well-formed XML with a viewBox (and width/height equal to it),
   and uses nothing the game's SVG reader ignores: no filters, text, masks,
   clip paths, patterns, style sheets or style attributes; linear gradients
   only with percentage (or bounding-box fraction) coordinates;
 * every effect and animation JSON parses and names files that exist;
 * every sound is a 16-bit mono 22050 Hz WAV of sensible length, the music
   loop exists, and the Sounds folder stays under its size budget.

Exit status 0 when all is well; otherwise the problems are printed.
    python3 tools/art/check_content.py [CONTENT_DIR]
"""
import json
import os
import re
import sys
import wave
import xml.etree.ElementTree as ET

COLOURS = ["blue", "green", "orange", "purple", "red", "yellow"]
SIDES = {
    "Top": ("top_", ("left_bevel_", "top_", "left_corner_"), ("right_bevel", "top", "right_corner")),
    "Bottom": ("bottom_", ("left_bevel_", "bottom_", "left_corner_"), ("right_bevel", "bottom", "right_corner")),
    "Left": ("left_", ("top_bevel_", "left_", "top_corner_"), ("bottom_bevel", "left", "bottom_corner")),
    "Right": ("right_", ("top_bevel_", "right_", "top_corner_"), ("bottom_bevel", "right", "bottom_corner")),
}
# The clips the game plays are the ones the sound tool makes.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sound"))
from make_sounds import CLIPS  # noqa: E402
UI = ["panel", "button_green", "button_orange", "button_red", "button_blue", "button_round", "icon_close",
      "icon_settings", "icon_music_on", "icon_music_off", "icon_sound_on", "icon_sound_off", "icon_bell_on",
      "icon_bell_off", "icon_trophy", "icon_video", "icon_player", "test_account_picture",
      "icon_tick",
      "icon_coin", "icon_heart", "icon_lock", "icon_play", "icon_home", "icon_replay", "booster_single",
      "booster_row", "booster_column", "booster_rainbow", "booster_oven", "booster_five_moves",
      "booster_begin_rainbow", "booster_begin_bomb", "top_bar", "progress_back", "progress_fill", "title_logo",
      "splash_bg", "play_bg", "map_bg", "map_tile", "level_button", "level_button_locked", "level_button_current", "wheel",
      "wheel_pointer", "chest_closed", "chest_open", "white"]


def expected_pictures():
    out = []
    for c in COLOURS:
        for suffix in ("", "_column_breaker", "_row_breaker", "_bomb_breaker", "_x_breaker"):
            out.append("Prefabs/Cookies/%s%s" % (c, suffix))
    out.append("Prefabs/Cookies/rainbow")
    items = ["marshmallow", "gingerbread_generic", "rock_candy_generic", "collectible_box", "cage_1",
             "column_row_breaker", "generic_bomb_breaker", "generic_x_breaker"]
    for n in range(1, 7):
        items += ["gingerbread_%d" % n, "chocolate_%d" % n, "rock_candy_%d" % n]
    items += ["collectible_%d" % n for n in range(1, 21)]
    items += ["ice_%d" % n for n in (1, 2, 3)]
    out += ["Prefabs/Items/" + i for i in items]
    out += ["Prefabs/PlayScene/Mask", "Prefabs/PlayScene/TileLayer/LightTile", "Prefabs/PlayScene/TileLayer/DarkTile",
            "Prefabs/PlayScene/TileLayer/NoneTile", "Prefabs/PlayScene/UI/StarGold", "Prefabs/PlayScene/UI/StarGrey",
            "Prefabs/MapScene/Loading Image", "Prefabs/MapScene/bg"]
    for folder, (side, firsts, seconds) in SIDES.items():
        for a in firsts:
            for b in seconds:
                out.append("Prefabs/PlayScene/TileLayer/%s/%s%s%s" % (folder, side, a, b))
    out += ["Cakes/cake_%d_%d" % (n, s) for n in range(1, 7) for s in range(1, 5)]
    out += ["UI/" + u for u in UI]
    out += ["Notifications/%s_icon" % n for n in ("choco", "cake", "gift", "wheel")]
    return [p + ".svg" for p in out]


def expected_data():
    out = []
    for c in COLOURS:
        C = c.capitalize()
        out += ["Effects/Cookie Explosion (%s).json" % C, "Effects/Explosion (%s).json" % C,
                "Effects/Striped (%s).json" % C]
    out += ["Effects/%s.json" % n for n in ("Rainbow", "Moves Ring", "Marshmallow Explosion", "Chocolate Explosion",
                                              "Booster Active", "StarExplode")]
    out += ["StripeAnim/StripeAnim%d.json" % n for n in range(1, 7)]
    out += ["StripeAnim/BigStripeAnim%d.json" % n for n in range(1, 7)]
    return out


FORBIDDEN = {"filter", "text", "tspan", "mask", "clipPath", "pattern", "style", "image", "foreignObject", "use",
             "symbol", "marker"}
PCT = re.compile(r"^-?[0-9.]+%$|^-?[0-9.]+$")


def check_svg(path, problems):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        problems.append("%s: not well-formed: %s" % (path, e))
        return
    vb = root.get("viewBox")
    if not vb:
        problems.append("%s: no viewBox" % path)
    else:
        parts = vb.replace(",", " ").split()
        w, h = root.get("width"), root.get("height")
        if w is None or h is None or float(w) != float(parts[2]) or float(h) != float(parts[3]):
            problems.append("%s: width/height differ from the viewBox" % path)
    for el in root.iter():
        tag = el.tag.split("}")[-1]
        if tag in FORBIDDEN:
            problems.append("%s: uses <%s>" % (path, tag))
        for bad in ("filter", "mask", "clip-path", "style", "class"):
            if el.get(bad) is not None:
                problems.append("%s: uses the %s attribute" % (path, bad))
        if tag == "linearGradient" and el.get("gradientUnits") != "userSpaceOnUse":
            for a in ("x1", "y1", "x2", "y2"):
                v = el.get(a)
                if v is None or not PCT.match(v):
                    problems.append("%s: linear gradient %s=%r is not a percentage" % (path, a, v))
                elif not v.endswith("%") and float(v) > 1.0:
                    problems.append("%s: linear gradient %s=%r out of the bounding box" % (path, a, v))
        if tag == "linearGradient" and el.get("gradientUnits") == "userSpaceOnUse":
            problems.append("%s: linear gradient in user space" % path)


def check_wav(path, problems, max_sec):
    try:
        with wave.open(path) as w:
            if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getframerate() != 22050:
                problems.append("%s: not 16-bit mono 22050 Hz" % path)
            sec = w.getnframes() / float(w.getframerate())
            if not 0.03 <= sec <= max_sec:
                problems.append("%s: %.2f s long" % (path, sec))
    except (wave.Error, EOFError) as e:
        problems.append("%s: %s" % (path, e))


def main(argv):
    content = argv[0] if argv else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
    content = os.path.normpath(content)
    problems = []
    for rel in expected_pictures() + expected_data():
        if not os.path.isfile(os.path.join(content, rel)):
            problems.append("missing: " + rel)
    svgs = 0
    for folder in ("Prefabs", "Cakes", "UI", "Effects", "StripeAnim"):
        for dirpath, _, files in os.walk(os.path.join(content, folder)):
            for fn in files:
                if fn.endswith(".svg"):
                    svgs += 1
                    check_svg(os.path.join(dirpath, fn), problems)
    for rel in expected_data():
        p = os.path.join(content, rel)
        if not os.path.isfile(p):
            continue
        try:
            data = json.load(open(p))
        except ValueError as e:
            problems.append("%s: %s" % (rel, e))
            continue
        refs = [data["sprite"]] if "sprite" in data else data.get("frames", [])
        if not refs:
            problems.append("%s: names no sprite or frames" % rel)
        for ref in refs:
            if not os.path.isfile(os.path.join(content, ref)):
                problems.append("%s: names missing %s" % (rel, ref))
        if rel.startswith("Effects/"):
            for key in ("count", "lifetime", "speed", "size", "gravity", "colors", "spread", "fade", "loop", "pool"):
                if key not in data:
                    problems.append("%s: no %s" % (rel, key))
    sounds = os.path.join(content, "Sounds")
    for clip in CLIPS:
        p = os.path.join(sounds, clip + ".wav")
        if not os.path.isfile(p):
            problems.append("missing: Sounds/%s.wav" % clip)
        else:
            check_wav(p, problems, 2.3)
    if not (os.path.isfile(os.path.join(sounds, "music.ogg")) or os.path.isfile(os.path.join(sounds, "music.wav"))):
        problems.append("missing: Sounds/music.ogg")
    size = sum(os.path.getsize(os.path.join(sounds, f)) for f in os.listdir(sounds)) if os.path.isdir(sounds) else 0
    if size > 3 * 1024 * 1024:
        problems.append("Sounds/ is %d bytes, over 3 MB" % size)
    for p in problems:
        print(p)
    print("%d pictures and %d data files expected, %d SVG files checked, %d sound clips; %d problems"
          % (len(expected_pictures()), len(expected_data()), svgs, len(CLIPS), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
