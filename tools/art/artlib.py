"""Small helpers for writing the game's SVG pictures.

Everything here emits only what the game's SVG reader draws: paths, basic
shapes, radial gradients and percentage linear gradients, opacity. No filters,
text, masks, clip paths, patterns or style sheets.
"""
import math
import os

CONTENT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content"))

COLORS = ["blue", "green", "orange", "purple", "red", "yellow"]
FILL = {
    "blue": "#3B7DD8",
    "green": "#43A047",
    "orange": "#FB8C00",
    "purple": "#8E44AD",
    "red": "#E53935",
    "yellow": "#FDD835",
}


def f(v):
    """Compact number formatting."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def hex2rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgb2hex(c):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in c)


def mix(a, b, t):
    ca, cb = hex2rgb(a), hex2rgb(b)
    return rgb2hex([ca[i] + (cb[i] - ca[i]) * t for i in range(3)])


def lighten(c, t):
    return mix(c, "#FFFFFF", t)


def darken(c, t):
    return mix(c, "#000000", t)


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0

    def uid(self, base="g"):
        self._n += 1
        return "%s%d" % (base, self._n)

    # gradients -------------------------------------------------------
    def radial(self, stops, cx="50%", cy="50%", r="50%", fx=None, fy=None, user=None):
        """stops: list of (offset 0..1, colour, opacity)."""
        gid = self.uid("r")
        if user:
            ucx, ucy, ur = user
            attrs = 'gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"' % (f(ucx), f(ucy), f(ur))
        else:
            attrs = 'cx="%s" cy="%s" r="%s"' % (cx, cy, r)
            if fx is not None:
                attrs += ' fx="%s" fy="%s"' % (fx, fy)
        self.defs.append('<radialGradient id="%s" %s>%s</radialGradient>' % (gid, attrs, _stops(stops)))
        return "url(#%s)" % gid

    def linear(self, stops, x1="0%", y1="0%", x2="0%", y2="100%"):
        gid = self.uid("l")
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, x1, y1, x2, y2, _stops(stops)))
        return "url(#%s)" % gid

    # shapes ------------------------------------------------------------
    def add(self, s):
        self.body.append(s)

    def path(self, d, fill="none", **kw):
        self.body.append('<path d="%s" fill="%s"%s/>' % (d, fill, _attrs(kw)))

    def poly(self, pts, fill="none", closed=True, **kw):
        self.path(pts2d(pts, closed), fill, **kw)

    def circle(self, cx, cy, r, fill="none", **kw):
        self.body.append('<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (f(cx), f(cy), f(r), fill, _attrs(kw)))

    def ellipse(self, cx, cy, rx, ry, fill="none", **kw):
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>'
                         % (f(cx), f(cy), f(rx), f(ry), fill, _attrs(kw)))

    def rect(self, x, y, w, h, fill="none", rx=0, **kw):
        r = ' rx="%s" ry="%s"' % (f(rx), f(rx)) if rx else ""
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s"%s fill="%s"%s/>'
                         % (f(x), f(y), f(w), f(h), r, fill, _attrs(kw)))

    def line(self, x1, y1, x2, y2, stroke, width, cap="round", **kw):
        kw.setdefault("stroke_linecap", cap)
        self.path("M%s %sL%s %s" % (f(x1), f(y1), f(x2), f(y2)), "none", stroke=stroke, stroke_width=width, **kw)

    def group(self, content, **kw):
        self.body.append("<g%s>%s</g>" % (_attrs(kw), "".join(content)))

    def text(self):
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
               % (f(self.w), f(self.h), f(self.w), f(self.h))]
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out.extend(self.body)
        out.append("</svg>\n")
        return "\n".join(out)

    def save(self, rel):
        p = os.path.join(CONTENT, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w") as fh:
            fh.write(self.text())
        return p


def _stops(stops):
    out = []
    for st in stops:
        off, col = st[0], st[1]
        op = st[2] if len(st) > 2 else 1
        o = ' stop-opacity="%s"' % f(op) if op != 1 else ""
        out.append('<stop offset="%s%%" stop-color="%s"%s/>' % (f(off * 100), col, o))
    return "".join(out)


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.replace("_", "-")
        if isinstance(v, float):
            v = f(v)
        out.append(' %s="%s"' % (k, v))
    return "".join(out)


def pts2d(pts, closed=True):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)
    return d + ("Z" if closed else "")


# geometry ----------------------------------------------------------------
def regular(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + 360.0 * i / n)),
             cy + r * math.sin(math.radians(rot + 360.0 * i / n))) for i in range(n)]


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly(pts, r):
    """Closed path through the polygon's vertices with rounded corners."""
    n = len(pts)
    d = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        rr = min(r, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        d.append(("M" if i == 0 else "L") + "%s %s" % (f(a[0]), f(a[1])))
        d.append("Q%s %s %s %s" % (f(p1[0]), f(p1[1]), f(b[0]), f(b[1])))
    return "".join(d) + "Z"


def scale_pts(pts, cx, cy, s):
    return [(cx + (x - cx) * s, cy + (y - cy) * s) for x, y in pts]


def translate_pts(pts, dx, dy):
    return [(x + dx, y + dy) for x, y in pts]


def arc_pts(cx, cy, r, a0, a1, n=16):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def rot_pts(pts, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def rrect_pts(x, y, w, h, r, n=6):
    """Rounded rectangle as a point list (handy for scaling/offsetting)."""
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        pts += arc_pts(cx, cy, r, a0, a0 + 90, n)
    return pts


def heart_pts(cx, cy, size, n=64):
    """Classic heart curve, width about `size`."""
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((x, y))
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    w = max(xs) - min(xs)
    s = size / w
    my = (max(ys) + min(ys)) / 2
    return [(cx + x * s, cy + (y - my) * s) for x, y in pts]


def flower_pts(cx, cy, rp, dp, petals=6, rot=-90, per=14):
    """Outline of a flower made of `petals` circles of radius rp at distance dp."""
    pts = []
    step = 360.0 / petals
    half = math.radians(step / 2)
    # outer intersection of neighbouring petal circles, on the bisector ray
    m = dp * math.cos(half)
    h = math.sqrt(max(rp * rp - (dp * math.sin(half)) ** 2, 0))
    rint = m + h
    for k in range(petals):
        a = math.radians(rot + k * step)
        pcx, pcy = cx + dp * math.cos(a), cy + dp * math.sin(a)
        # intersection points at angles a - half and a + half
        ia = (cx + rint * math.cos(a - half), cy + rint * math.sin(a - half))
        ib = (cx + rint * math.cos(a + half), cy + rint * math.sin(a + half))
        t0 = math.atan2(ia[1] - pcy, ia[0] - pcx)
        t1 = math.atan2(ib[1] - pcy, ib[0] - pcx)
        while t1 < t0:
            t1 += 2 * math.pi
        for i in range(per + 1):
            t = t0 + (t1 - t0) * i / per
            pts.append((pcx + rp * math.cos(t), pcy + rp * math.sin(t)))
    return pts


def rounded_poly_pts(pts, r, per=6):
    """Like rounded_poly, but returns sampled points (quadratic corners)."""
    n = len(pts)
    out = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        rr = min(r, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        for k in range(per + 1):
            t = k / per
            x = (1 - t) ** 2 * a[0] + 2 * (1 - t) * t * p1[0] + t * t * b[0]
            y = (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * p1[1] + t * t * b[1]
            out.append((x, y))
    return out


def clip_segment(poly, p, q):
    """Part of the infinite line through p, q that lies inside the polygon:
    returns (t_min, t_max) in units of the p->q parameter, or None."""
    ts = []
    clean = []
    for pt in poly:
        if not clean or abs(pt[0] - clean[-1][0]) + abs(pt[1] - clean[-1][1]) > 1e-3:
            clean.append(pt)
    if len(clean) > 1 and abs(clean[0][0] - clean[-1][0]) + abs(clean[0][1] - clean[-1][1]) <= 1e-3:
        clean.pop()
    poly = clean
    n = len(poly)
    dx, dy = q[0] - p[0], q[1] - p[1]
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        ex, ey = b[0] - a[0], b[1] - a[1]
        den = dx * ey - dy * ex
        if abs(den) < 1e-9:
            continue
        t = ((a[0] - p[0]) * ey - (a[1] - p[1]) * ex) / den
        u = ((a[0] - p[0]) * dy - (a[1] - p[1]) * dx) / den
        if 0 <= u <= 1:
            ts.append(t)
    if len(ts) < 2:
        return None
    return min(ts), max(ts)


def radius_at(pts, cx, cy, deg):
    """Distance from (cx, cy) to the outline in direction deg."""
    a = math.radians(deg)
    p = (cx, cy)
    q = (cx + math.cos(a), cy + math.sin(a))
    r = clip_segment(pts, p, q)
    return r[1] if r else 0.0


def at_angle(pts, cx, cy, deg, k):
    """Point at fraction k of the way from the centre to the outline."""
    r = radius_at(pts, cx, cy, deg) * k
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)
