"""Interface pictures: panels, buttons, icons, boosters, bars, the logo, the
level map buttons, the lucky wheel and the chests. One SVG unit is one canvas
unit of the 720 x 1280 reference canvas."""
import math
import random

from artlib import COLORS, FILL, Svg, arc_pts, darken, f, heart_pts, lighten, mix, pts2d, rounded_poly, star_pts

BROWN = "#5A3218"
CREAM = "#FFF4E0"


# ------------------------------------------------------------------ panel
def panel():
    w, h = 600, 700
    svg = Svg(w, h)
    svg.rect(4, 12, w - 8, h - 14, "#3A1F0C", rx=56, opacity="0.3")
    svg.rect(2, 2, w - 4, h - 12, "#8A5128", rx=56, stroke="#4A260F", stroke_width="4")
    svg.rect(12, 10, w - 24, h - 30, "#B9773E", rx=48)
    svg.rect(26, 26, w - 52, h - 60, "#4A260F", rx=38, opacity="0.55")
    svg.rect(28, 28, w - 56, h - 62, CREAM, rx=36)
    svg.rect(40, 40, w - 80, h - 86, "none", rx=28, stroke="#F1D7B0", stroke_width="3")
    # shine along the top of the crust
    svg.line(70, 18, w - 70, 18, "#E6AC70", "5", opacity="0.9")
    return svg


# ------------------------------------------------------------------ buttons
# Deep enough that the cream labels reach 4.5:1 over the whole face (light, mid, rim).
BUTTONS = {
    "green": ("#31803A", "#2A7431", "#174F1B"),
    "orange": ("#B5560B", "#A34C08", "#6E3300"),
    "red": ("#CC3D33", "#B82B26", "#7A1210"),
    "blue": ("#2C70C8", "#1E62B5", "#163F80"),
}
# The round buttons carry icons only, so they keep the bright orange.
ROUND = ("#FFC04D", "#FB8C00", "#A85400")


def button(colour):
    w, h = 260, 100
    light, mid, dark = BUTTONS[colour]
    svg = Svg(w, h)
    r = 38
    svg.rect(2, 10, w - 4, h - 12, darken(dark, 0.25), rx=r)
    svg.rect(2, 2, w - 4, h - 14, dark, rx=r)
    g = svg.linear([(0, light), (0.55, mid), (1, mix(mid, dark, 0.4))])
    svg.rect(6, 5, w - 12, h - 22, g, rx=r - 4)
    # A thin shine above the label, not under it.
    svg.rect(26, 8, w - 52, 9, "#FFFFFF", rx=4.5, opacity="0.25")
    svg.circle(26, 13, 4, "#FFFFFF", opacity="0.6")
    return svg


def button_round():
    svg = Svg(100, 100)
    light, mid, dark = ROUND
    svg.circle(50, 54, 46, darken(dark, 0.25))
    svg.circle(50, 48, 46, dark)
    g = svg.linear([(0, light), (0.6, mid), (1, mix(mid, dark, 0.4))])
    svg.circle(50, 46, 41, g)
    svg.ellipse(50, 26, 26, 11, "#FFFFFF", opacity="0.3")
    svg.circle(30, 28, 4, "#FFFFFF", opacity="0.7")
    return svg


def count_plate():
    """The cream plate under a goal's picture that carries the number still to clear."""
    w, h = 100, 44
    svg = Svg(w, h)
    svg.rect(1, 3, w - 2, h - 4, "#3A1F0C", rx=(h - 4) / 2, opacity="0.35")
    svg.rect(1, 1, w - 2, h - 4, "#FFF8EA", rx=(h - 4) / 2, stroke="#8A5128", stroke_width="2.5")
    return svg


# ------------------------------------------------------------------ icons (96 x 96)
def glyph(svg, d, fill="#FFFFFF", outline=BROWN, width=7, **kw):
    svg.path(d, fill, stroke=outline, stroke_width=f(width), stroke_linejoin="round", stroke_linecap="round", **kw)
    svg.path(d, fill, **kw)


def stroke_glyph(svg, d, col="#FFFFFF", w=12, outline=BROWN):
    svg.path(d, "none", stroke=outline, stroke_width=f(w + 7), stroke_linecap="round", stroke_linejoin="round")
    svg.path(d, "none", stroke=col, stroke_width=f(w), stroke_linecap="round", stroke_linejoin="round")


def icon_close():
    svg = Svg(96, 96)
    svg.circle(48, 51, 40, "#7F1010", opacity="0.5")
    g = svg.radial([(0, "#FF8A80"), (0.6, "#E53935"), (1, "#A31515")], cx="45%", cy="35%", r="65%")
    svg.circle(48, 47, 40, g, stroke="#6D0A0A", stroke_width="3.5")
    stroke_glyph(svg, "M33 32 L63 62 M63 32 L33 62", "#FFFFFF", 10, "#7F1010")
    svg.ellipse(38, 25, 12, 5, "#FFFFFF", opacity="0.35", transform="rotate(-25 38 25)")
    return svg


def icon_settings():
    svg = Svg(96, 96)
    pts = []
    teeth = 8
    for k in range(teeth * 4):
        a = math.radians(k * 360.0 / (teeth * 4) - 90 + 360.0 / (teeth * 8))
        r = 42 if (k % 4) in (0, 1) else 32
        pts.append((48 + r * math.cos(a), 48 + r * math.sin(a)))
    d = rounded_poly(pts, 3)
    svg.path(d, "#3A1F0C", opacity="0.35", transform="translate(0 3)")
    g = svg.radial([(0, "#E0E6EA"), (0.6, "#9AA6B0"), (1, "#5B6670")], cx="40%", cy="35%", r="70%")
    svg.path(d, g, stroke="#2F3840", stroke_width="3.5", stroke_linejoin="round")
    svg.circle(48, 48, 14, "#FFF4E0", stroke="#2F3840", stroke_width="3.5")
    svg.circle(48, 48, 23, "none", stroke="#FFFFFF", stroke_width="2.5", opacity="0.5")
    return svg


def note(svg):
    d = "M30 70 L30 26 L70 16 L70 62"
    stroke_glyph(svg, d, "#FFFFFF", 8)
    stroke_glyph(svg, "M30 34 L70 24", "#FFFFFF", 8)
    for (x, y) in ((22, 70), (62, 62)):
        svg.ellipse(x, y, 12, 9, "#FFFFFF", stroke=BROWN, stroke_width="4", transform="rotate(-20 %d %d)" % (x, y))


def slash(svg):
    svg.line(18, 80, 80, 16, BROWN, "17")
    svg.line(18, 80, 80, 16, "#E53935", "10")


def icon_music(on):
    svg = Svg(96, 96)
    note(svg)
    if not on:
        slash(svg)
    return svg


def speaker(svg):
    glyph(svg, "M14 38 L30 38 L50 20 L50 76 L30 58 L14 58 Z", "#FFFFFF", BROWN, 7)


def icon_sound(on):
    svg = Svg(96, 96)
    speaker(svg)
    if on:
        stroke_glyph(svg, "M60 36 Q68 48 60 60", "#FFFFFF", 6)
        stroke_glyph(svg, "M70 26 Q84 48 70 70", "#FFFFFF", 6)
    else:
        stroke_glyph(svg, "M62 36 L84 60 M84 36 L62 60", "#E53935", 7)
    return svg


def icon_tick():
    svg = Svg(96, 96)
    d = "M16 50 L38 72 L82 24"
    svg.path(d, "none", stroke="#1B4D1E", stroke_width="24", stroke_linecap="round", stroke_linejoin="round",
             transform="translate(0 3)", opacity="0.5")
    svg.path(d, "none", stroke="#1B4D1E", stroke_width="24", stroke_linecap="round", stroke_linejoin="round")
    svg.path(d, "none", stroke="#66D05A", stroke_width="15", stroke_linecap="round", stroke_linejoin="round")
    svg.path("M20 48 L38 66", "none", stroke="#C8F5B8", stroke_width="4", stroke_linecap="round", opacity="0.8")
    return svg


def icon_add():
    svg = Svg(96, 96)
    svg.circle(48, 51, 40, "#1B4D1E", opacity="0.5")
    g = svg.radial([(0, "#B9F6A8"), (0.6, "#43A047"), (1, "#1E6B22")], cx="45%", cy="35%", r="65%")
    svg.circle(48, 47, 40, g, stroke="#1B4D1E", stroke_width="3.5")
    stroke_glyph(svg, "M48 26 L48 68 M27 47 L69 47", "#FFFFFF", 11, "#1B4D1E")
    svg.ellipse(38, 25, 12, 5, "#FFFFFF", opacity="0.35", transform="rotate(-25 38 25)")
    return svg


def coin(svg, cx, cy, r):
    svg.circle(cx, cy + r * 0.09, r, "#8A5A00")
    g = svg.radial([(0, "#FFF59D"), (0.55, "#FFC928"), (1, "#E09000")], cx="40%", cy="35%", r="65%")
    svg.circle(cx, cy, r, g, stroke="#8A5A00", stroke_width=f(r * 0.08))
    svg.circle(cx, cy, r * 0.72, "none", stroke="#C98A00", stroke_width=f(r * 0.07))
    # a little cookie stamped on the coin
    svg.circle(cx, cy, r * 0.42, "#F6B73C", stroke="#B57400", stroke_width=f(r * 0.06))
    for (dx, dy) in ((-0.15, -0.12), (0.16, -0.05), (-0.02, 0.18)):
        svg.circle(cx + dx * r, cy + dy * r, r * 0.07, "#9A5E00")
    svg.ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.28, r * 0.12, "#FFFFFF", opacity="0.6",
                transform="rotate(-35 %s %s)" % (f(cx - r * 0.35), f(cy - r * 0.45)))


def icon_coin():
    svg = Svg(96, 96)
    coin(svg, 48, 46, 40)
    return svg


def icon_heart():
    svg = Svg(96, 96)
    pts = heart_pts(48, 50, 84)
    svg.poly([(x, y + 3) for x, y in pts], "#6D0A0A", opacity="0.4")
    g = svg.radial([(0, "#FF8A80"), (0.55, "#E53935"), (1, "#A31515")], cx="40%", cy="35%", r="65%")
    svg.poly(pts, g, stroke="#6D0A0A", stroke_width="3.5", stroke_linejoin="round")
    svg.ellipse(30, 32, 10, 6, "#FFFFFF", opacity="0.6", transform="rotate(-35 30 32)")
    return svg


def lock(svg, cx, cy, s):
    def P(x, y):
        return "%s %s" % (f(cx + x * s), f(cy + y * s))
    svg.path("M" + P(-18, -2) + " L" + P(-18, -18) + " C" + P(-18, -42) + " " + P(18, -42) + " " + P(18, -18) + " L"
             + P(18, -2), "none", stroke="#3A3F45", stroke_width=f(16 * s), stroke_linecap="round")
    svg.path("M" + P(-18, -2) + " L" + P(-18, -18) + " C" + P(-18, -42) + " " + P(18, -42) + " " + P(18, -18) + " L"
             + P(18, -2), "none", stroke="#B0BEC5", stroke_width=f(9 * s), stroke_linecap="round")
    g = svg.linear([(0, "#FFE082"), (1, "#E09000")])
    svg.rect(cx - 28 * s, cy - 6 * s, 56 * s, 44 * s, g, rx=8 * s, stroke="#6B4400", stroke_width=f(3.5 * s))
    svg.circle(cx, cy + 12 * s, 6 * s, "#5A3A00")
    svg.rect(cx - 2.5 * s, cy + 12 * s, 5 * s, 14 * s, "#5A3A00", rx=2 * s)
    svg.rect(cx - 22 * s, cy - 1 * s, 10 * s, 30 * s, "#FFFFFF", rx=4 * s, opacity="0.35")


def icon_lock():
    svg = Svg(96, 96)
    lock(svg, 48, 46, 1.0)
    return svg


def icon_play():
    svg = Svg(96, 96)
    d = rounded_poly([(30, 16), (80, 48), (30, 80)], 8)
    glyph(svg, d, "#FFFFFF", BROWN, 8)
    return svg


def icon_home():
    svg = Svg(96, 96)
    d = rounded_poly([(48, 12), (86, 46), (74, 46), (74, 84), (22, 84), (22, 46), (10, 46)], 4)
    glyph(svg, d, "#FFFFFF", BROWN, 8)
    svg.rect(40, 58, 16, 26, "#D49A5C", rx=3, stroke=BROWN, stroke_width="3.5")
    return svg


def icon_replay():
    svg = Svg(96, 96)
    a0, a1 = -60.0, 230.0
    pts = arc_pts(48, 50, 28, a0, a1, 30)
    stroke_glyph(svg, pts2d(pts, closed=False), "#FFFFFF", 11)
    # arrow head at the end of the arc, along its direction of travel
    t = math.radians(a1)
    ex, ey = pts[-1]
    tx, ty = -math.sin(t), math.cos(t)
    nx, ny = math.cos(t), math.sin(t)
    head = [(ex + tx * 16, ey + ty * 16), (ex + nx * 15 - tx * 4, ey + ny * 15 - ty * 4),
            (ex - nx * 15 - tx * 4, ey - ny * 15 - ty * 4)]
    glyph(svg, rounded_poly(head, 3), "#FFFFFF", BROWN, 7)
    return svg


# ------------------------------------------------------------------ boosters (120 x 120)
def badge(svg, ring="#D49A5C"):
    svg.circle(60, 64, 54, "#3A1F0C", opacity="0.3")
    svg.circle(60, 60, 54, "#6B3A1E")
    g = svg.radial([(0, "#FFF8EA"), (0.7, "#FBE3BE"), (1, "#E8C28C")], cx="45%", cy="40%", r="60%")
    svg.circle(60, 60, 48, g, stroke=ring, stroke_width="3")


def mini_cookie(svg, cx, cy, r, colour):
    c = FILL[colour]
    svg.circle(cx, cy + r * 0.08, r, "#3A1F0C", opacity="0.3")
    svg.circle(cx, cy, r, "#D89A52", stroke="#5E3416", stroke_width=f(r * 0.08))
    g = svg.radial([(0, lighten(c, 0.45)), (1, darken(c, 0.15))], cx="40%", cy="35%", r="60%")
    svg.circle(cx, cy, r * 0.76, g)


def booster_single():
    svg = Svg(120, 120)
    badge(svg)
    mini_cookie(svg, 46, 78, 20, "red")
    # a wooden mallet striking the cookie
    svg.group([
        '<rect x="54" y="20" width="12" height="62" rx="5" fill="#B07840" stroke="#4E2A0E" stroke-width="3"/>',
        '<rect x="30" y="12" width="60" height="28" rx="9" fill="#8D6E63" stroke="#3E2723" stroke-width="3.5"/>',
        '<rect x="36" y="16" width="48" height="7" rx="3.5" fill="#FFFFFF" opacity="0.35"/>',
    ], transform="rotate(38 60 60)")
    for (x1, y1, x2, y2) in ((20, 56, 12, 50), (24, 46, 18, 36), (66, 92, 76, 98)):
        svg.line(x1, y1, x2, y2, "#FB8C00", "4")
    return svg


def double_arrow(svg, x1, y1, x2, y2, col="#FFFFFF"):
    ang = math.atan2(y2 - y1, x2 - x1)
    L = math.hypot(x2 - x1, y2 - y1)
    ux, uy = math.cos(ang), math.sin(ang)
    nx, ny = -uy, ux
    w, hw, hl = 3.5, 12, 15
    pts = [
        (x1, y1),
        (x1 + ux * hl + nx * hw, y1 + uy * hl + ny * hw),
        (x1 + ux * hl + nx * w, y1 + uy * hl + ny * w),
        (x2 - ux * hl + nx * w, y2 - uy * hl + ny * w),
        (x2 - ux * hl + nx * hw, y2 - uy * hl + ny * hw),
        (x2, y2),
        (x2 - ux * hl - nx * hw, y2 - uy * hl - ny * hw),
        (x2 - ux * hl - nx * w, y2 - uy * hl - ny * w),
        (x1 + ux * hl - nx * w, y1 + uy * hl - ny * w),
        (x1 + ux * hl - nx * hw, y1 + uy * hl - ny * hw),
    ]
    del L
    d = rounded_poly(pts, 2.5)
    svg.path(d, col, stroke=BROWN, stroke_width="7", stroke_linejoin="round")
    svg.path(d, col)


def booster_row():
    svg = Svg(120, 120)
    badge(svg)
    svg.rect(14, 44, 92, 32, "#FFE9A8", rx=16, opacity="0.9")
    double_arrow(svg, 6, 60, 114, 60, "#FFFFFF")
    for k, x in enumerate((36, 60, 84)):
        mini_cookie(svg, x, 60, 13, ["blue", "green", "yellow"][k])
    return svg


def booster_column():
    svg = Svg(120, 120)
    badge(svg)
    svg.rect(44, 14, 32, 92, "#FFE9A8", rx=16, opacity="0.9")
    double_arrow(svg, 60, 6, 60, 114, "#FFFFFF")
    for k, y in enumerate((36, 60, 84)):
        mini_cookie(svg, 60, y, 13, ["purple", "orange", "red"][k])
    return svg


def choc_ball(svg, cx, cy, r, n=16):
    g = svg.radial([(0, "#8A5230"), (0.45, "#4E2712"), (1, "#1F0E06")], cx="38%", cy="32%", r="62%")
    svg.circle(cx, cy, r, g, stroke="#160904", stroke_width=f(max(1.5, r * 0.05)))
    for k in range(n):
        rr = r * 0.8 * math.sqrt((k + 0.6) / n)
        a = k * 137.508
        x = cx + rr * math.cos(math.radians(a))
        y = cy + rr * math.sin(math.radians(a))
        rot = math.radians(a * 1.7 + 20)
        L = r * 0.085
        dx, dy = L * math.cos(rot), L * math.sin(rot)
        svg.line(x - dx, y - dy, x + dx, y + dy, FILL[COLORS[k % 6]], f(r * 0.09))
    svg.ellipse(cx - r * 0.32, cy - r * 0.44, r * 0.3, r * 0.16, "#FFFFFF", opacity="0.3",
                transform="rotate(-32 %s %s)" % (f(cx - r * 0.32), f(cy - r * 0.44)))


def booster_rainbow():
    svg = Svg(120, 120)
    badge(svg)
    # rainbow arcs behind the ball
    for k, c in enumerate(["#E53935", "#FB8C00", "#FDD835", "#43A047", "#3B7DD8", "#8E44AD"]):
        r = 44 - k * 4
        svg.path(pts2d(arc_pts(60, 66, r, 180, 360, 24), closed=False), "none", stroke=c, stroke_width="4.4")
    choc_ball(svg, 60, 68, 28)
    return svg


def booster_oven():
    svg = Svg(120, 120)
    badge(svg)
    g = svg.linear([(0, "#F5F5F5"), (1, "#B0BEC5")])
    svg.rect(22, 24, 76, 74, g, rx=10, stroke="#37474F", stroke_width="3.5")
    svg.rect(22, 24, 76, 16, "#90A4AE", rx=8, stroke="#37474F", stroke_width="3")
    for x in (36, 52, 68, 84):
        svg.circle(x, 32, 3.6, "#37474F")
    glow = svg.radial([(0, "#FFF59D"), (0.5, "#FFB300"), (1, "#E65100")], cx="50%", cy="60%", r="60%")
    svg.rect(32, 48, 56, 38, glow, rx=6, stroke="#37474F", stroke_width="3")
    mini_cookie(svg, 60, 70, 11, "orange")
    svg.line(36, 52, 48, 52, "#FFFFFF", "3", opacity="0.7")
    svg.rect(40, 90, 40, 5, "#37474F", rx=2.5)
    for x in (44, 60, 76):
        svg.path("M%d 22 Q%d 14 %d 8" % (x, x - 5, x), "none", stroke="#E65100", stroke_width="3.2",
                 stroke_linecap="round", opacity="0.8")
    return svg


def digit_five(svg, x, y, s, col="#FFFFFF"):
    d = "M%s %s L%s %s L%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s" % (
        f(x + 22 * s), f(y), f(x + 4 * s), f(y), f(x + 2 * s), f(y + 18 * s),
        f(x + 14 * s), f(y + 12 * s), f(x + 26 * s), f(y + 18 * s), f(x + 26 * s), f(y + 28 * s),
        f(x + 26 * s), f(y + 40 * s), f(x + 8 * s), f(y + 44 * s), f(x + 0 * s), f(y + 36 * s))
    stroke_glyph(svg, d, col, 9 * s)


def booster_five_moves():
    svg = Svg(120, 120)
    badge(svg, "#43A047")
    # a footprint-like moves token: green disc with "+5"
    g = svg.radial([(0, "#A5E88F"), (0.6, "#43A047"), (1, "#1F6B22")], cx="45%", cy="35%", r="65%")
    svg.circle(60, 60, 38, g, stroke="#1B4D1E", stroke_width="3.5")
    stroke_glyph(svg, "M28 60 L48 60 M38 50 L38 70", "#FFFFFF", 8)
    digit_five(svg, 56, 38, 1.0)
    return svg


def booster_begin_rainbow():
    svg = Svg(120, 120)
    badge(svg, "#8E44AD")
    choc_ball(svg, 58, 62, 34, 20)
    svg.poly(star_pts(92, 28, 16, 7, 4, 0), "#FFF59D", stroke="#C17900", stroke_width="2.5", stroke_linejoin="round")
    svg.poly(star_pts(24, 94, 9, 4, 4, 0), "#FFFFFF", opacity="0.9")
    return svg


def booster_begin_bomb():
    svg = Svg(120, 120)
    badge(svg, "#E53935")
    mini_cookie(svg, 60, 66, 34, "red")
    svg.circle(60, 66, 30, "none", stroke="#7F1010", stroke_width="8", opacity="0.4")
    svg.circle(60, 66, 30, "none", stroke="#FFFFFF", stroke_width="5.5")
    bx, by = 60, 34
    for sx in (-1, 1):
        d = "M%s %s C%s %s %s %s %s %sZ" % (f(bx), f(by), f(bx + sx * 12), f(by - 20), f(bx + sx * 30), f(by - 6),
                                             f(bx), f(by))
        svg.path(d, "#FFFFFF", stroke="#7F1010", stroke_width="3", stroke_linejoin="round")
    svg.circle(bx, by, 6, "#FFFFFF", stroke="#7F1010", stroke_width="3")
    svg.poly(star_pts(96, 98, 10, 4.5, 4, 0), "#FFF59D", stroke="#C17900", stroke_width="2")
    return svg


# ------------------------------------------------------------------ bars
def top_bar():
    w, h = 720, 200
    svg = Svg(w, h)
    g = svg.linear([(0, "#8A5128"), (0.7, "#B9773E"), (1, "#A7662F")])
    svg.path("M0 0 L720 0 L720 160 C720 176 708 182 692 182 L28 182 C12 182 0 176 0 160 Z", g)
    # icing drip along the bottom edge
    d = "M0 150 "
    x = 0
    rnd = random.Random(7)
    while x < 720:
        wv = rnd.choice((40, 48, 56))
        dep = rnd.choice((10, 18, 26))
        d += "C%s 150 %s %s %s %s C%s %s %s 150 %s 150 " % (
            f(x + wv * 0.25), f(x + wv * 0.2), f(150 + dep), f(x + wv * 0.5), f(150 + dep),
            f(x + wv * 0.8), f(150 + dep), f(x + wv * 0.75), f(min(x + wv, 720)))
        x += wv
    svg.path("M0 0 L720 0 L720 150 " + d[len("M0 150 "):].replace("M", "") + " Z", "none")
    svg.rect(0, 0, 720, 150, "#FBE3C4")
    svg.path(d + "L720 0 L0 0 Z", "#FBE3C4")
    svg.path(d, "none", stroke="#E8C28C", stroke_width="3")
    svg.rect(0, 0, 720, 12, "#F3D0A0", opacity="0.8")
    # soft inset panels where the level, moves and score sit
    for (x, y, ww, hh) in ((16, 18, 210, 116), (255, 14, 210, 124), (494, 18, 210, 116)):
        svg.rect(x, y + 3, ww, hh, "#C99862", rx=26, opacity="0.45")
        svg.rect(x, y, ww, hh, "#FFF6E8", rx=26, stroke="#E2B985", stroke_width="3")
    for (x, y) in ((60, 160), (200, 170), (350, 168), (520, 164), (660, 172)):
        svg.circle(x, y, 2.5, "#FFFFFF", opacity="0.6")
    return svg


def progress_back():
    svg = Svg(400, 30)
    svg.rect(1, 2, 398, 27, "#FFFFFF", rx=13.5, opacity="0.6")
    svg.rect(1, 1, 398, 26, "#6B3A1E", rx=13)
    svg.rect(4, 4, 392, 20, "#3A1F0C", rx=10)
    svg.rect(6, 15, 388, 7, "#2A1508", rx=3.5, opacity="0.6")
    return svg


def progress_fill():
    svg = Svg(400, 30)
    g = svg.linear([(0, "#FFF59D"), (0.45, "#FFC928"), (1, "#F08C00")])
    svg.rect(4, 4, 392, 20, g, rx=10)
    svg.rect(12, 7, 376, 5, "#FFFFFF", rx=2.5, opacity="0.55")
    for x in range(24, 390, 36):
        svg.circle(x, 18, 2, "#E65100", opacity="0.35")
    return svg


# ------------------------------------------------------------------ logo
def glyph_paths(ch):
    """Stroke outlines of one letter: (list of point lists, list of dots, width).
    Origin at the baseline, left; y grows down, cap height 84, x-height 54."""
    def arc(cx, cy, rx, ry, a0, a1, n=26):
        return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
                 cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]
    if ch == "C":
        return [arc(34, -42, 34, 42, -40, -320)], [], 70
    if ch == "o":
        return [arc(24, -27, 24, 27, 0, 360, 36)], [], 48
    if ch == "k":
        return [[(0, -86), (0, 0)], [(36, -54), (4, -26), (38, 0)]], [], 38
    if ch == "i":
        return [[(0, -52), (0, 0)]], [(0, -78)], 0
    if ch == "e":
        return [[(2, -28), (47, -28)] + arc(24, -27, 23, 27, -2, -320)[1:]], [], 48
    if ch == "a":
        return [arc(22, -27, 22, 26, -20, -380), [(46, -54), (46, 0)]], [], 46
    if ch == "d":
        return [arc(22, -27, 22, 26, -20, -380), [(46, -88), (46, 0)]], [], 46
    if ch == "c":
        return [arc(25, -27, 25, 27, -45, -315)], [], 46
    if ch == "s":
        pts = []
        # two half turns: top bowl to the left, bottom bowl to the right
        pts += arc(20, -40, 18, 13, -20, -270)
        pts += arc(20, -14, 20, 13, -90, 160)[1:]
        return [pts], [], 40
    raise KeyError(ch)


def draw_word(svg, word, x0, base, scale, colours, width=15, gap=20):
    x = x0
    layers = []
    for k, ch in enumerate(word):
        lines, dots, w = glyph_paths(ch)
        col = colours[k % len(colours)]
        ds = []
        for ln in lines:
            ds.append(pts2d([(x + px * scale, base + py * scale) for px, py in ln], closed=False))
        layers.append((ds, [(x + px * scale, base + py * scale) for px, py in dots], col))
        x += (w + gap) * scale
    sw = width * scale
    for passno, (extra, col_override, dy, op) in enumerate(
            ((14, "#3A1F0C", 7, "0.35"), (13, "#4A260F", 0, None), (0, None, 0, None), (0, "#FFFFFF", -2.5, "0.45"))):
        for ds, dots, col in layers:
            c = col_override or col
            w = sw + extra * scale if passno < 3 else sw * 0.28
            for d in ds:
                if dy:
                    svg.path(d, "none", stroke=c, stroke_width=f(w), stroke_linecap="round",
                             stroke_linejoin="round", opacity=op, transform="translate(0 %s)" % f(dy * scale))
                else:
                    svg.path(d, "none", stroke=c, stroke_width=f(w), stroke_linecap="round",
                             stroke_linejoin="round", opacity=op)
            for (px, py) in dots:
                r = w / 2 + (2 * scale if passno < 3 else 0)
                if passno == 3:
                    svg.circle(px - 1.5 * scale, py - 2.5 * scale, r, c, opacity=op)
                elif dy:
                    svg.circle(px, py + dy * scale, r, c, opacity=op)
                else:
                    svg.circle(px, py, r, c, opacity=op)
    return x


def word_width(word, scale, gap=20):
    return sum((glyph_paths(ch)[2] + gap) * scale for ch in word) - gap * scale


def title_logo():
    w, h = 640, 400
    svg = Svg(w, h)
    # a ribbon of dough behind the words
    svg.path("M30 220 C120 180 520 180 610 220 L600 330 C520 300 120 300 40 330 Z", "#3A1F0C", opacity="0.25",
             transform="translate(0 8)")
    g = svg.linear([(0, "#FFD18A"), (1, "#E79A45")])
    svg.path("M30 220 C120 180 520 180 610 220 L600 330 C520 300 120 300 40 330 Z", g, stroke="#5A3218",
             stroke_width="6", stroke_linejoin="round")
    s1 = 1.45
    ww = word_width("Cookie", s1)
    draw_word(svg, "Cookie", (w - ww) / 2 - 6, 160, s1, ["#F6B24A", "#FFE0A8", "#FFE0A8", "#F6B24A", "#F6B24A",
                                                          "#F6B24A"], width=16)
    s2 = 1.05
    ww = word_width("Cascade", s2)
    draw_word(svg, "Cascade", (w - ww) / 2, 300, s2, [FILL[c] for c in ("red", "orange", "yellow", "green", "blue",
                                                                         "purple", "red")], width=17)
    # chocolate chips on the two o's of Cookie
    x = (640 - word_width("Cookie", s1)) / 2 - 6
    for k in (1, 2):
        ox = x + (70 + 20) * s1 + (k - 1) * (48 + 20) * s1 + 24 * s1
        oy = 160 - 27 * s1
        for (dx, dy) in ((-30, -16), (24, -22), (30, 14), (-22, 24), (2, -36)):
            svg.circle(ox + dx * s1 * 0.8, oy + dy * s1 * 0.8, 4.2, "#5A2E12")
    for (x, y, r) in ((40, 60, 14), (600, 90, 10), (590, 360, 12), (60, 370, 9)):
        svg.poly(star_pts(x, y, r, r * 0.4, 4, 0), "#FFFFFF", opacity="0.9")
    return svg


# ------------------------------------------------------------------ map buttons
def level_button(kind):
    svg = Svg(110, 110)
    if kind == "locked":
        svg.circle(55, 60, 48, "#2E2A26", opacity="0.35")
        svg.circle(55, 55, 48, "#6D655E")
        g = svg.radial([(0, "#D6CFC8"), (0.7, "#A9A098"), (1, "#857C74")], cx="45%", cy="35%", r="65%")
        svg.circle(55, 55, 42, g)
        for (dx, dy) in ((-20, -18), (22, -14), (-24, 16), (18, 24)):
            svg.circle(55 + dx, 55 + dy, 3.2, "#6D655E", opacity="0.6")
        # A small lock at the lower right, clear of the level number drawn over the button.
        lock(svg, 87, 84, 0.46)
        return svg
    if kind == "current":
        svg.circle(55, 55, 54, "#FFE082", opacity="0.45")
        svg.circle(55, 60, 46, "#7A1E3C", opacity="0.35")
        svg.circle(55, 55, 46, "#A3204B")
        g = svg.radial([(0, "#FFB3C9"), (0.6, "#F0567F"), (1, "#C72A57")], cx="45%", cy="35%", r="65%")
        svg.circle(55, 55, 40, g)
        svg.circle(55, 55, 43, "none", stroke="#FFFFFF", stroke_width="3.5")
    else:
        svg.circle(55, 60, 46, "#5A3218", opacity="0.35")
        svg.circle(55, 55, 46, "#8A5128")
        g = svg.radial([(0, "#FFE7A8"), (0.6, "#F3B85A"), (1, "#D08A35")], cx="45%", cy="35%", r="65%")
        svg.circle(55, 55, 40, g)
        for (dx, dy) in ((-26, -14), (28, -8), (-22, 22), (24, 24), (0, 34)):
            svg.circle(55 + dx, 55 + dy, 3.4, "#7A4418", opacity="0.75")
    svg.ellipse(55, 30, 24, 9, "#FFFFFF", opacity="0.35")
    svg.circle(34, 34, 4, "#FFFFFF", opacity="0.7")
    return svg


# ------------------------------------------------------------------ wheel
WHEEL_COLOURS = ["#E53935", "#FDD835", "#3B7DD8", "#FB8C00", "#43A047", "#F06292"]
WHEEL_SECTORS = 12
WHEEL_SIDE = 500  # canvas units the game shows the wheel at
WHEEL_LABEL_RADIUS = 128  # canvas units from the hub to the middle of a sector's value


def wheel_sector_angle(n):
    """SVG angle (degrees, y down) of the middle of sector n (1 to 12): sector 1 under the pointer
    at the top when the wheel rests at 0, the next ones clockwise 30 degrees apart. The game turns
    the wheel the negative way and stops it at -30 * k, which brings sector 13 - k (k = 1..11) or
    sector 1 (k = 0 or 12) under the pointer; the labels are placed by the same rule."""
    return -90 + (n - 1) * 30


def wheel():
    w = 560
    c = w / 2
    svg = Svg(w, w)
    svg.circle(c, c + 8, 272, "#3A1F0C", opacity="0.3")
    svg.circle(c, c, 272, "#6B3A1E")
    g = svg.linear([(0, "#FFE082"), (1, "#D08A00")], x1="0%", y1="0%", x2="100%", y2="100%")
    svg.circle(c, c, 262, g)
    R = 236
    half = 180 / WHEEL_SECTORS
    for n in range(1, WHEEL_SECTORS + 1):
        a = wheel_sector_angle(n)
        pts = [(c, c)] + arc_pts(c, c, R, a - half, a + half, 12)
        col = WHEEL_COLOURS[(n - 1) % len(WHEEL_COLOURS)]
        gg = svg.radial([(0, lighten(col, 0.55)), (0.7, col), (1, darken(col, 0.1))], user=(c, c, R))
        svg.poly(pts, gg)
    for n in range(1, WHEEL_SECTORS + 1):
        a = math.radians(wheel_sector_angle(n) - half)
        svg.line(c, c, c + R * math.cos(a), c + R * math.sin(a), "#FFF4E0", "5")
    # a coin near the rim of every sector; the game writes the sector's value under it
    for n in range(1, WHEEL_SECTORS + 1):
        a = math.radians(wheel_sector_angle(n))
        coin(svg, c + 200 * math.cos(a), c + 200 * math.sin(a), 20)
    # a cream plate under every value, so dark numbers read on any sector colour; the game's label
    # radius (128 of a 500-unit wheel) in picture units, turned like its label
    plate_r = WHEEL_LABEL_RADIUS * w / WHEEL_SIDE
    for n in range(1, WHEEL_SECTORS + 1):
        a = wheel_sector_angle(n)
        x, y = c + plate_r * math.cos(math.radians(a)), c + plate_r * math.sin(math.radians(a))
        svg.rect(x - 32, y - 22, 64, 44, "#FFF4E0", rx=14, stroke="#8A5A00", stroke_width="3",
                 transform="rotate(%s %s %s)" % (f(a + 90), f(x), f(y)))
    svg.circle(c, c, R, "none", stroke="#8A5A00", stroke_width="5")
    # light bulbs on the rim, one on every sector line and one in every sector
    for k in range(2 * WHEEL_SECTORS):
        a = math.radians(-90 - half + k * half)
        x, y = c + 250 * math.cos(a), c + 250 * math.sin(a)
        svg.circle(x, y, 7, "#8A5A00")
        svg.circle(x, y, 5, "#FFFDE7" if k % 2 == 0 else "#FFB300")
    hub = svg.radial([(0, "#FFF3C4"), (0.6, "#F3B85A"), (1, "#B8742E")], cx="40%", cy="35%", r="65%")
    svg.circle(c, c + 4, 46, "#3A1F0C", opacity="0.35")
    svg.circle(c, c, 46, hub, stroke="#6B3A1E", stroke_width="6")
    for (dx, dy) in ((-16, -12), (14, -18), (18, 12), (-12, 18), (0, 0)):
        svg.circle(c + dx, c + dy, 5, "#6B3A17")
    return svg


def icon_metals():
    # a stack of three silver ingots
    svg = Svg(96, 96)
    silver = svg.linear([(0, "#F5F7FA"), (0.5, "#B8C2CC"), (1, "#7D8894")])
    for (x, y) in ((14, 52), (50, 52), (32, 26)):
        svg.path("M%d %d L%d %d L%d %d L%d %d Z" % (x + 6, y, x + 26, y, x + 32, y + 22, x, y + 22), silver,
                 stroke="#4A525C", stroke_width="3", stroke_linejoin="round")
        svg.line(x + 9, y + 5, x + 22, y + 5, "#FFFFFF", "3", opacity="0.8")
    return svg


def icon_gems():
    # a cut gem, green like its log line
    svg = Svg(96, 96)
    svg.poly([(18, 38), (32, 18), (64, 18), (78, 38), (48, 82)], "#1B5E20", transform="translate(0 4)", opacity="0.35")
    body = svg.linear([(0, "#B9F6CA"), (0.5, "#43A047"), (1, "#1B5E20")], x1="0%", y1="0%", x2="100%", y2="100%")
    svg.poly([(18, 36), (32, 16), (64, 16), (78, 36), (48, 80)], body, stroke="#0D3B12", stroke_width="3",
             stroke_linejoin="round")
    svg.poly([(18, 36), (78, 36)], "none", closed=False, stroke="#0D3B12", stroke_width="2")
    svg.poly([(32, 16), (40, 36), (48, 80), (56, 36), (64, 16)], "none", closed=False, stroke="#0D3B12",
             stroke_width="2", opacity="0.7")
    svg.poly([(34, 20), (44, 20), (38, 32)], "#FFFFFF", opacity="0.7")
    return svg


def icon_gift():
    # the daily reward: a wrapped box with a bow
    svg = Svg(96, 96)
    svg.rect(14, 42, 68, 44, "#3A1F0C", rx=6, opacity="0.3", transform="translate(0 4)")
    svg.rect(14, 42, 68, 44, "#E53935", rx=6, stroke="#7A1010", stroke_width="3")
    svg.rect(10, 30, 76, 16, "#EF5350", rx=5, stroke="#7A1010", stroke_width="3")
    svg.rect(42, 30, 12, 56, "#FDD835", stroke="#8A6A00", stroke_width="2.5")
    svg.ellipse(36, 24, 13, 8, "#FDD835", stroke="#8A6A00", stroke_width="2.5", transform="rotate(-25 36 24)")
    svg.ellipse(60, 24, 13, 8, "#FDD835", stroke="#8A6A00", stroke_width="2.5", transform="rotate(25 60 24)")
    svg.circle(48, 28, 6, "#FBC02D", stroke="#8A6A00", stroke_width="2.5")
    return svg


def icon_wheel():
    # the lucky spin button: a little wheel
    svg = Svg(96, 96)
    c, R = 48, 38
    svg.circle(c, c + 3, R + 4, "#3A1F0C", opacity="0.3")
    svg.circle(c, c, R + 4, "#6B3A1E")
    for k in range(8):
        a0 = -90 - 22.5 + k * 45
        svg.poly([(c, c)] + arc_pts(c, c, R, a0, a0 + 45, 6), WHEEL_COLOURS[k % len(WHEEL_COLOURS)])
    svg.circle(c, c, 9, "#F3B85A", stroke="#6B3A1E", stroke_width="3")
    svg.path("M40 2 L56 2 L48 16 Z", "#C62828", stroke="#6D0A0A", stroke_width="2")
    return svg


def notification_mark():
    svg = Svg(40, 40)
    svg.circle(20, 20, 17, "#C62828", stroke="#FFFFFF", stroke_width="4")
    svg.rect(17, 9, 6, 14, "#FFFFFF", rx=3)
    svg.circle(20, 29, 3.5, "#FFFFFF")
    return svg


def wheel_pointer():
    svg = Svg(80, 110)
    d = "M40 104 L8 36 C0 18 14 4 40 4 C66 4 80 18 72 36 Z"
    svg.path(d, "#3A1F0C", opacity="0.3", transform="translate(0 5)")
    g = svg.linear([(0, "#FF8A80"), (1, "#C62828")], x1="0%", y1="0%", x2="100%", y2="0%")
    svg.path(d, g, stroke="#6D0A0A", stroke_width="4", stroke_linejoin="round")
    svg.circle(40, 32, 13, "#FFF4E0", stroke="#6D0A0A", stroke_width="3.5")
    svg.path("M20 22 Q24 12 36 10", "none", stroke="#FFFFFF", stroke_width="4", stroke_linecap="round",
             opacity="0.6")
    return svg


# ------------------------------------------------------------------ chests
def chest(open_):
    w, h = 220, 200
    svg = Svg(w, h)
    svg.ellipse(110, 188, 96, 10, "#3A1F0C", opacity="0.3")
    wood = svg.linear([(0, "#C27A3A"), (1, "#7A4418")])
    gold = svg.linear([(0, "#FFE082"), (1, "#C98A00")])
    if open_:
        # glow and coins spilling from the open chest
        # lid swung back
        svg.path("M26 84 L38 22 C40 12 180 12 182 22 L194 84 Z", "#5A2E12", stroke="#3A1F0C", stroke_width="4",
                 stroke_linejoin="round")
        svg.path("M36 80 L46 30 L174 30 L184 80 Z", "#3A1F0C", opacity="0.6")
        glow = svg.radial([(0, "#FFFDE7", 0.95), (0.5, "#FFE082", 0.6), (1, "#FFB300", 0)], cx="50%", cy="50%",
                          r="50%")
        svg.ellipse(110, 80, 96, 62, glow)
        for (x, y, r) in ((70, 86, 16), (102, 78, 17), (136, 84, 16), (86, 96, 15), (122, 98, 15), (156, 94, 13)):
            coin(svg, x, y, r)
        for (x, y, s) in ((40, 40, 10), (182, 48, 8), (110, 30, 12)):
            svg.poly(star_pts(x, y, s, s * 0.35, 4, 0), "#FFFFFF", opacity="0.95")
        top = 100
    else:
        top = 96
        svg.path("M20 %d L20 60 C20 26 200 26 200 60 L200 %d Z" % (top, top), wood, stroke="#3A1F0C",
                 stroke_width="4", stroke_linejoin="round")
        for x in (60, 160):
            svg.rect(x - 9, 34, 18, top - 34, gold, stroke="#6B4400", stroke_width="3")
        svg.line(34, 50, 90, 40, "#E8A868", "4", opacity="0.6")
    svg.rect(16, top, 188, 82, wood, rx=8, stroke="#3A1F0C", stroke_width="4")
    for y in (top + 26, top + 52):
        svg.line(22, y, 198, y, "#5A2E12", "2.5", opacity="0.6")
    for x in (60, 160):
        svg.rect(x - 9, top, 18, 82, gold, stroke="#6B4400", stroke_width="3")
    svg.rect(12, top - 6, 196, 14, gold, rx=5, stroke="#6B4400", stroke_width="3")
    svg.rect(92, top - 4, 36, 40, gold, rx=6, stroke="#6B4400", stroke_width="3")
    svg.circle(110, top + 12, 5, "#5A3A00")
    svg.rect(108, top + 12, 4, 14, "#5A3A00", rx=2)
    return svg


# ------------------------------------------------------------------ tutorial hand
# The fingertip is at (38, 8) of the 96 x 96 picture: the game puts that point on the piece.
HAND_TIP = (38, 8)


def hand():
    svg = Svg(96, 96)
    skin, outline, cuff = "#FFE2C6", BROWN, "#3B7DD8"
    shapes = [
        ("rect", (31, 4, 14, 56, 7)),    # the pointing finger
        ("rect", (44, 34, 12, 24, 6)),   # three folded fingers
        ("rect", (55, 37, 11, 22, 5.5)),
        ("rect", (65, 41, 10, 20, 5)),
        ("rect", (22, 50, 18, 14, 7)),   # the thumb
        ("rect", (30, 44, 46, 38, 12)),  # the palm
    ]

    def draw(dx, dy, fill, **kw):
        for _, (x, y, w, h, r) in shapes:
            svg.rect(x + dx, y + dy, w, h, fill, rx=r, **kw)

    draw(3, 4, "#3A1F0C", opacity="0.25")                       # shadow
    draw(0, 0, outline, stroke=outline, stroke_width="5")       # outline
    draw(0, 0, skin)                                            # one skin over the inner lines
    for x, y in ((50, 36), (60.5, 39), (70, 43)):               # finger tips, lightly
        svg.line(x - 3, y + 4, x + 3, y + 4, "#C98F6A", "1.6")
    svg.rect(33, 7, 5, 16, "#FFFFFF", rx=2.5, opacity="0.5")     # shine on the finger
    svg.rect(32, 78, 42, 14, cuff, rx=4, stroke=outline, stroke_width="3")
    return svg


# ------------------------------------------------------------------ backgrounds
def splash_bg():
    w, h = 720, 1280
    svg = Svg(w, h)
    g = svg.radial([(0, "#FFF3D6"), (0.5, "#FFC98A"), (1, "#E8894A")], user=(360, 520, 900))
    svg.rect(0, 0, w, h, g)
    # sun rays
    for k in range(24):
        a0 = k * 15
        pts = [(360, 520)] + arc_pts(360, 520, 1500, a0, a0 + 7, 2)
        svg.poly(pts, "#FFFFFF", opacity="0.09")
    # falling cookies, softly
    rnd = random.Random(3)
    for k in range(16):
        x, y, r = rnd.uniform(30, 690), rnd.uniform(40, 1120), rnd.uniform(16, 40)
        svg.circle(x, y, r, "#C9803E", opacity="0.22")
        svg.circle(x, y, r * 0.7, FILL[COLORS[k % 6]], opacity="0.18")
    # cream waves at the bottom
    svg.path("M0 1060 C140 1010 240 1100 380 1060 C520 1020 600 1080 720 1050 L720 1280 L0 1280 Z", "#FFF4E0")
    svg.path("M0 1140 C160 1100 260 1170 400 1140 C540 1110 620 1160 720 1130 L720 1280 L0 1280 Z", "#F6D9B0")
    svg.path("M0 1210 C180 1180 300 1230 440 1210 C580 1190 640 1220 720 1205 L720 1280 L0 1280 Z", "#E8B77E")
    return svg


def play_bg():
    w, h = 720, 1280
    svg = Svg(w, h)
    g = svg.linear([(0, "#FCE3C6"), (0.5, "#F6CFA5"), (1, "#E9B17D")])
    svg.rect(0, 0, w, h, g)
    # soft gingham of wide bands
    for x in range(0, w, 120):
        svg.rect(x, 0, 60, h, "#FFFFFF", opacity="0.08")
    for y in range(0, h, 120):
        svg.rect(0, y, w, 60, "#FFFFFF", opacity="0.08")
    rnd = random.Random(11)
    for k in range(70):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        a = rnd.uniform(0, math.pi)
        svg.line(x - 5 * math.cos(a), y - 5 * math.sin(a), x + 5 * math.cos(a), y + 5 * math.sin(a),
                 FILL[COLORS[k % 6]], "4", opacity="0.22")
    vign = svg.radial([(0, "#FFFFFF", 0), (0.75, "#FFFFFF", 0), (1, "#8A4A1E", 0.25)], user=(360, 640, 800))
    svg.rect(0, 0, w, h, vign)
    return svg


def map_bg():
    """Tiles vertically: nothing crosses the top or bottom edge."""
    w, h = 720, 1280
    svg = Svg(w, h)
    svg.rect(0, 0, w, h, "#BFE8B0")
    rnd = random.Random(5)
    # frosting mounds
    for k in range(10):
        x, y = rnd.uniform(40, 680), rnd.uniform(120, 1160)
        rx, ry = rnd.uniform(90, 160), rnd.uniform(40, 70)
        svg.ellipse(x, y, rx, ry, "#D3F1C6", opacity="0.9")
        svg.ellipse(x, y - ry * 0.3, rx * 0.6, ry * 0.35, "#E6F9DC", opacity="0.8")
    # lollipop trees and candy stones
    for k in range(14):
        x, y = rnd.uniform(40, 680), rnd.uniform(90, 1190)
        s = rnd.uniform(0.7, 1.1)
        col = FILL[COLORS[k % 6]]
        svg.ellipse(x, y + 52 * s, 20 * s, 6 * s, "#5E8F4E", opacity="0.35")
        svg.line(x, y, x, y + 52 * s, "#FFFFFF", f(6 * s))
        svg.circle(x, y, 22 * s, col, stroke=darken(col, 0.3), stroke_width=f(3 * s))
        svg.path(pts2d(arc_pts(x, y, 13 * s, 0, 300, 14), closed=False), "none", stroke="#FFFFFF",
                 stroke_width=f(4 * s), stroke_linecap="round", opacity="0.8")
    for k in range(90):
        x, y = rnd.uniform(10, 710), rnd.uniform(10, 1270)
        a = rnd.uniform(0, math.pi)
        svg.line(x - 4 * math.cos(a), y - 4 * math.sin(a), x + 4 * math.cos(a), y + 4 * math.sin(a),
                 ["#FFFFFF", "#F48FB1", "#FFE082"][k % 3], "3.2", opacity="0.8")
    return svg


# The road of the map: one wave per 1280-high tile, so tiles stacked end to end join up. The game
# places the level buttons on the same curve (progress/map_layout.cpp): x = 360 + 150 sin(2 pi y / 1280)
# with y measured upward from the tile's bottom edge.
ROAD_AMPLITUDE = 150


def draw_road(svg):
    h = 1280
    pts = []
    # A little past both edges, so that stacked tiles leave no notch where the road crosses them.
    for k in range(-2, 67):
        y_up = k * h / 64.0
        pts.append((360 + ROAD_AMPLITUDE * math.sin(2 * math.pi * y_up / h), h - y_up))
    d = pts2d(pts, closed=False)
    svg.path(d, "none", stroke="#5E8F4E", stroke_width="64", stroke_linecap="butt", opacity="0.35",
             transform="translate(0 6)")
    svg.path(d, "none", stroke="#B8773A", stroke_width="62", stroke_linecap="butt")
    svg.path(d, "none", stroke="#F2C37A", stroke_width="48", stroke_linecap="butt")
    svg.path(d, "none", stroke="#FFF1D0", stroke_width="6", stroke_linecap="butt", stroke_dasharray="18 22",
             opacity="0.9")


def map_tile():
    """One tile of the map's strip: the ground with the road on it, in one picture, so that the
    strip draws one layer over the screen rather than two."""
    svg = map_bg()
    draw_road(svg)
    return svg


def white():
    svg = Svg(1, 1)
    svg.rect(0, 0, 1, 1, "#FFFFFF")
    return svg


def make_all():
    out = []
    out.append(panel().save("UI/panel.svg"))
    for c in BUTTONS:
        out.append(button(c).save("UI/button_%s.svg" % c))
    out.append(button_round().save("UI/button_round.svg"))
    out.append(count_plate().save("UI/count_plate.svg"))
    out.append(hand().save("UI/hand.svg"))
    out.append(icon_close().save("UI/icon_close.svg"))
    out.append(icon_settings().save("UI/icon_settings.svg"))
    out.append(icon_music(True).save("UI/icon_music_on.svg"))
    out.append(icon_music(False).save("UI/icon_music_off.svg"))
    out.append(icon_sound(True).save("UI/icon_sound_on.svg"))
    out.append(icon_sound(False).save("UI/icon_sound_off.svg"))
    out.append(icon_tick().save("UI/icon_tick.svg"))
    out.append(icon_coin().save("UI/icon_coin.svg"))
    out.append(icon_heart().save("UI/icon_heart.svg"))
    out.append(icon_lock().save("UI/icon_lock.svg"))
    out.append(icon_play().save("UI/icon_play.svg"))
    out.append(icon_home().save("UI/icon_home.svg"))
    out.append(icon_replay().save("UI/icon_replay.svg"))
    out.append(booster_single().save("UI/booster_single.svg"))
    out.append(booster_row().save("UI/booster_row.svg"))
    out.append(booster_column().save("UI/booster_column.svg"))
    out.append(booster_rainbow().save("UI/booster_rainbow.svg"))
    out.append(booster_oven().save("UI/booster_oven.svg"))
    out.append(booster_five_moves().save("UI/booster_five_moves.svg"))
    out.append(booster_begin_rainbow().save("UI/booster_begin_rainbow.svg"))
    out.append(booster_begin_bomb().save("UI/booster_begin_bomb.svg"))
    out.append(top_bar().save("UI/top_bar.svg"))
    out.append(progress_back().save("UI/progress_back.svg"))
    out.append(progress_fill().save("UI/progress_fill.svg"))
    out.append(title_logo().save("UI/title_logo.svg"))
    out.append(splash_bg().save("UI/splash_bg.svg"))
    out.append(play_bg().save("UI/play_bg.svg"))
    out.append(map_bg().save("UI/map_bg.svg"))
    out.append(map_tile().save("UI/map_tile.svg"))
    out.append(icon_add().save("UI/icon_add.svg"))
    out.append(level_button("normal").save("UI/level_button.svg"))
    out.append(level_button("locked").save("UI/level_button_locked.svg"))
    out.append(level_button("current").save("UI/level_button_current.svg"))
    out.append(wheel().save("UI/wheel.svg"))
    out.append(wheel_pointer().save("UI/wheel_pointer.svg"))
    out.append(icon_metals().save("UI/icon_metals.svg"))
    out.append(icon_gems().save("UI/icon_gems.svg"))
    out.append(icon_gift().save("UI/icon_gift.svg"))
    out.append(icon_wheel().save("UI/icon_wheel.svg"))
    out.append(notification_mark().save("UI/notification_mark.svg"))
    out.append(chest(False).save("UI/chest_closed.svg"))
    out.append(chest(True).save("UI/chest_open.svg"))
    out.append(white().save("UI/white.svg"))
    return out


if __name__ == "__main__":
    for p in make_all():
        print(p)
