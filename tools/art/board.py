"""Board tiles, the frame around the playable shape, the mask and the stars.

The frame is built from border pieces that each tile places 0.55 world units
(55 SVG units) from its centre toward an open side. Every piece is drawn in
its own local coordinates: u runs along the side (from the end named by the
first half of the piece's name to the end named by the second half) and s is
the distance outward from the tile's edge. The strip covers s in [-1, 15]: one
unit over the tile, fifteen units outside it.

 * a plain end runs straight to u = +-49, one unit past the tile's edge, so
   neighbouring pieces overlap and join without a seam;
 * a corner end closes an outer corner with quarter rings centred on the
   tile's corner, reaching u = +-63; the perpendicular piece of the same tile
   draws the same quarter, so the two agree pixel for pixel;
 * a bevel end (the diagonal neighbour is a tile) turns the frame inward:
   the last 16 units are drawn as nested squares, i.e. the colour of a point
   is the band of min(distance to this tile, distance to the diagonal tile).
   The diagonal tile's piece draws the very same square.
All bands are flat colours so that overlapping pieces agree wherever they meet.
"""
from artlib import Svg, arc_pts, pts2d, star_pts, rounded_poly

LIGHT_TILE = "#FCEFD6"
DARK_TILE = "#EFCD9B"

# (outer limit of the band in s, colour), from the tile outward
BANDS = [(2.5, "#5C3319"), (9.5, "#D49A5C"), (12.0, "#F4D09A"), (15.0, "#7A4523")]
S_IN = -1.0
S_OUT = 15.0
EDGE = 48.0
OFFSET = 55.0


def band_regions():
    lo = S_IN
    for hi, col in BANDS:
        yield lo, hi, col
        lo = hi


def piece_shapes(first, second):
    """Polygons (u, s, colour) of a top piece whose ends are `first` and
    `second`, each one of 'plain', 'corner', 'bevel'."""
    shapes = []

    def end_limit(kind):
        return {"plain": 49.0, "corner": 48.5, "bevel": 33.5}[kind]

    uL = -end_limit(first)
    uR = end_limit(second)
    for lo, hi, col in band_regions():
        shapes.append(([(uL, lo), (uR, lo), (uR, hi), (uL, hi)], col))
    for side, kind in ((-1, first), (1, second)):
        if kind == "corner":
            # quarter rings around the tile corner (u = side * 48, s = 0)
            a0, a1 = (180, 90) if side < 0 else (0, 90)
            for hi, col in reversed(BANDS):
                pts = [(side * EDGE, 0.0)]
                for (x, y) in arc_pts(0, 0, hi, a0, a1, 14):
                    pts.append((side * EDGE + x, y))
                shapes.append((pts, col))
            # the sliver of the strip inside the tile, under the corner
            shapes.append(([(side * 48.0, S_IN), (side * 49.0, S_IN), (side * 49.0, 0), (side * 48.0, 0)],
                           BANDS[0][1]))
        elif kind == "bevel":
            # nested squares between this tile and its diagonal neighbour
            lo = S_IN
            for hi, col in BANDS:
                b0 = lo
                # b is the distance past the tile's end, toward the diagonal tile
                u_in = side * (EDGE - S_OUT)  # +-33
                u_out = side * (EDGE - b0)
                shapes.append(([(u_out, lo), (u_in, lo), (u_in, S_OUT), (u_out, S_OUT)], col))
                lo = hi
    return shapes


def to_svg_pts(pts, side):
    out = []
    for u, s in pts:
        if side == "top":
            x, y = u, EDGE + s
            cx, cy = 0, OFFSET
        elif side == "bottom":
            x, y = u, -(EDGE + s)
            cx, cy = 0, -OFFSET
        elif side == "left":
            x, y = -(EDGE + s), -u
            cx, cy = -OFFSET, 0
        else:
            x, y = EDGE + s, -u
            cx, cy = OFFSET, 0
        if side in ("top", "bottom"):
            out.append((x - cx + 64, -(y - cy) + 8))
        else:
            out.append((x - cx + 8, -(y - cy) + 64))
    return out


NAMES = {
    "top": (("left_bevel_", "top_", "left_corner_"), ("right_bevel", "top", "right_corner")),
    "bottom": (("left_bevel_", "bottom_", "left_corner_"), ("right_bevel", "bottom", "right_corner")),
    "left": (("top_bevel_", "left_", "top_corner_"), ("bottom_bevel", "left", "bottom_corner")),
    "right": (("top_bevel_", "right_", "top_corner_"), ("bottom_bevel", "right", "bottom_corner")),
}
KINDS = ("bevel", "plain", "corner")


def border_piece(side, first, second):
    w, h = (128, 16) if side in ("top", "bottom") else (16, 128)
    svg = Svg(w, h)
    for pts, col in piece_shapes(first, second):
        svg.path(pts2d(to_svg_pts(pts, side)), col)
    return svg


def tile(col, seed):
    svg = Svg(96, 96)
    svg.rect(0, 0, 96, 96, col)
    # a few faint baked specks
    import random
    rnd = random.Random(seed)
    for _ in range(5):
        svg.circle(rnd.uniform(12, 84), rnd.uniform(12, 84), rnd.uniform(0.8, 1.5), "#B07A3C", opacity="0.12")
    return svg


def star(gold):
    svg = Svg(60, 60)
    pts = star_pts(30, 31.5, 27, 12.5, 5)
    if gold:
        svg.path(rounded_poly([(x, y + 2.2) for x, y in pts], 3), "#7A4A00", opacity="0.35")
        g = svg.radial([(0, "#FFF7B0"), (0.45, "#FFD54F"), (1, "#F29A00")], cx="45%", cy="40%", r="60%")
        svg.path(rounded_poly(pts, 3), g, stroke="#9A5B00", stroke_width="2.4", stroke_linejoin="round")
        inner = star_pts(30, 31.5, 16, 7.5, 5)
        svg.path(rounded_poly(inner, 2), "#FFF3B0", opacity="0.55")
        svg.ellipse(22, 20, 5, 2.6, "#FFFFFF", opacity="0.8", transform="rotate(-35 22 20)")
    else:
        svg.path(rounded_poly(pts, 3), "#8C7B6B", opacity="0.55", stroke="#5E4E40", stroke_width="2.4",
                 stroke_linejoin="round")
        inner = star_pts(30, 31.5, 16, 7.5, 5)
        svg.path(rounded_poly(inner, 2), "#A89888", opacity="0.5")
    return svg


def make_all():
    out = []
    base = "Prefabs/PlayScene/TileLayer/"
    for side, (firsts, seconds) in NAMES.items():
        folder = side.capitalize()
        for i, a in enumerate(firsts):
            for j, b in enumerate(seconds):
                name = side + "_" + a + b
                out.append(border_piece(side, KINDS[i], KINDS[j]).save(base + folder + "/" + name + ".svg"))
    out.append(tile(LIGHT_TILE, 1).save(base + "LightTile.svg"))
    out.append(tile(DARK_TILE, 2).save(base + "DarkTile.svg"))
    none = Svg(96, 96)
    none.rect(0, 0, 96, 96, "#000000", fill_opacity="0")
    out.append(none.save(base + "NoneTile.svg"))
    mask = Svg(96, 96)
    mask.rect(0, 0, 96, 96, "#FFFFFF")
    out.append(mask.save("Prefabs/PlayScene/Mask.svg"))
    out.append(star(True).save("Prefabs/PlayScene/UI/StarGold.svg"))
    out.append(star(False).save("Prefabs/PlayScene/UI/StarGrey.svg"))
    return out


if __name__ == "__main__":
    for p in make_all():
        print(p)
