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


def bakery_bg():
    w, h = 720, 1280
    svg = Svg(w, h)
    # striped wallpaper
    svg.rect(0, 0, w, h, "#FCE6CC")
    for x in range(0, w, 60):
        svg.rect(x, 0, 30, 980, "#F8D7B4", opacity="0.8")
    # warm light from the top
    glow = svg.radial([(0, "#FFF6E0", 0.9), (1, "#FFF6E0", 0)], user=(360, 120, 520))
    svg.rect(0, 0, w, 700, glow)
    # hanging lamps
    for x in (180, 540):
        svg.line(x, 0, x, 110, "#5A3218", "4")
        svg.path("M%d 110 L%d 110 L%d 160 L%d 160 Z" % (x - 20, x + 20, x + 50, x - 50), "#B9773E",
                 stroke="#5A3218", stroke_width="4", stroke_linejoin="round")
        svg.ellipse(x, 162, 18, 8, "#FFF3C4")
    # two shelves with jars and cookies
    rnd = random.Random(4)
    for y in (420, 700):
        svg.rect(40, y, 640, 22, "#9A5C2C", rx=6, stroke="#5A3218", stroke_width="4")
        svg.rect(60, y + 22, 14, 30, "#7A4523")
        svg.rect(646, y + 22, 14, 30, "#7A4523")
        x = 70
        k = 0
        while x < 640:
            kind = k % 3
            if kind == 0:  # jar of cookies
                jw, jh = 80, 110
                svg.rect(x, y - jh, jw, jh, "#E3F2FD", rx=14, opacity="0.75", stroke="#8FB3C9", stroke_width="4")
                svg.rect(x + 8, y - jh - 16, jw - 16, 18, "#C0392B", rx=5, stroke="#7F1010", stroke_width="3")
                for j in range(3):
                    cy = y - 22 - j * 30
                    svg.circle(x + 24 + (j % 2) * 30, cy, 17, "#D89A52", stroke="#7A4418", stroke_width="2.5")
                    svg.circle(x + 24 + (j % 2) * 30, cy, 12, FILL[COLORS[(j + x) % 6]], opacity="0.9")
                x += jw + 26
            elif kind == 1:  # stack of plates with a cake
                svg.rect(x, y - 12, 110, 12, "#FFFFFF", rx=6, stroke="#C7A98A", stroke_width="3")
                svg.rect(x + 10, y - 72, 90, 60, "#F8BBD0", rx=10, stroke="#AD1457", stroke_width="3")
                svg.path("M%d %d C%d %d %d %d %d %d" % (x + 10, y - 56, x + 40, y - 40, x + 70, y - 64, x + 100,
                                                        y - 50),
                         "none", stroke="#FFFFFF", stroke_width="8", stroke_linecap="round")
                svg.circle(x + 55, y - 82, 10, "#E53935", stroke="#7F0000", stroke_width="2.5")
                x += 136
            else:  # a rolling pin and flour bag
                svg.path("M%d %d L%d %d L%d %d L%d %d Z" % (x, y, x + 70, y, x + 62, y - 96, x + 8, y - 96),
                         "#FFF8E1", stroke="#A1887F", stroke_width="4", stroke_linejoin="round")
                svg.rect(x + 14, y - 60, 42, 26, "#C9803E", rx=4, opacity="0.6")
                x += 96
            k += 1
    # counter with checkered tiles
    svg.rect(0, 980, w, 30, "#7A4523")
    svg.rect(0, 1010, w, 270, "#FFF4E0")
    for j in range(6):
        for i in range(12):
            if (i + j) % 2 == 0:
                svg.rect(i * 60, 1010 + j * 45, 60, 45, "#E8894A", opacity="0.85")
    svg.rect(0, 972, w, 14, "#B9773E")
    # cookies on the counter
    for (x, c) in ((140, "red"), (360, "yellow"), (580, "blue")):
        svg.ellipse(x, 970, 60, 10, "#3A1F0C", opacity="0.25")
        svg.circle(x, 930, 42, "#D89A52", stroke="#5E3416", stroke_width="4")
        svg.circle(x, 930, 32, FILL[c], stroke=darken(FILL[c], 0.35), stroke_width="2.5")
        svg.ellipse(x - 10, 918, 12, 5, "#FFFFFF", opacity="0.5")
    # flour dust
    for _ in range(40):
        svg.circle(rnd.uniform(0, w), rnd.uniform(0, 960), rnd.uniform(1.5, 3.5), "#FFFFFF", opacity="0.6")
    return svg


def make_all():
    return [loading_image().save("Prefabs/MapScene/Loading Image.svg"),
            bakery_bg().save("Prefabs/MapScene/bg.svg")]


if __name__ == "__main__":
    for p in make_all():
        print(p)
