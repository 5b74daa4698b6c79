"""Pictures shown while one scene fades into the next."""
import math
import random

from artlib import COLORS, FILL, Svg, arc_pts, darken, f, pts2d


def loading_image():
    """A big chocolate-chip cookie with a bite out of it and crumbs flying."""
    svg = Svg(300, 300)
    cx, cy, r = 150, 140, 110
    # outline with a bite taken from the upper right
    pts = []
    bites = [(math.radians(-40), 34), (math.radians(-12), 28), (math.radians(-64), 26)]
    for k in range(180):
        a = 2 * math.pi * k / 180
        rr = r * (1 + 0.025 * math.sin(7 * a) + 0.015 * math.sin(13 * a))
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
        ux, uy = math.cos(a), math.sin(a)
        for (ba, br) in bites:
            bx, by = cx + r * math.cos(ba), cy + r * math.sin(ba)
            # where the ray from the centre enters the bite circle
            ox, oy = cx - bx, cy - by
            bq = ox * ux + oy * uy
            disc = bq * bq - (ox * ox + oy * oy - br * br)
            if disc > 0:
                t = -bq - math.sqrt(disc)
                if 0 < t < math.hypot(x - cx, y - cy):
                    x, y = cx + ux * t, cy + uy * t
        pts.append((x, y))
    svg.ellipse(cx, cy + r + 24, r * 0.85, 12, "#3A1F0C", opacity="0.25")
    svg.path(pts2d([(x, y + 8) for x, y in pts]), "#3A1F0C", opacity="0.25")
    g = svg.radial([(0, "#F7D394"), (0.6, "#E0A55C"), (1, "#B3712F")], cx="42%", cy="38%", r="62%")
    svg.path(pts2d(pts), g, stroke="#5E3416", stroke_width="5", stroke_linejoin="round")
    rnd = random.Random(9)
    chips = [(-50, -40), (10, -62), (-70, 20), (-20, 10), (40, 30), (-30, 66), (30, 78), (72, 40), (-80, -10),
             (0, -20), (60, -10)]
    for (dx, dy) in chips:
        x, y = cx + dx, cy + dy
        if math.hypot(dx, dy) > r - 14:
            continue
        cp = [(x + 9 * math.cos(a) * rnd.uniform(0.8, 1.1), y + 8 * math.sin(a) * rnd.uniform(0.8, 1.1))
              for a in [2 * math.pi * i / 7 for i in range(7)]]
        svg.path(pts2d(cp), "#4A2410", stroke="#2B1206", stroke_width="1.5", stroke_linejoin="round")
        svg.circle(x - 3, y - 3, 2, "#8A5A3A")
    svg.path(pts2d(arc_pts(cx, cy, r - 12, 190, 250, 12), closed=False), "none", stroke="#FFE9BF",
             stroke_width="6", stroke_linecap="round", opacity="0.7")
    for (x, y, s) in ((250, 40, 9), (272, 76, 6), (236, 18, 5), (284, 110, 4)):
        svg.rect(x - s / 2, y - s / 2, s, s, "#D49A5C", rx=1.5, stroke="#5E3416", stroke_width="1.5",
                 transform="rotate(%d %s %s)" % (rnd.randint(0, 90), f(x), f(y)))
    # a ring of six dots, one per cookie colour, under the cookie
    for k, c in enumerate(COLORS):
        x = 150 + (k - 2.5) * 26
        svg.circle(x, 284, 8, FILL[c], stroke=darken(FILL[c], 0.4), stroke_width="2")
    return svg


def fade_bg():
    """The backdrop of a fade: plain white, which the fade tints with its own colour. A picture of
    its own (a bakery, say) would flash between two scenes that show nothing of it."""
    w, h = 720, 1280
    svg = Svg(w, h)
    svg.rect(0, 0, w, h, "#FFFFFF")
    return svg


def make_all():
    return [loading_image().save("Prefabs/MapScene/Loading Image.svg"),
            fade_bg().save("Prefabs/MapScene/bg.svg")]


if __name__ == "__main__":
    for p in make_all():
        print(p)
