"""Blockers, layers and collectibles of the board."""
import math

from artlib import (COLORS, FILL, Svg, arc_pts, darken, f, heart_pts, lighten, pts2d, rounded_poly, scale_pts, star_pts,
                    translate_pts)

OUT = "#4A2A12"


def shadow_ellipse(svg, cx=48, cy=88, rx=30, ry=5):
    svg.ellipse(cx, cy, rx, ry, "#3A1F0C", opacity="0.22")


# ------------------------------------------------------------------ marshmallow
def marshmallow():
    svg = Svg(96, 96)
    shadow_ellipse(svg, 48, 86, 34, 6)
    # a soft puffy cylinder: body, then the pillowy top
    body = "M12 36 C12 30 84 30 84 36 L84 70 C84 86 12 86 12 70 Z"
    g = svg.linear([(0, "#FFFFFF"), (0.55, "#FDE3EC"), (1, "#F4B6CB")], x1="0%", y1="0%", x2="0%", y2="100%")
    svg.path(body, g, stroke="#C7849B", stroke_width="2.4", stroke_linejoin="round")
    svg.path("M16 48 C16 58 80 58 80 48", "none", stroke="#F6C4D4", stroke_width="3", stroke_linecap="round",
             opacity="0.8")
    svg.path("M18 64 C22 72 30 74 36 75", "none", stroke="#FFFFFF", stroke_width="3", stroke_linecap="round",
             opacity="0.9")
    top = svg.radial([(0, "#FFFFFF"), (0.7, "#FFF3F7"), (1, "#F9D3E0")], cx="45%", cy="40%", r="60%")
    svg.ellipse(48, 35, 36, 15, top, stroke="#C7849B", stroke_width="2.4")
    svg.ellipse(40, 31, 14, 5, "#FFFFFF", opacity="0.9")
    # a pink swirl, as on a twisted marshmallow
    svg.path("M30 38 C40 44 56 44 66 37", "none", stroke="#F48FB1", stroke_width="3.2", stroke_linecap="round",
             opacity="0.85")
    svg.path("M22 56 C30 64 44 66 56 65", "none", stroke="#F48FB1", stroke_width="3", stroke_linecap="round",
             opacity="0.55")
    return svg


# ------------------------------------------------------------------ gingerbread
GINGER = "#C27A3A"
GINGER_LIGHT = "#DE9A55"
GINGER_DARK = "#6B3A17"


def gingerbread(icing):
    svg = Svg(96, 96)
    head = (48, 21, 14.5)
    limbs = [((40, 40), (20, 50)), ((56, 40), (76, 50)),  # arms
             ((42, 62), (31, 83)), ((54, 62), (65, 83))]  # legs
    torso = rounded_poly([(35, 33), (61, 33), (63, 68), (33, 68)], 8)
    W = 15

    def figure(col, extra, dx=0, dy=0, opacity=None):
        kw = {"opacity": opacity} if opacity else {}
        svg.circle(head[0] + dx, head[1] + dy, head[2] + extra / 2, col, **kw)
        for (a, b) in limbs:
            svg.line(a[0] + dx, a[1] + dy, b[0] + dx, b[1] + dy, col, f(W + extra), **kw)
        svg.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s transform="translate(%s %s)"/>'
                % (torso, col, col, f(max(extra, 0.01)), (' opacity="%s"' % opacity) if opacity else "", f(dx), f(dy)))

    figure("#3A1F0C", 4, 0, 3.5, "0.25")
    figure(GINGER_DARK, 4.5)
    g = svg.radial([(0, GINGER_LIGHT), (0.6, GINGER), (1, "#A8612A")], user=(44, 38, 50))
    figure(g, 0)
    # icing
    ic = icing
    dk = darken(icing, 0.45) if icing != "#FFFFFF" else "#B08968"

    def zigzag(a, b, t0, t1, n=4, amp=4.5):
        pts = []
        for k in range(n * 2 + 1):
            t = t0 + (t1 - t0) * k / (n * 2)
            x = a[0] + (b[0] - a[0]) * t
            y = a[1] + (b[1] - a[1]) * t
            nx, ny = -(b[1] - a[1]), (b[0] - a[0])
            ln = math.hypot(nx, ny)
            s = amp if k % 2 else -amp
            pts.append((x + nx / ln * s, y + ny / ln * s))
        return pts

    for (a, b) in limbs:
        z = zigzag(a, b, 0.62, 0.92, 2)
        svg.path(pts2d(z, closed=False), "none", stroke=dk, stroke_width="5", stroke_linecap="round",
                 stroke_linejoin="round")
        svg.path(pts2d(z, closed=False), "none", stroke=ic, stroke_width="3", stroke_linecap="round",
                 stroke_linejoin="round")
    # head: eyes, smile
    svg.circle(42.5, 19, 2.4, "#2B1608")
    svg.circle(53.5, 19, 2.4, "#2B1608")
    svg.circle(43.2, 18.2, 0.8, "#FFFFFF")
    svg.circle(54.2, 18.2, 0.8, "#FFFFFF")
    svg.path("M41 25 Q48 31 55 25", "none", stroke=dk, stroke_width="4.4", stroke_linecap="round")
    svg.path("M41 25 Q48 31 55 25", "none", stroke=ic, stroke_width="2.6", stroke_linecap="round")
    svg.circle(38.5, 25, 2.2, "#E57373", opacity="0.6")
    svg.circle(57.5, 25, 2.2, "#E57373", opacity="0.6")
    # bow tie and buttons in the icing colour
    svg.path("M48 37 L39 32 L39 42 Z", ic, stroke=dk, stroke_width="1.8", stroke_linejoin="round")
    svg.path("M48 37 L57 32 L57 42 Z", ic, stroke=dk, stroke_width="1.8", stroke_linejoin="round")
    svg.circle(48, 37, 2.8, ic, stroke=dk, stroke_width="1.8")
    for y in (49, 59):
        svg.circle(48, y, 4, ic, stroke=dk, stroke_width="1.8")
        svg.circle(47, y - 1.2, 1.2, "#FFFFFF", opacity="0.8")
    return svg


# ------------------------------------------------------------------ chocolate
def chocolate(n):
    svg = Svg(96, 96)
    e = 7.0
    x0, x1 = 16.0, 80.0
    bottom = 84.0
    face_h = 40.0
    top = bottom - n * e - face_h
    shift = 46.0 - (top + bottom + 4) / 2  # centre the stack vertically
    top += shift
    bottom += shift
    shadow_ellipse(svg, 48, bottom + 4, 34, 4.5)
    for k in range(n):  # from the bottom layer up
        yb = bottom - k * e
        yt = yb - e - 6  # reach under the layer above
        off = 1.6 if k % 2 else -1.6
        col = "#4E2711" if k % 2 else "#7B4522"
        svg.rect(x0 + off, yt, x1 - x0, yb - yt, col, rx=4, stroke="#2E1507", stroke_width="1.8")
        svg.line(x0 + off + 4, yb - e + 1.6, x1 + off - 4, yb - e + 1.6, "#C08A60", "1.6", opacity="0.9")
    ft = top
    g = svg.linear([(0, "#8A5030"), (1, "#5E3118")], x1="0%", y1="0%", x2="0%", y2="100%")
    svg.rect(x0, ft, x1 - x0, face_h, g, rx=6, stroke="#2E1507", stroke_width="2")
    # segments of the bar, 3 x 2
    sw = (x1 - x0 - 8) / 3
    sh = (face_h - 8) / 2
    for r in range(2):
        for c in range(3):
            sx = x0 + 4 + c * sw
            sy = ft + 4 + r * sh
            svg.rect(sx + 1.2, sy + 1.2, sw - 2.4, sh - 2.4, "#7A4425", rx=3, stroke="#3E1D0A", stroke_width="1.2")
            svg.line(sx + 3.5, sy + 3.2, sx + sw - 4.5, sy + 3.2, "#B07850", "1.6", opacity="0.9")
    svg.line(x0 + 6, ft + 2.2, x0 + 26, ft + 2.2, "#C08A60", "1.6", opacity="0.7")
    return svg


# ------------------------------------------------------------------ rock candy
def crystal(svg, cx, base, w, h, deg, col):
    """A six-sided crystal standing on (cx, base), height h, tilted deg."""
    hw = w / 2
    apex = (cx, base - h)
    sh = base - h + w * 0.62
    L, R = cx - hw, cx + hw
    ml, mr = cx - hw / 3, cx + hw / 3
    light, mid, dark = lighten(col, 0.55), lighten(col, 0.15), darken(col, 0.25)
    faces = [
        ([(L, sh), (ml, sh + 3), (ml, base + 2), (L, base)], dark),
        ([(ml, sh + 3), (mr, sh + 3), (mr, base + 3), (ml, base + 2)], mid),
        ([(mr, sh + 3), (R, sh), (R, base), (mr, base + 3)], lighten(col, 0.35)),
        ([(L, sh), apex, (ml, sh + 3)], mid),
        ([(ml, sh + 3), apex, (mr, sh + 3)], light),
        ([(mr, sh + 3), apex, (R, sh)], lighten(col, 0.7)),
    ]
    outline = [apex, (R, sh), (R, base), (mr, base + 3), (ml, base + 2), (L, base), (L, sh)]
    body = []
    for pts, c in faces:
        body.append('<path d="%s" fill="%s"/>' % (pts2d(pts), c))
    body.append('<path d="%s" fill="none" stroke="%s" stroke-width="1.8" stroke-linejoin="round"/>'
                % (pts2d(outline), darken(col, 0.55)))
    body.append('<path d="M%s %sL%s %s" stroke="#FFFFFF" stroke-width="1.6" stroke-linecap="round" opacity="0.8"/>'
                % (f(mr + 2), f(sh + 6), f(mr + 2), f(base - 4)))
    svg.group(body, transform="rotate(%s %s %s)" % (f(deg), f(cx), f(base)))


def rock_candy(col):
    svg = Svg(96, 96)
    shadow_ellipse(svg, 48, 86, 32, 5)
    crystal(svg, 30, 80, 20, 44, -24, col)
    crystal(svg, 66, 80, 20, 46, 22, col)
    crystal(svg, 48, 82, 26, 74, 0, col)
    # sugar lumps at the foot
    for (x, y, r) in ((30, 82, 7), (64, 82, 7.5), (47, 84, 8)):
        svg.circle(x, y, r, "#FFFFFF", stroke="#B9B2C8", stroke_width="1.6")
    svg.circle(44, 82, 2.2, lighten(col, 0.6))
    # sparkles
    for (x, y, s) in ((24, 26, 4.5), (76, 30, 3.5)):
        svg.poly(star_pts(x, y, s, s * 0.3, 4, 0), "#FFFFFF", opacity="0.95")
    return svg


# ------------------------------------------------------------------ collectibles
def c_cherry(svg):
    svg.path("M40 30 Q46 14 62 10", "none", stroke="#4E342E", stroke_width="3.4", stroke_linecap="round")
    svg.path("M58 40 Q58 22 62 10", "none", stroke="#4E342E", stroke_width="3.4", stroke_linecap="round")
    svg.path("M62 10 Q74 8 78 16 Q68 20 62 10Z", "#66BB6A", stroke="#2E7D32", stroke_width="1.6")
    for (x, y) in ((36, 58), (62, 62)):
        g = svg.radial([(0, "#FF8A80"), (0.5, "#E53935"), (1, "#8E0000")], cx="35%", cy="35%", r="65%")
        svg.circle(x, y, 17, g, stroke="#5D0000", stroke_width="2")
        svg.ellipse(x - 6, y - 7, 5, 3, "#FFFFFF", opacity="0.7")


def c_acorn(svg):
    g = svg.radial([(0, "#E0A060"), (0.6, "#B8742E"), (1, "#7A4418")], cx="40%", cy="40%", r="60%")
    svg.path("M24 44 Q24 80 48 88 Q72 80 72 44 Z", g, stroke="#4E2A0E", stroke_width="2.2")
    svg.ellipse(40, 60, 5, 10, "#FFFFFF", opacity="0.3")
    cap = svg.linear([(0, "#8D6E63"), (1, "#4E342E")])
    svg.path("M18 46 Q18 22 48 20 Q78 22 78 46 Q48 52 18 46Z", cap, stroke="#3E2723", stroke_width="2.2")
    for x in (30, 42, 54, 66):
        svg.line(x - 4, 30, x + 4, 42, "#3E2723", "1.5", opacity="0.7")
    svg.line(48, 20, 52, 9, "#3E2723", "4")


def c_bell(svg):
    g = svg.radial([(0, "#FFF59D"), (0.5, "#FBC02D"), (1, "#C17900")], cx="40%", cy="35%", r="70%")
    svg.path("M48 14 C30 14 26 30 26 46 C26 60 20 66 14 72 L82 72 C76 66 70 60 70 46 C70 30 66 14 48 14Z", g,
             stroke="#7A4F00", stroke_width="2.2", stroke_linejoin="round")
    svg.rect(12, 70, 72, 8, "#F9A825", rx=4, stroke="#7A4F00", stroke_width="2")
    svg.circle(48, 83, 7, "#FBC02D", stroke="#7A4F00", stroke_width="2")
    svg.circle(48, 11, 5, "none", stroke="#7A4F00", stroke_width="3")
    svg.path("M36 26 Q32 40 34 56", "none", stroke="#FFFFFF", stroke_width="4", stroke_linecap="round", opacity="0.6")
    svg.path("M30 20 Q16 18 12 8", "none", stroke="#E53935", stroke_width="4", stroke_linecap="round")
    svg.path("M66 20 Q80 18 84 8", "none", stroke="#E53935", stroke_width="4", stroke_linecap="round")


def c_strawberry(svg):
    g = svg.radial([(0, "#FF8A80"), (0.55, "#E53935"), (1, "#A31515")], cx="40%", cy="35%", r="65%")
    svg.path("M48 88 C28 76 16 56 18 40 C20 26 34 24 48 28 C62 24 76 26 78 40 C80 56 68 76 48 88Z", g,
             stroke="#7F0000", stroke_width="2.2")
    for (x, y) in ((34, 42), (48, 44), (62, 42), (30, 56), (44, 58), (58, 58), (68, 54), (40, 70), (54, 71), (48, 80)):
        svg.ellipse(x, y, 1.6, 2.4, "#FFEB3B")
    leaves = [(48, 26, a) for a in (-150, -110, -70, -30, -90)]
    for (x, y, a) in leaves:
        r = math.radians(a)
        tx, ty = x + 16 * math.cos(r), y + 16 * math.sin(r) * 0.7 + 6
        svg.path("M%s %s Q%s %s %s %s Q%s %s %s %sZ" % (
            f(x - 3), f(y), f(x - 6 + (tx - x) * 0.5), f(y - 8 + (ty - y) * 0.5), f(tx), f(ty),
            f(x + 6 + (tx - x) * 0.5), f(y - 2 + (ty - y) * 0.5), f(x + 3), f(y)),
                 "#43A047", stroke="#1B5E20", stroke_width="1.5")
    svg.line(48, 20, 50, 10, "#1B5E20", "3.5")


def c_apple(svg):
    g = svg.radial([(0, "#C5E1A5"), (0.5, "#7CB342"), (1, "#33691E")], cx="38%", cy="35%", r="68%")
    svg.path("M48 30 C40 22 16 22 16 50 C16 72 32 88 42 86 C46 85 50 85 54 86 C64 88 80 72 80 50 C80 22 56 22 48 30Z",
             g, stroke="#1B4310", stroke_width="2.2")
    svg.path("M48 32 Q46 20 52 10", "none", stroke="#5D4037", stroke_width="3.6", stroke_linecap="round")
    svg.path("M52 20 Q62 8 74 14 Q64 26 52 20Z", "#66BB6A", stroke="#2E7D32", stroke_width="1.6")
    svg.ellipse(30, 44, 5, 9, "#FFFFFF", opacity="0.5", transform="rotate(20 30 44)")


def c_pear(svg):
    g = svg.radial([(0, "#FFF59D"), (0.55, "#D4C23A"), (1, "#8A7A10")], cx="40%", cy="55%", r="60%")
    svg.path("M48 18 C38 18 36 32 34 42 C32 50 18 56 18 70 C18 84 32 90 48 90 C64 90 78 84 78 70 C78 56 64 50 62 42 C60 32 58 18 48 18Z",
             g, stroke="#6B5A00", stroke_width="2.2")
    svg.path("M48 20 Q48 12 44 6", "none", stroke="#5D4037", stroke_width="3.4", stroke_linecap="round")
    svg.path("M48 14 Q58 4 68 10 Q58 20 48 14Z", "#7CB342", stroke="#33691E", stroke_width="1.5")
    svg.ellipse(32, 68, 5, 9, "#FFFFFF", opacity="0.45")


def c_lemon(svg):
    g = svg.radial([(0, "#FFFDE7"), (0.5, "#FFEE58"), (1, "#F9A825")], cx="40%", cy="38%", r="62%")
    svg.path("M10 50 C14 44 18 42 24 36 C34 24 62 24 72 36 C78 42 82 44 86 50 C82 56 78 58 72 64 C62 76 34 76 24 64 C18 58 14 56 10 50Z",
             g, stroke="#A06A00", stroke_width="2.2")
    svg.ellipse(38, 42, 12, 4, "#FFFFFF", opacity="0.6", transform="rotate(-12 38 42)")
    for (x, y) in ((50, 56), (60, 48), (42, 60), (66, 58)):
        svg.circle(x, y, 1, "#E6A800", opacity="0.8")
    svg.path("M52 26 Q60 14 72 18 Q64 30 52 26Z", "#66BB6A", stroke="#2E7D32", stroke_width="1.5")


def c_mushroom(svg):
    svg.path("M36 50 L34 82 Q48 90 62 82 L60 50Z", "#FFF3E0", stroke="#8D6E63", stroke_width="2.2",
             stroke_linejoin="round")
    g = svg.radial([(0, "#FF8A80"), (0.6, "#E53935"), (1, "#9A1010")], cx="40%", cy="30%", r="70%")
    svg.path("M10 54 C10 24 30 12 48 12 C66 12 86 24 86 54 C70 60 26 60 10 54Z", g, stroke="#6D0A0A",
             stroke_width="2.2")
    for (x, y, r) in ((30, 34, 6), (50, 24, 5), (66, 38, 6.5), (46, 44, 4), (22, 48, 3.5), (76, 50, 3)):
        svg.circle(x, y, r, "#FFFFFF", stroke="#E0C8C8", stroke_width="1")


def c_carrot(svg):
    g = svg.linear([(0, "#FFB74D"), (0.5, "#FB8C00"), (1, "#C25E00")], x1="0%", y1="0%", x2="100%", y2="0%")
    svg.path("M30 30 Q48 22 66 30 L52 88 Q48 92 44 88 Z", g, stroke="#8A3F00", stroke_width="2.2",
             stroke_linejoin="round")
    for y, w in ((42, 12), (54, 9), (66, 6)):
        svg.line(48 - w, y, 48 - w + 7, y + 2, "#8A3F00", "1.8", opacity="0.7")
    for dx, h in ((-12, 22), (0, 28), (12, 22)):
        svg.path("M48 28 Q%s %s %s %s" % (f(48 + dx * 0.5), f(28 - h * 0.6), f(48 + dx), f(28 - h)), "none",
                 stroke="#2E7D32", stroke_width="6", stroke_linecap="round")
        svg.path("M48 28 Q%s %s %s %s" % (f(48 + dx * 0.5), f(28 - h * 0.6), f(48 + dx), f(28 - h)), "none",
                 stroke="#66BB6A", stroke_width="3", stroke_linecap="round")


def c_candy_cane(svg):
    d = "M58 88 L58 34 C58 14 30 14 30 34 L30 40"
    svg.path(d, "none", stroke="#7F0000", stroke_width="17", stroke_linecap="round")
    svg.path(d, "none", stroke="#FFFFFF", stroke_width="13", stroke_linecap="round")
    svg.path(d, "none", stroke="#E53935", stroke_width="13", stroke_linecap="butt", stroke_dasharray="7 7")
    svg.path("M55 84 L55 36", "none", stroke="#FFFFFF", stroke_width="2.5", stroke_linecap="round", opacity="0.6")


def c_lollipop(svg):
    svg.line(48, 52, 48, 90, "#8D6E63", "6")
    svg.line(48, 52, 48, 90, "#FFFFFF", "3.5")
    cols = ["#E53935", "#FDD835", "#43A047", "#3B7DD8", "#8E44AD", "#FB8C00"]
    svg.circle(48, 36, 28, "#FFFFFF", stroke="#6A1B9A", stroke_width="2.4")
    for k in range(6):
        a0 = k * 60
        pts = [(48, 36)]
        for i in range(13):
            a = math.radians(a0 + 30 * i / 12)
            r = 26 * (i / 12) ** 0.3
            pts.append((48 + r * math.cos(a + 0.0), 36 + r * math.sin(a)))
        svg.path(pts2d(arc_pts(48, 36, 26, a0, a0 + 30, 6) + [(48, 36)]), cols[k])
    svg.circle(48, 36, 6, "#FFFFFF")
    svg.ellipse(38, 24, 7, 4, "#FFFFFF", opacity="0.6", transform="rotate(-35 38 24)")
    svg.path("M40 58 L30 64 L32 54 Z", "#F48FB1", stroke="#AD1457", stroke_width="1.5")
    svg.path("M56 58 L66 64 L64 54 Z", "#F48FB1", stroke="#AD1457", stroke_width="1.5")


def c_cupcake(svg):
    g = svg.linear([(0, "#4FC3F7"), (1, "#0277BD")], x1="0%", y1="0%", x2="100%", y2="0%")
    svg.path("M22 52 L74 52 L66 88 L30 88Z", g, stroke="#01579B", stroke_width="2.2", stroke_linejoin="round")
    for x in (34, 44, 54, 64):
        svg.line(x - 4, 54, x - 2, 86, "#01579B", "1.6", opacity="0.6")
    fr = svg.radial([(0, "#FFFFFF"), (0.6, "#FCE4EC"), (1, "#F48FB1")], cx="45%", cy="35%", r="65%")
    svg.path("M18 54 C12 46 20 36 28 38 C26 26 40 22 46 28 C50 18 66 20 66 32 C76 30 82 42 76 50 C82 56 70 60 62 56 C56 62 40 62 34 56 C26 62 16 60 18 54Z",
             fr, stroke="#C2185B", stroke_width="2")
    svg.circle(48, 18, 7, "#E53935", stroke="#7F0000", stroke_width="1.8")
    svg.circle(46, 16, 2, "#FFFFFF", opacity="0.8")
    for (x, y, c) in ((30, 46, "#FDD835"), (56, 44, "#43A047"), (44, 38, "#3B7DD8"), (66, 48, "#8E44AD")):
        svg.line(x - 2.5, y, x + 2.5, y - 1.5, c, "2.6")


def c_donut(svg):
    g = svg.radial([(0, "#F5CFA0"), (0.7, "#D9954E"), (1, "#A6632A")], cx="50%", cy="40%", r="55%")
    svg.circle(48, 50, 38, g, stroke="#6B3A17", stroke_width="2.2")
    glaze = "M14 46 C16 22 34 14 48 14 C64 14 82 24 82 46 C82 56 76 54 74 62 C70 70 64 64 60 70 C54 76 50 68 44 72 C36 76 34 66 28 66 C20 66 22 58 16 56 C12 54 14 50 14 46Z"
    svg.path(glaze, "#F06292", stroke="#AD1457", stroke_width="1.8")
    svg.circle(48, 48, 11, "#F4EFE6", stroke="#AD1457", stroke_width="1.8")
    svg.circle(48, 48, 9.5, "none", stroke="#A6632A", stroke_width="2", opacity="0.4")
    for (x, y, a, c) in ((28, 36, 20, "#FFFFFF"), (40, 24, -30, "#FDD835"), (60, 26, 40, "#4FC3F7"),
                         (70, 42, -10, "#FFFFFF"), (30, 54, 60, "#81C784"), (64, 58, 10, "#FDD835")):
        r = math.radians(a)
        svg.line(x - 3 * math.cos(r), y - 3 * math.sin(r), x + 3 * math.cos(r), y + 3 * math.sin(r), c, "2.8")
    svg.ellipse(32, 28, 8, 3, "#FFFFFF", opacity="0.5", transform="rotate(-30 32 28)")


def c_ice_cream(svg):
    g = svg.linear([(0, "#F2C27E"), (1, "#C98A45")], x1="0%", y1="0%", x2="100%", y2="0%")
    svg.path("M28 44 L68 44 L48 92 Z", g, stroke="#7A4A1E", stroke_width="2.2", stroke_linejoin="round")
    for k in range(4):
        svg.line(32 + k * 9, 46, 44 + k * 4, 80, "#9C6630", "1.5", opacity="0.7")
        svg.line(64 - k * 9, 46, 52 - k * 4, 80, "#9C6630", "1.5", opacity="0.7")
    svg.circle(36, 38, 14, "#F8BBD0", stroke="#C2185B", stroke_width="2")
    svg.circle(60, 38, 14, "#C5E1A5", stroke="#558B2F", stroke_width="2")
    svg.circle(48, 24, 15, "#FFF8E1", stroke="#A1887F", stroke_width="2")
    svg.circle(48, 9, 5, "#E53935", stroke="#7F0000", stroke_width="1.6")
    svg.ellipse(43, 19, 5, 3, "#FFFFFF", opacity="0.8")


def c_teacup(svg):
    svg.ellipse(48, 80, 36, 8, "#E3F2FD", stroke="#1565C0", stroke_width="2.2")
    svg.path("M70 46 C86 44 88 66 68 66", "none", stroke="#1565C0", stroke_width="9", stroke_linecap="round")
    svg.path("M70 46 C86 44 88 66 68 66", "none", stroke="#FFFFFF", stroke_width="4.5", stroke_linecap="round")
    g = svg.linear([(0, "#FFFFFF"), (1, "#BBDEFB")], x1="0%", y1="0%", x2="100%", y2="0%")
    svg.path("M16 40 L76 40 C76 62 66 76 46 76 C26 76 16 62 16 40Z", g, stroke="#1565C0", stroke_width="2.2")
    svg.ellipse(46, 40, 30, 6, "#8D5A2B", stroke="#1565C0", stroke_width="2.2")
    svg.path("M26 52 Q46 60 66 52", "none", stroke="#E57373", stroke_width="3", stroke_linecap="round")
    for x in (36, 48, 58):
        svg.path("M%s 30 Q%s 22 %s 16" % (x, x - 5, x), "none", stroke="#B0BEC5", stroke_width="2.6",
                 stroke_linecap="round", opacity="0.8")


def c_key(svg):
    g = svg.linear([(0, "#FFE082"), (1, "#C79100")], x1="0%", y1="0%", x2="100%", y2="100%")
    svg.circle(30, 32, 19, g, stroke="#7A5500", stroke_width="2.4")
    svg.circle(30, 32, 8, "#F4EFE6", stroke="#7A5500", stroke_width="2.2")
    d = "M42 44 L80 82"
    svg.path(d, "none", stroke="#7A5500", stroke_width="12", stroke_linecap="round")
    svg.path(d, "none", stroke="#FBC02D", stroke_width="7.5", stroke_linecap="round")
    for (x, y) in ((64, 66), (72, 74)):
        svg.path("M%s %s L%s %s" % (x, y, x + 10, y - 10), "none", stroke="#7A5500", stroke_width="10",
                 stroke_linecap="round")
        svg.path("M%s %s L%s %s" % (x, y, x + 10, y - 10), "none", stroke="#FBC02D", stroke_width="5.5",
                 stroke_linecap="round")
    svg.ellipse(24, 24, 5, 3, "#FFFFFF", opacity="0.7", transform="rotate(-40 24 24)")


def c_crown(svg):
    g = svg.linear([(0, "#FFF176"), (1, "#F9A825")])
    svg.path("M14 74 L10 30 L32 50 L48 18 L64 50 L86 30 L82 74 Z", g, stroke="#8A5A00", stroke_width="2.4",
             stroke_linejoin="round")
    svg.rect(12, 70, 72, 14, "#FBC02D", rx=4, stroke="#8A5A00", stroke_width="2.4")
    for (x, c) in ((28, "#E53935"), (48, "#3B7DD8"), (68, "#43A047")):
        svg.circle(x, 77, 4.5, c, stroke="#5A3A00", stroke_width="1.4")
    for (x, y) in ((10, 30), (48, 18), (86, 30)):
        svg.circle(x, y, 5, "#FFFFFF", stroke="#8A5A00", stroke_width="2")
    svg.path("M22 64 L20 44", "none", stroke="#FFFFFF", stroke_width="3", stroke_linecap="round", opacity="0.6")


def c_milk(svg):
    g = svg.linear([(0, "#FFFFFF"), (1, "#CFD8DC")], x1="0%", y1="0%", x2="100%", y2="0%")
    svg.path("M36 10 L60 10 L60 22 C70 30 72 36 72 46 L72 84 C72 88 68 90 64 90 L32 90 C28 90 24 88 24 84 L24 46 C24 36 26 30 36 22Z",
             g, stroke="#546E7A", stroke_width="2.2", stroke_linejoin="round")
    svg.rect(34, 6, 28, 10, "#3B7DD8", rx=3, stroke="#0D47A1", stroke_width="2")
    svg.rect(24, 50, 48, 24, "#90CAF9", stroke="#1565C0", stroke_width="1.8")
    svg.path("M32 66 Q40 56 48 64 Q56 56 64 66", "none", stroke="#FFFFFF", stroke_width="3", stroke_linecap="round")
    svg.path("M30 44 L30 80", "none", stroke="#FFFFFF", stroke_width="3", stroke_linecap="round", opacity="0.8")


def c_leaf(svg):
    g = svg.linear([(0, "#FFB74D"), (1, "#E65100")], x1="0%", y1="0%", x2="100%", y2="100%")
    svg.path("M18 80 C10 44 36 14 84 12 C84 58 58 86 18 80Z", g, stroke="#8A3300", stroke_width="2.4")
    svg.path("M18 80 Q46 52 76 20", "none", stroke="#8A3300", stroke_width="2.6", stroke_linecap="round")
    for t in (0.3, 0.5, 0.7):
        x, y = 18 + (76 - 18) * t, 80 + (20 - 80) * t
        svg.line(x, y, x - 10, y - 14, "#8A3300", "1.8")
        svg.line(x, y, x + 14, y + 8, "#8A3300", "1.8")
    svg.line(18, 80, 10, 90, "#6D2800", "3.5")


def c_rolling_pin(svg):
    svg.line(10, 48, 24, 48, "#6D4C41", "10")
    svg.line(72, 48, 86, 48, "#6D4C41", "10")
    svg.line(10, 48, 24, 48, "#A1887F", "5")
    svg.line(72, 48, 86, 48, "#A1887F", "5")
    g = svg.linear([(0, "#FFE0B2"), (0.5, "#D7A86E"), (1, "#A0703C")])
    svg.rect(22, 30, 52, 36, g, rx=10, stroke="#5D3A1A", stroke_width="2.4")
    svg.line(30, 38, 66, 38, "#FFF3E0", "3", opacity="0.8")
    svg.circle(12, 48, 6, "#8D6E63", stroke="#4E342E", stroke_width="2")
    svg.circle(84, 48, 6, "#8D6E63", stroke="#4E342E", stroke_width="2")
    for (x, y) in ((30, 76), (50, 80), (66, 74), (40, 22), (60, 20)):
        svg.circle(x, y, 2.2, "#FFFFFF", stroke="#D7CCC8", stroke_width="1")


def c_star_cookie(svg):
    pts = star_pts(48, 50, 42, 19, 5)
    svg.path(rounded_poly(translate_pts(pts, 0, 3), 5), "#3A1F0C", opacity="0.25")
    g = svg.radial([(0, "#FFE082"), (0.6, "#FFB300"), (1, "#E08600")], cx="45%", cy="45%", r="55%")
    svg.path(rounded_poly(pts, 5), g, stroke="#8A4F00", stroke_width="2.4")
    svg.path(rounded_poly(scale_pts(pts, 48, 50, 0.6), 3), "#FFF8E1", opacity="0.6")
    svg.circle(40, 46, 3, "#5D3A1A")
    svg.circle(56, 46, 3, "#5D3A1A")
    svg.path("M40 56 Q48 62 56 56", "none", stroke="#5D3A1A", stroke_width="2.6", stroke_linecap="round")


def c_whisk(svg):
    svg.rect(42, 58, 12, 32, "#8D6E63", rx=5, stroke="#4E342E", stroke_width="2")
    for w in (6, 14, 22):
        svg.path("M%s 60 C%s 40 %s 10 48 8 C%s 10 %s 40 %s 60" % (f(48 - 4), f(48 - w - 6), f(48 - w), f(48 + w),
                                                                   f(48 + w + 6), f(48 + 4)),
                 "none", stroke="#546E7A", stroke_width="5", stroke_linecap="round")
        svg.path("M%s 60 C%s 40 %s 10 48 8 C%s 10 %s 40 %s 60" % (f(48 - 4), f(48 - w - 6), f(48 - w), f(48 + w),
                                                                   f(48 + w + 6), f(48 + 4)),
                 "none", stroke="#CFD8DC", stroke_width="2.4", stroke_linecap="round")
    svg.rect(40, 56, 16, 8, "#B0BEC5", rx=3, stroke="#455A64", stroke_width="2")


def c_pretzel(svg):
    d = "M48 62 C30 40 12 42 14 60 C16 80 40 80 58 48 C66 34 60 18 48 18 C36 18 30 34 38 48 C56 80 80 80 82 60 C84 42 66 40 48 62"
    svg.path(d, "none", stroke="#5D3A1A", stroke_width="15", stroke_linecap="round", stroke_linejoin="round")
    svg.path(d, "none", stroke="#B86E2E", stroke_width="10.5", stroke_linecap="round", stroke_linejoin="round")
    svg.path(d, "none", stroke="#DE9A55", stroke_width="3.5", stroke_linecap="round", opacity="0.7")
    for (x, y) in ((22, 52), (20, 68), (46, 26), (74, 56), (72, 72), (54, 28)):
        svg.rect(x - 1.6, y - 1.6, 3.2, 3.2, "#FFFFFF", rx=0.6)


def c_jam_jar(svg):
    svg.rect(22, 28, 52, 60, "#C62828", rx=12, stroke="#5D0000", stroke_width="2.4")
    svg.rect(26, 32, 10, 46, "#FFFFFF", rx=5, opacity="0.35")
    svg.rect(26, 14, 44, 16, "#FFFFFF", rx=3, stroke="#8D6E63", stroke_width="2")
    for k in range(6):
        svg.path("M%s 14 L%s 30" % (30 + k * 7, 28 + k * 7), "none", stroke="#E53935", stroke_width="3.4")
    svg.path("M22 28 Q48 36 74 28", "none", stroke="#8D6E63", stroke_width="2.2")
    svg.rect(32, 50, 32, 22, "#FFF8E1", rx=4, stroke="#8D6E63", stroke_width="1.8")
    heart = heart_pts(48, 61, 16, 32)
    svg.poly(heart, "#E53935")


COLLECTIBLES = [c_cherry, c_acorn, c_bell, c_strawberry, c_apple, c_pear, c_lemon, c_mushroom, c_carrot,
                c_candy_cane, c_lollipop, c_cupcake, c_donut, c_ice_cream, c_teacup, c_key, c_crown, c_milk,
                c_leaf, c_pretzel]


def collectible(k):
    svg = Svg(96, 96)
    # every collectible is drawn in a 96 box and then shrunk to 85 % about the centre
    inner = Svg(96, 96)
    COLLECTIBLES[k](inner)
    svg.defs = inner.defs
    svg.ellipse(48, 90, 26, 4, "#3A1F0C", opacity="0.2")
    svg.group(inner.body, transform="translate(6.5 5) scale(0.86)")
    return svg


def collectible_box():
    svg = Svg(96, 40)
    g = svg.linear([(0, "#D9A066"), (1, "#8A5A2B")])
    svg.path("M6 8 L90 8 L82 38 L14 38 Z", g, stroke="#4E2A0E", stroke_width="2", stroke_linejoin="round")
    # weave
    for k in range(1, 8):
        x = 6 + k * 12
        svg.line(x, 10, x - (x - 48) * 0.1, 36, "#6B3A17", "1.6", opacity="0.7")
    for y in (18, 28):
        svg.line(10, y, 86, y, "#F3CB86", "2", opacity="0.7")
    svg.rect(2, 3, 92, 9, "#B8793E", rx=4.5, stroke="#4E2A0E", stroke_width="2")
    svg.line(8, 6, 88, 6, "#F3CB86", "1.8", opacity="0.9")
    # a downward arrow: things that fall in here are collected
    svg.poly([(40, 15), (56, 15), (56, 22), (62, 22), (48, 34), (34, 22), (40, 22)], "#FFFFFF",
             stroke="#4E2A0E", stroke_width="1.8", stroke_linejoin="round")
    return svg


# ------------------------------------------------------------------ ice and cage
# Ice lies under the piece, so only the cell's margin and corners show around it: each layer is
# a deeper blue with a darker rim and more frost in the corners, so 1, 2 and 3 read apart at phone
# size on the cream and the caramel tiles alike.
ICE = {
    # layer: (light, deep, rim, rim width, frosted corners)
    1: ("#CCEBFB", "#93CDF0", "#56A6DD", 4.5, ()),
    2: ("#9ED6F5", "#58AAE2", "#2A7ABE", 5.5, ((0, 0), (1, 1))),
    3: ("#7CC4EE", "#3A8FD2", "#1E5F9E", 7.0, ((0, 0), (1, 0), (0, 1), (1, 1))),
}


def ice(level):
    svg = Svg(96, 96)
    light, deep, rim, rim_w, corners = ICE[level]
    g = svg.linear([(0, light), (0.55, deep), (1, light)], x1="0%", y1="0%", x2="100%", y2="100%")
    svg.rect(0.5, 0.5, 95, 95, g, rx=8, opacity="0.92")
    svg.rect(rim_w / 2 + 0.5, rim_w / 2 + 0.5, 95 - rim_w, 95 - rim_w, "none", rx=7, stroke=rim,
             stroke_width=f(rim_w))
    # a bright line just inside the rim, the cut edge of the ice
    inset = rim_w + 1.6
    svg.rect(inset, inset, 96 - 2 * inset, 96 - 2 * inset, "none", rx=5, stroke="#FFFFFF", stroke_width="1.8",
             opacity="0.9")
    # frost wedges in the corners, where a round or pointed piece leaves the ice in view
    for (cx, cy) in corners:
        x0, y0 = (inset + 1 if cx == 0 else 96 - inset - 1), (inset + 1 if cy == 0 else 96 - inset - 1)
        sx, sy = (1 if cx == 0 else -1), (1 if cy == 0 else -1)
        svg.poly([(x0, y0), (x0 + sx * 22, y0), (x0, y0 + sy * 22)], "#FFFFFF", opacity="0.85")
        svg.line(x0 + sx * 4, y0 + sy * 4, x0 + sx * 15, y0 + sy * 15, rim, "2", opacity="0.8")
    # shine across the top left
    svg.poly([(10, 34), (34, 10), (44, 10), (10, 44)], "#FFFFFF", opacity="0.4")
    cracks = {
        1: [],
        2: [[(96, 40), (82, 46), (76, 58), (66, 62)]],
        3: [[(96, 40), (82, 46), (76, 58), (66, 62)], [(0, 60), (14, 56), (22, 66), (34, 68)],
            [(40, 0), (44, 14), (56, 20), (58, 30)]],
    }
    for c in cracks[level]:
        svg.path(pts2d(c, closed=False), "none", stroke=rim, stroke_width="3", stroke_linecap="round",
                 stroke_linejoin="round", opacity="0.8")
        svg.path(pts2d(c, closed=False), "none", stroke="#FFFFFF", stroke_width="1.4", stroke_linecap="round",
                 stroke_linejoin="round")
    return svg


def cage():
    svg = Svg(96, 96)
    metal = svg.linear([(0, "#8A96A3"), (0.5, "#4A5561"), (1, "#2B323A")], x1="0%", y1="0%", x2="100%", y2="100%")
    bar_v = svg.linear([(0, "#3A434D"), (0.35, "#9AA7B4"), (1, "#2B323A")], x1="0%", y1="0%", x2="100%", y2="0%")
    bar_h = svg.linear([(0, "#3A434D"), (0.35, "#9AA7B4"), (1, "#2B323A")], x1="0%", y1="0%", x2="0%", y2="100%")
    # shadow of the bars on the piece below
    for x in (32, 64):
        svg.rect(x - 2.5 + 2, 4, 5, 88, "#000000", opacity="0.22")
    for y in (32, 64):
        svg.rect(4, y - 2.5 + 2, 88, 5, "#000000", opacity="0.22")
    for x in (32, 64):
        svg.rect(x - 3, 2, 6, 92, bar_v, rx=2, stroke="#1C2127", stroke_width="1.2")
    for y in (32, 64):
        svg.rect(2, y - 3, 92, 6, bar_h, rx=2, stroke="#1C2127", stroke_width="1.2")
    svg.rect(3.5, 3.5, 89, 89, "none", rx=8, stroke="#1C2127", stroke_width="7.5")
    svg.rect(3.5, 3.5, 89, 89, "none", rx=8, stroke=metal, stroke_width="5")
    svg.path("M8 20 L8 10 Q8 8 10 8 L30 8", "none", stroke="#C9D3DC", stroke_width="1.6", stroke_linecap="round",
             opacity="0.9")
    rivet = svg.radial([(0, "#E3EAF0"), (0.5, "#8A96A3"), (1, "#39424B")], cx="35%", cy="35%", r="65%")
    for x in (32, 64):
        for y in (32, 64):
            svg.circle(x, y, 4.6, rivet, stroke="#1C2127", stroke_width="1.2")
    for (x, y) in ((8, 8), (88, 8), (8, 88), (88, 88), (32, 3.5), (64, 3.5), (32, 92.5), (64, 92.5), (3.5, 32),
                   (3.5, 64), (92.5, 32), (92.5, 64)):
        svg.circle(x, y, 3.4, rivet, stroke="#1C2127", stroke_width="1")
    return svg


def make_all():
    out = []
    out.append(marshmallow().save("Prefabs/Items/marshmallow.svg"))
    for n, c in enumerate(COLORS, 1):
        out.append(gingerbread(FILL[c]).save("Prefabs/Items/gingerbread_%d.svg" % n))
        out.append(chocolate(n).save("Prefabs/Items/chocolate_%d.svg" % n))
        out.append(rock_candy(FILL[c]).save("Prefabs/Items/rock_candy_%d.svg" % n))
    out.append(gingerbread("#FFFFFF").save("Prefabs/Items/gingerbread_generic.svg"))
    out.append(rock_candy("#F3B8D0").save("Prefabs/Items/rock_candy_generic.svg"))
    for k in range(20):
        out.append(collectible(k).save("Prefabs/Items/collectible_%d.svg" % (k + 1)))
    out.append(collectible_box().save("Prefabs/Items/collectible_box.svg"))
    for n in (1, 2, 3):
        out.append(ice(n).save("Prefabs/Items/ice_%d.svg" % n))
    out.append(cage().save("Prefabs/Items/cage_1.svg"))
    return out


if __name__ == "__main__":
    for p in make_all():
        print(p)
