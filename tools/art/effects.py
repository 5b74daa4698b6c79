"""Particle effects (JSON data plus their particle sprites) and the stripe
animations of the row and column breakers.

Particle sprites are white or grey so that the effect's colours tint them.
Effect units are world units and seconds; y points up, so a negative gravity
pulls particles down.
"""
import json
import os

from artlib import CONTENT, COLORS, FILL, Svg, f, lighten, star_pts

CAP = {c: c.capitalize() for c in COLORS}
BISCUIT = "#E0A55C"


def write_json(rel, data):
    p = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as fh:
        json.dump(data, fh, indent=2)
        fh.write("\n")
    return p


def effect(sprite, count, lifetime, speed, size, gravity, colors, spread=360, fade=True, loop=False, pool=8,
           **extra):
    d = {
        "sprite": "Effects/particle_%s.svg" % sprite,
        "count": count,
        "lifetime": lifetime,
        "speed": speed,
        "size": size,
        "gravity": gravity,
        "colors": colors,
        "spread": spread,
        "fade": fade,
        "loop": loop,
        "pool": pool,
    }
    d.update(extra)
    return d


def effects():
    out = {}
    for c in COLORS:
        col = FILL[c]
        out["Cookie Explosion (%s)" % CAP[c]] = effect(
            "crumb", 14, [0.35, 0.6], [1.5, 3.5], [0.08, 0.18], -6.0, [col, lighten(col, 0.45), BISCUIT],
            spin=[-540, 540], pool=8)
        out["Explosion (%s)" % CAP[c]] = effect(
            "star", 24, [0.4, 0.8], [2.5, 5.5], [0.12, 0.28], -3.0, [col, "#FFFFFF", "#FFE082"],
            spin=[-360, 360], grow=0.6, pool=6)
        out["Striped (%s)" % CAP[c]] = effect(
            "spark", 28, [0.25, 0.5], [6.0, 12.0], [0.08, 0.16], 0.0, [col, "#FFFFFF", lighten(col, 0.5)],
            spread=12, direction="both", align=True, pool=6)
    out["Rainbow"] = effect("star", 30, [0.5, 0.9], [2.0, 5.0], [0.1, 0.24], -2.0,
                            [FILL[c] for c in COLORS] + ["#FFFFFF"], spin=[-360, 360], pool=10)
    out["Moves Ring"] = effect("round", 18, [0.4, 0.6], [1.2, 1.8], [0.1, 0.16], 0.0, ["#FFE082", "#FFFFFF"],
                               shape="ring", radius=0.35, pool=3)
    out["Marshmallow Explosion"] = effect("round", 12, [0.35, 0.65], [1.0, 2.5], [0.12, 0.26], -1.5,
                                          ["#FFFFFF", "#FDE3EC", "#F8BBD0"], grow=0.5, pool=6)
    out["Chocolate Explosion"] = effect("crumb", 16, [0.4, 0.7], [1.5, 3.8], [0.08, 0.2], -7.0,
                                        ["#7B4522", "#4E2711", "#B07850"], spin=[-720, 720], pool=6)
    out["Booster Active"] = effect("star", 0, [0.6, 1.0], [0.1, 0.4], [0.08, 0.16], 1.5,
                                   ["#FFB300", "#FFE082", "#FF7043"], loop=True, rate=14, shape="ring",
                                   radius=0.45, pool=1)
    out["StarExplode"] = effect("star", 20, [0.45, 0.8], [2.0, 4.5], [0.1, 0.25], -3.0,
                                ["#FFD54F", "#FFFFFF", "#FFB300"], spin=[-360, 360], pool=3)
    return out


def particle_sprites():
    res = {}
    s = Svg(32, 32)
    g = s.radial([(0, "#FFFFFF", 1), (0.45, "#FFFFFF", 0.85), (1, "#FFFFFF", 0)])
    s.circle(16, 16, 16, g)
    res["round"] = s
    s = Svg(32, 32)
    s.poly(star_pts(16, 16.8, 15, 6.5, 5), "#FFFFFF", stroke="#E0E0E0", stroke_width="1", stroke_linejoin="round")
    res["star"] = s
    s = Svg(32, 32)
    s.poly([(5, 12), (12, 4), (22, 6), (28, 14), (25, 25), (14, 28), (6, 22)], "#F2F2F2", stroke="#A8A8A8",
           stroke_width="1.6", stroke_linejoin="round")
    s.circle(13, 13, 2.2, "#BDBDBD")
    s.circle(20, 19, 1.6, "#BDBDBD")
    res["crumb"] = s
    s = Svg(32, 32)
    g = s.radial([(0, "#FFFFFF", 1), (0.5, "#FFFFFF", 0.6), (1, "#FFFFFF", 0)])
    s.ellipse(16, 16, 16, 5, g)
    s.ellipse(16, 16, 9, 1.6, "#FFFFFF")
    res["spark"] = s
    s = Svg(32, 32)
    s.circle(16, 16, 13, "none", stroke="#FFFFFF", stroke_width="3.5")
    s.circle(16, 16, 13, "none", stroke="#FFFFFF", stroke_width="7", opacity="0.3")
    res["ring"] = s
    return res


# stripe animation: 8 frames at 24 fps; a frame is one world unit tall and is
# stretched along the column, so the beam covers 19.2 units (20 cells), enough
# to cross any board from any cell
FRAMES = 8
LENGTH = [0.2, 0.5, 0.85, 1.0, 1.0, 1.0, 1.0, 1.0]
WIDTH = [0.45, 0.75, 1.0, 1.0, 0.9, 0.75, 0.55, 0.35]
ALPHA = [1.0, 1.0, 1.0, 0.95, 0.8, 0.55, 0.3, 0.0]


def stripe_frame(colour, k, big):
    w = 288 if big else 96
    h = 100
    svg = Svg(w, h)
    col = FILL[colour]
    cx = w / 2
    L = LENGTH[k] * h
    top = (h - L) / 2
    a = ALPHA[k]
    if a <= 0:
        svg.rect(0, 0, w, h, "#000000", fill_opacity="0")
        return svg
    half = (w * 0.46 if big else w * 0.4) * WIDTH[k]
    glow = svg.linear([(0, col, 0), (0.3, col, 0.55 * a), (0.5, lighten(col, 0.4), 0.85 * a), (0.7, col, 0.55 * a),
                       (1, col, 0)], x1="0%", y1="0%", x2="100%", y2="0%")
    svg.rect(cx - half, top, 2 * half, L, glow, rx=min(half, 8))
    core = half * 0.35
    cg = svg.linear([(0, "#FFFFFF", 0), (0.5, "#FFFFFF", a), (1, "#FFFFFF", 0)], x1="0%", y1="0%", x2="100%", y2="0%")
    svg.rect(cx - core, top + 1, 2 * core, L - 2, cg, rx=min(core, 6))
    if big:
        # the two outer columns carry their own, thinner beams
        for dx in (-96, 96):
            svg.rect(cx + dx - core * 0.45, top + 2, core * 0.9, L - 4, "#FFFFFF", rx=3, opacity=f(0.7 * a))
    return svg


def make_all():
    out = []
    for name, sprite in particle_sprites().items():
        out.append(sprite.save("Effects/particle_%s.svg" % name))
    for name, data in effects().items():
        out.append(write_json("Effects/%s.json" % name, data))
    for n, colour in enumerate(COLORS, 1):
        for big in (False, True):
            frames = []
            for k in range(FRAMES):
                rel = "StripeAnim/%s_%s_%d.svg" % ("bigstripe" if big else "stripe", colour, k)
                out.append(stripe_frame(colour, k, big).save(rel))
                frames.append(rel)
            data = {"frames": frames, "fps": 24, "length": round(FRAMES / 24.0, 3), "stretch": [1.0, 19.2],
                    "loop": False}
            out.append(write_json("StripeAnim/%sStripeAnim%d.json" % ("Big" if big else "", n), data))
    return out


if __name__ == "__main__":
    for p in make_all():
        print(p)
