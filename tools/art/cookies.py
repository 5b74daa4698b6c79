"""Cookies, their breakers, the rainbow piece and the colourless breaker icons."""
import math

from artlib import (COLORS, FILL, Svg, at_angle, clip_segment, darken, f, flower_pts, heart_pts, lighten, pts2d,
                    regular, rounded_poly_pts, rrect_pts, scale_pts, translate_pts)

CX, CY = 48.0, 46.0  # optical centre of a piece; the shadow sits below it

BISCUIT_LIGHT = "#F3CB86"
BISCUIT = "#D89A52"
BISCUIT_DARK = "#A9682F"
OUTLINE = "#5E3416"


def silhouette(colour):
    if colour == "blue":
        return regular(CX, CY, 40.5, 72)
    if colour == "green":
        return rrect_pts(CX - 39, CY - 39, 78, 78, 17, 8)
    if colour == "orange":
        return rounded_poly_pts(regular(CX, CY, 44, 6, rot=-90), 9, 8)
    if colour == "purple":
        return rounded_poly_pts([(CX, CY - 44), (CX + 43, CY), (CX, CY + 44), (CX - 43, CY)], 10, 8)
    if colour == "red":
        return heart_pts(CX, CY + 1, 86)
    if colour == "yellow":
        return flower_pts(CX, CY, 18.5, 25.5, 6, rot=-90, per=16)
    raise KeyError(colour)


def wavy(pts, cx, cy, k, amp=0.025, waves=11):
    out = []
    for x, y in pts:
        a = math.atan2(y - cy, x - cx)
        s = k + amp * math.sin(waves * a)
        out.append((cx + (x - cx) * s, cy + (y - cy) * s))
    return out


# sprinkle colours that read on each icing
SPRINKLES = {
    "blue": ["#FFFFFF", "#FFD54F", "#1E4E9C"],
    "green": ["#FFFFFF", "#FFEB3B", "#1B5E20"],
    "orange": ["#FFFFFF", "#6D3A12", "#FFE082"],
    "purple": ["#FFFFFF", "#F8BBD0", "#4A1B63"],
    "red": ["#FFFFFF", "#FFCDD2", "#7F1212"],
    "yellow": ["#FFFFFF", "#E65100", "#8D5A12"],
}


def draw_shadow(svg, pts):
    svg.path(pts2d(translate_pts(scale_pts(pts, CX, CY, 1.02), 0, 5)), "#3A1F0C", opacity="0.16")
    svg.path(pts2d(translate_pts(pts, 0, 3.2)), "#3A1F0C", opacity="0.28")


def draw_biscuit(svg, pts):
    g = svg.radial([(0, BISCUIT_LIGHT), (0.55, BISCUIT), (1, BISCUIT_DARK)], user=(CX - 8, CY - 10, 52))
    svg.path(pts2d(pts), g, stroke=OUTLINE, stroke_width="2.4", stroke_linejoin="round")
    # lighter rim, upper left
    rim = scale_pts(pts, CX, CY, 0.93)
    n = len(rim)
    upper = [p for p in rim if (p[0] - CX) * 0.7 + (p[1] - CY) < -4]
    # keep the outline order: take the run of points whose direction is up-left
    run = []
    for i in range(n):
        x, y = rim[i]
        a = math.degrees(math.atan2(y - CY, x - CX))
        if -175 <= a <= -40:
            run.append((a, (x, y)))
    run.sort()
    if len(run) > 2:
        svg.path(pts2d([p for _, p in run], closed=False), "none", stroke="#FFE9BF", stroke_width="2.6",
                 stroke_linecap="round", opacity="0.75")
    del upper


def draw_speckles(svg, pts, seed):
    """Baked specks and chocolate chips on the visible biscuit ring."""
    for k, deg in enumerate(range(seed % 40, 360 + seed % 40, 47)):
        x, y = at_angle(pts, CX, CY, deg, 0.885)
        r = 1.5 if k % 2 else 2.1
        svg.circle(x, y, r, "#6B3A17", opacity="0.85")


def draw_icing(svg, colour, pts):
    c = FILL[colour]
    ice = wavy(pts, CX, CY, 0.78)
    g = svg.radial([(0, lighten(c, 0.45)), (0.45, lighten(c, 0.08)), (1, darken(c, 0.18))],
                   user=(CX - 10, CY - 12, 46))
    svg.path(pts2d(ice), g, stroke=darken(c, 0.35), stroke_width="1.6", stroke_linejoin="round")
    # glossy highlight
    hl = scale_pts(ice, CX, CY, 0.78)
    run = []
    for x, y in hl:
        a = math.degrees(math.atan2(y - CY, x - CX))
        if -165 <= a <= -105:
            run.append((a, (x, y)))
    run.sort()
    if len(run) > 2:
        svg.path(pts2d([p for _, p in run], closed=False), "none", stroke="#FFFFFF", stroke_width="4",
                 stroke_linecap="round", opacity="0.55")
    x, y = at_angle(ice, CX, CY, -150, 0.55)
    svg.circle(x, y, 2.2, "#FFFFFF", opacity="0.7")
    return ice


def draw_sprinkles(svg, colour, ice):
    cols = SPRINKLES[colour]
    spots = [(-40, 0.55, 30), (20, 0.5, -40), (85, 0.6, 15), (150, 0.5, 70), (215, 0.62, -20), (280, 0.35, 50),
             (330, 0.68, 80)]
    for k, (deg, rr, rot) in enumerate(spots):
        x, y = at_angle(ice, CX, CY, deg, rr)
        a = math.radians(rot)
        dx, dy = 3.2 * math.cos(a), 3.2 * math.sin(a)
        svg.line(x - dx, y - dy, x + dx, y + dy, cols[k % 3], "3.2")


def cookie_svg(colour):
    svg = Svg(96, 96)
    pts = silhouette(colour)
    draw_shadow(svg, pts)
    draw_biscuit(svg, pts)
    draw_speckles(svg, pts, COLORS.index(colour) * 13)
    ice = draw_icing(svg, colour, pts)
    draw_sprinkles(svg, colour, ice)
    return svg, pts, ice


def stripe(svg, poly, p, q, width=8.0, inset=5.0, dark="#000000"):
    """A white stripe along the line p->q, trimmed to the polygon."""
    r = clip_segment(poly, p, q)
    if not r:
        return
    t0, t1 = r
    L = math.hypot(q[0] - p[0], q[1] - p[1])
    t0 += inset / L
    t1 -= inset / L
    a = (p[0] + (q[0] - p[0]) * t0, p[1] + (q[1] - p[1]) * t0)
    b = (p[0] + (q[0] - p[0]) * t1, p[1] + (q[1] - p[1]) * t1)
    svg.line(a[0], a[1], b[0], b[1], dark, f(width + 3.2), opacity="0.45")
    svg.line(a[0], a[1], b[0], b[1], "#FFFFFF", f(width))
    # a thin gloss line down the stripe
    ox, oy = -(b[1] - a[1]), (b[0] - a[0])
    lo = math.hypot(ox, oy) or 1
    ox, oy = ox / lo * width * 0.18, oy / lo * width * 0.18
    svg.line(a[0] + ox, a[1] + oy, b[0] + ox, b[1] + oy, "#DDEBFF", f(width * 0.22), opacity="0.8")


def column_stripes(svg, poly, dark):
    for dx in (-17, 0, 17):
        stripe(svg, poly, (CX + dx, 0), (CX + dx, 96), dark=dark)


def row_stripes(svg, poly, dark):
    for dy in (-17, 0, 17):
        stripe(svg, poly, (0, CY + dy), (96, CY + dy), dark=dark)


def x_stripes(svg, poly, dark):
    stripe(svg, poly, (CX - 40, CY - 40), (CX + 40, CY + 40), width=9, dark=dark)
    stripe(svg, poly, (CX + 40, CY - 40), (CX - 40, CY + 40), width=9, dark=dark)


def bomb_wrap(svg, pts, dark, ribbon="#FFFFFF", shade="#C9D6E8"):
    """A wrapper ring hugging the cookie and a bow on top."""
    ring = scale_pts(pts, CX, CY, 0.9)
    svg.path(pts2d(ring), "none", stroke=dark, stroke_width="10", opacity="0.45", stroke_linejoin="round")
    svg.path(pts2d(ring), "none", stroke=ribbon, stroke_width="6.5", stroke_linejoin="round")
    svg.path(pts2d(scale_pts(pts, CX, CY, 0.9)), "none", stroke=shade, stroke_width="1.4",
             stroke_linejoin="round", opacity="0.9")
    # bow: two loops, two tails and a knot, sitting on the top of the ring
    top = min(p[1] for p in ring)
    bx, by = CX, max(top + 2, 15.0)
    loops = [
        "M%s %s C%s %s %s %s %s %sZ" % (f(bx), f(by), f(bx - 12), f(by - 21), f(bx - 33), f(by - 7), f(bx), f(by)),
        "M%s %s C%s %s %s %s %s %sZ" % (f(bx), f(by), f(bx + 12), f(by - 21), f(bx + 33), f(by - 7), f(bx), f(by)),
    ]
    tails = [
        "M%s %s L%s %s L%s %s Z" % (f(bx - 1), f(by), f(bx - 16), f(by + 17), f(bx - 7), f(by + 19)),
        "M%s %s L%s %s L%s %s Z" % (f(bx + 1), f(by), f(bx + 16), f(by + 17), f(bx + 7), f(by + 19)),
    ]
    for d in tails + loops:
        svg.path(d, ribbon, stroke=dark, stroke_width="2.2", stroke_linejoin="round")
    svg.path("M%s %s Q%s %s %s %s" % (f(bx - 4), f(by - 3), f(bx - 12), f(by - 10), f(bx - 18), f(by - 6)), "none",
             stroke=shade, stroke_width="2", stroke_linecap="round")
    svg.path("M%s %s Q%s %s %s %s" % (f(bx + 4), f(by - 3), f(bx + 12), f(by - 10), f(bx + 18), f(by - 6)), "none",
             stroke=shade, stroke_width="2", stroke_linecap="round")
    svg.circle(bx, by, 5.4, ribbon, stroke=dark, stroke_width="2.2")
    svg.circle(bx - 1.2, by - 1.4, 1.5, "#FFFFFF")


def rainbow_svg():
    svg = Svg(96, 96)
    r = 40.5
    pts = regular(CX, CY, r, 72)
    draw_shadow(svg, pts)
    g = svg.radial([(0, "#8A5230"), (0.45, "#4E2712"), (1, "#1F0E06")], cx="38%", cy="32%", r="62%")
    svg.circle(CX, CY, r, g, stroke="#160904", stroke_width="2.2")
    # sprinkles on a golden-angle spiral, all six colours in turn
    n = 22
    for k in range(n):
        rr = 33 * math.sqrt((k + 0.6) / n)
        a = k * 137.508
        x = CX + rr * math.cos(math.radians(a))
        y = CY + rr * math.sin(math.radians(a))
        rot = math.radians(a * 1.7 + 20)
        dx, dy = 3.4 * math.cos(rot), 3.4 * math.sin(rot)
        col = FILL[COLORS[k % 6]]
        svg.line(x - dx, y - dy, x + dx, y + dy, darken(col, 0.35), "4.6")
        svg.line(x - dx, y - dy, x + dx, y + dy, col, "3.2")
    svg.ellipse(CX - 13, CY - 18, 13, 7, "#FFFFFF", opacity="0.22", transform="rotate(-32 %s %s)" % (f(CX - 13), f(CY - 18)))
    svg.ellipse(CX - 16, CY - 20, 5, 2.6, "#FFFFFF", opacity="0.5", transform="rotate(-32 %s %s)" % (f(CX - 16), f(CY - 20)))
    return svg


GENERIC_ICING = "#F4EEE6"
GENERIC_DARK = "#5A3218"


def generic_cookie():
    """A colourless cookie: biscuit with white icing."""
    svg = Svg(96, 96)
    pts = silhouette("blue")
    draw_shadow(svg, pts)
    draw_biscuit(svg, pts)
    draw_speckles(svg, pts, 5)
    ice = wavy(pts, CX, CY, 0.78)
    g = svg.radial([(0, "#FFFFFF"), (0.6, GENERIC_ICING), (1, "#D9CFC2")], user=(CX - 10, CY - 12, 46))
    svg.path(pts2d(ice), g, stroke="#9C8B78", stroke_width="1.6")
    return svg, pts, ice


def dark_stripe(svg, poly, p, q, width=8.0, inset=5.0):
    r = clip_segment(poly, p, q)
    if not r:
        return
    t0, t1 = r
    L = math.hypot(q[0] - p[0], q[1] - p[1])
    t0 += inset / L
    t1 -= inset / L
    a = (p[0] + (q[0] - p[0]) * t0, p[1] + (q[1] - p[1]) * t0)
    b = (p[0] + (q[0] - p[0]) * t1, p[1] + (q[1] - p[1]) * t1)
    svg.line(a[0], a[1], b[0], b[1], GENERIC_DARK, f(width))
    svg.line(a[0], a[1], b[0], b[1], "#8A5A36", f(width * 0.35), opacity="0.8")


def arrow_head(svg, x, y, deg, size=7, col=GENERIC_DARK):
    a = math.radians(deg)
    tip = (x + size * math.cos(a), y + size * math.sin(a))
    l = (x + size * 0.9 * math.cos(a + 2.3), y + size * 0.9 * math.sin(a + 2.3))
    r = (x + size * 0.9 * math.cos(a - 2.3), y + size * 0.9 * math.sin(a - 2.3))
    svg.poly([tip, l, r], col, stroke=col, stroke_width="1.5", stroke_linejoin="round")


def make_all():
    out = []
    for colour in COLORS:
        dark = darken(FILL[colour], 0.45)
        svg, pts, ice = cookie_svg(colour)
        out.append(svg.save("Prefabs/Cookies/%s.svg" % colour))
        svg, pts, ice = cookie_svg(colour)
        column_stripes(svg, ice, dark)
        out.append(svg.save("Prefabs/Cookies/%s_column_breaker.svg" % colour))
        svg, pts, ice = cookie_svg(colour)
        row_stripes(svg, ice, dark)
        out.append(svg.save("Prefabs/Cookies/%s_row_breaker.svg" % colour))
        svg, pts, ice = cookie_svg(colour)
        bomb_wrap(svg, pts, dark)
        out.append(svg.save("Prefabs/Cookies/%s_bomb_breaker.svg" % colour))
        svg, pts, ice = cookie_svg(colour)
        x_stripes(svg, ice, dark)
        out.append(svg.save("Prefabs/Cookies/%s_x_breaker.svg" % colour))
    out.append(rainbow_svg().save("Prefabs/Cookies/rainbow.svg"))

    # colourless breaker icons for the goal panel
    svg, pts, ice = generic_cookie()
    for dx in (-17, 0, 17):
        dark_stripe(svg, ice, (CX + dx, 0), (CX + dx, 96), width=7, inset=9)
    arrow_head(svg, CX, CY - 31, -90, 8)
    arrow_head(svg, CX, CY + 31, 90, 8)
    for dy in (0,):
        dark_stripe(svg, ice, (0, CY + dy), (96, CY + dy), width=5, inset=12)
    arrow_head(svg, CX - 31, CY, 180, 7)
    arrow_head(svg, CX + 31, CY, 0, 7)
    out.append(svg.save("Prefabs/Items/column_row_breaker.svg"))

    svg, pts, ice = generic_cookie()
    bomb_wrap(svg, pts, GENERIC_DARK, ribbon="#C0392B", shade="#F5B7B1")
    out.append(svg.save("Prefabs/Items/generic_bomb_breaker.svg"))

    svg, pts, ice = generic_cookie()
    dark_stripe(svg, ice, (CX - 40, CY - 40), (CX + 40, CY + 40), width=8, inset=6)
    dark_stripe(svg, ice, (CX + 40, CY - 40), (CX - 40, CY + 40), width=8, inset=6)
    out.append(svg.save("Prefabs/Items/generic_x_breaker.svg"))
    return out


if __name__ == "__main__":
    for p in make_all():
        print(p)
