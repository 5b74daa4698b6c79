"""Level cakes: cake_N_1 .. cake_N_4 show the same cake growing a stage at a
time: 1 a single sponge tier, 2 a second tier, 3 icing and cream, 4 the
topping and sparkles."""
import math

from artlib import Svg, darken, f, lighten, star_pts

# sponge, cream/filling, icing, topping kind, topping colour
CAKES = {
    1: ("#F8A5C2", "#FFFFFF", "#FFFFFF", "strawberry", "#E53935"),
    2: ("#7B4A2A", "#F3D9B8", "#3E1F0E", "cherry", "#C62828"),
    3: ("#FFE27A", "#FFFFFF", "#FFF8D6", "lemon", "#FDD835"),
    4: ("#B39DDB", "#F3E5F5", "#7E57C2", "berries", "#3F51B5"),
    5: ("#A5D6A7", "#FFFFFF", "#5D3A1A", "mint", "#43A047"),
    6: ("#FFB74D", "#FFF3E0", "#C96A12", "candles", "#FB8C00"),
}


def tier(svg, cx, bottom, w, h, sponge, cream):
    rx, ry = w / 2, w * 0.12
    top = bottom - h
    side = svg.linear([(0, darken(sponge, 0.12)), (0.35, lighten(sponge, 0.15)), (1, darken(sponge, 0.25))],
                      x1="0%", y1="0%", x2="100%", y2="0%")
    outline = darken(sponge, 0.5)
    d = "M%s %s L%s %s A%s %s 0 0 0 %s %s L%s %s Z" % (
        f(cx - rx), f(top), f(cx - rx), f(bottom), f(rx), f(ry), f(cx + rx), f(bottom), f(cx + rx), f(top))
    svg.path(d, side, stroke=outline, stroke_width="2.2", stroke_linejoin="round")
    # a line of filling through the middle of the tier
    mid = bottom - h / 2
    svg.path("M%s %s A%s %s 0 0 0 %s %s" % (f(cx - rx + 1), f(mid), f(rx - 1), f(ry), f(cx + rx - 1), f(mid)), "none",
             stroke=cream, stroke_width="4")
    svg.ellipse(cx, top, rx, ry, lighten(sponge, 0.25), stroke=outline, stroke_width="2.2")
    return top, rx, ry


def drips(svg, cx, top, rx, ry, col, seed):
    """Icing poured over a tier's top, dripping down its side."""
    d = "M%s %s " % (f(cx - rx), f(top))
    n = 7
    for k in range(n):
        x0 = cx - rx + 2 * rx * k / n
        x1 = cx - rx + 2 * rx * (k + 1) / n
        # bottom of the visible front edge at this x
        def edge(x):
            t = (x - cx) / rx
            return top + ry * math.sqrt(max(0.0, 1 - t * t))
        depth = (9, 15, 7, 13, 10, 16, 8)[(k + seed) % 7]
        xm = (x0 + x1) / 2
        d += "L%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s " % (
            f(x0), f(edge(x0) + 2),
            f(x0 + 2), f(edge(xm) + depth), f(xm - 4), f(edge(xm) + depth + 3), f(xm), f(edge(xm) + depth + 3),
            f(xm + 4), f(edge(xm) + depth + 3), f(x1 - 2), f(edge(xm) + depth), f(x1), f(edge(x1) + 2))
    d += "L%s %s A%s %s 0 0 0 %s %s Z" % (f(cx + rx), f(top), f(rx), f(ry), f(cx - rx), f(top))
    svg.path(d, col, stroke=darken(col, 0.35) if col != "#FFFFFF" else "#D8CCC0", stroke_width="1.6",
             stroke_linejoin="round")
    svg.ellipse(cx, top, rx, ry, col, stroke=darken(col, 0.35) if col != "#FFFFFF" else "#D8CCC0",
                stroke_width="1.6")
    svg.ellipse(cx - rx * 0.35, top - ry * 0.2, rx * 0.3, ry * 0.35, "#FFFFFF", opacity="0.45")


def dollops(svg, cx, top, rx, ry, col, n=5):
    for k in range(n):
        a = math.pi * (k + 0.5) / n
        x = cx - rx * 0.82 * math.cos(a)
        y = top + ry * 0.6 * math.sin(a) - 2
        svg.circle(x, y, 5.5, col, stroke="#D8CCC0" if col == "#FFFFFF" else darken(col, 0.3), stroke_width="1.4")
        svg.circle(x - 1.5, y - 2, 1.8, "#FFFFFF", opacity="0.8")


def topping(svg, kind, col, cx, top):
    if kind == "strawberry":
        for dx in (-12, 0, 12):
            y = top - 8 - (4 if dx == 0 else 0)
            svg.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %sZ" % (
                f(cx + dx), f(y + 12), f(cx + dx - 10), f(y + 4), f(cx + dx - 8), f(y - 8), f(cx + dx), f(y - 6),
                f(cx + dx + 8), f(y - 8), f(cx + dx + 10), f(y + 4), f(cx + dx), f(y + 12)), col,
                     stroke="#7F0000", stroke_width="1.6")
            svg.path("M%s %s L%s %s L%s %s Z" % (f(cx + dx - 5), f(y - 6), f(cx + dx), f(y - 11), f(cx + dx + 5),
                                                  f(y - 6)), "#43A047")
            for (px, py) in ((-3, -1), (3, 1), (0, 5)):
                svg.circle(cx + dx + px, y + py, 0.9, "#FFEB3B")
    elif kind == "cherry":
        svg.path("M%s %s Q%s %s %s %s" % (f(cx), f(top - 16), f(cx + 4), f(top - 30), f(cx + 12), f(top - 34)),
                 "none", stroke="#4E342E", stroke_width="2.5", stroke_linecap="round")
        g = svg.radial([(0, "#FF8A80"), (0.5, col), (1, "#7F0000")], cx="35%", cy="35%", r="65%")
        svg.circle(cx, top - 10, 10, g, stroke="#5D0000", stroke_width="1.8")
        svg.circle(cx - 3, top - 13, 2.5, "#FFFFFF", opacity="0.8")
    elif kind == "lemon":
        svg.circle(cx, top - 12, 14, "#FFF59D", stroke="#F9A825", stroke_width="3")
        for k in range(8):
            a = math.radians(k * 45)
            svg.line(cx, top - 12, cx + 11 * math.cos(a), top - 12 + 11 * math.sin(a), "#F9A825", "1.5")
        svg.path("M%s %s Q%s %s %s %s Q%s %s %s %sZ" % (f(cx + 10), f(top - 24), f(cx + 20), f(top - 34),
                                                          f(cx + 28), f(top - 28), f(cx + 20), f(top - 20),
                                                          f(cx + 10), f(top - 24)), "#66BB6A", stroke="#2E7D32",
                 stroke_width="1.4")
    elif kind == "berries":
        for (dx, dy) in ((-12, -4), (0, -10), (12, -4), (-6, -16), (6, -16), (0, -2)):
            svg.circle(cx + dx, top + dy, 6, col, stroke="#1A237E", stroke_width="1.4")
            svg.circle(cx + dx - 1.5, top + dy - 2, 1.5, "#C5CAE9")
    elif kind == "mint":
        for (dx, a) in ((-8, -30), (8, 30)):
            svg.ellipse(cx + dx, top - 12, 7, 14, col, stroke="#1B5E20", stroke_width="1.6",
                        transform="rotate(%d %s %s)" % (a, f(cx + dx), f(top - 12)))
            svg.line(cx + dx * 0.4, top - 2, cx + dx * 1.6, top - 22, "#1B5E20", "1.2")
        svg.circle(cx, top - 4, 6, "#5D3A1A", stroke="#2E1507", stroke_width="1.4")
    elif kind == "candles":
        for dx, c in ((-14, "#3B7DD8"), (0, "#E53935"), (14, "#43A047")):
            svg.rect(cx + dx - 3.5, top - 28, 7, 26, c, rx=2, stroke=darken(c, 0.4), stroke_width="1.4")
            for y in (-22, -14, -6):
                svg.line(cx + dx - 3, top + y, cx + dx + 3, top + y - 3, "#FFFFFF", "1.6", opacity="0.8")
            svg.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %sZ" % (
                f(cx + dx), f(top - 30), f(cx + dx - 6), f(top - 34), f(cx + dx - 2), f(top - 42), f(cx + dx),
                f(top - 46), f(cx + dx + 2), f(top - 42), f(cx + dx + 6), f(top - 34), f(cx + dx), f(top - 30)),
                     "#FFB300", stroke="#E65100", stroke_width="1.2")
            svg.ellipse(cx + dx, top - 34, 1.8, 3.5, "#FFF9C4")


def cake(n, stage):
    sponge, cream, icing, kind, col = CAKES[n]
    svg = Svg(160, 160)
    # plate
    svg.ellipse(80, 146, 66, 11, "#3A1F0C", opacity="0.2")
    svg.ellipse(80, 140, 66, 13, "#FFFFFF", stroke="#B8A898", stroke_width="2.4")
    svg.ellipse(80, 138, 52, 8, "#F1ECE6")
    cx = 80
    top1, rx1, ry1 = tier(svg, cx, 134, 104, 36, sponge, cream)
    top = top1
    if stage >= 3:
        drips(svg, cx, top1, rx1, ry1, icing, n)
    if stage >= 2:
        top2, rx2, ry2 = tier(svg, cx, top1 + 4, 72, 30, sponge, cream)
        top = top2
        if stage >= 3:
            drips(svg, cx, top2, rx2, ry2, icing, n + 3)
            dollops(svg, cx, top1 + 1, rx1 * 0.98, ry1, cream if cream != icing else "#FFFFFF", 6)
    if stage >= 3:
        dollops(svg, cx, top, 30 if stage >= 2 else rx1, 8, cream, 5)
    if stage >= 4:
        topping(svg, kind, col, cx, top + 2)
        for (x, y, s) in ((24, 40, 7), (138, 52, 6), (122, 20, 5), (36, 90, 4.5)):
            svg.poly(star_pts(x, y, s, s * 0.35, 4, 0), "#FFE082", stroke="#C17900", stroke_width="1.2")
    return svg


def make_all():
    out = []
    for n in CAKES:
        for stage in (1, 2, 3, 4):
            out.append(cake(n, stage).save("Cakes/cake_%d_%d.svg" % (n, stage)))
    return out


if __name__ == "__main__":
    for p in make_all():
        print(p)
