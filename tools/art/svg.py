"""Small helpers for writing SVG by hand-readable recipes.

Coordinates are SVG pixels (y down). Every sprite of the world is drawn at
PPU pixels per world unit, so a shape's size in units is its pixel size / PPU.
"""

PPU = 200  # pixels of a world sprite per world unit


def doc(w, h, body, defs=""):
    """A whole SVG document of w x h pixels."""
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:g}" height="{h:g}" '
            f'viewBox="0 0 {w:g} {h:g}">{d}{body}</svg>\n')


def path(d, fill, stroke=None, width=0, opacity=None, extra=""):
    s = f'<path d="{d}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{width:g}" stroke-linejoin="round" stroke-linecap="round"'
    if opacity is not None:
        s += f' opacity="{opacity:g}"'
    return s + extra + "/>"


def circle(cx, cy, r, fill, stroke=None, width=0, opacity=None):
    s = f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{width:g}"'
    if opacity is not None:
        s += f' opacity="{opacity:g}"'
    return s + "/>"


def ellipse(cx, cy, rx, ry, fill, opacity=None, stroke=None, width=0):
    s = f'<ellipse cx="{cx:g}" cy="{cy:g}" rx="{rx:g}" ry="{ry:g}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{width:g}"'
    if opacity is not None:
        s += f' opacity="{opacity:g}"'
    return s + "/>"


def rect(x, y, w, h, fill, rx=0, stroke=None, width=0, opacity=None):
    s = f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{rx:g}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{width:g}"'
    if opacity is not None:
        s += f' opacity="{opacity:g}"'
    return s + "/>"


def radial(id_, stops):
    """A radial gradient; stops are (offset 0..1, colour, opacity)."""
    st = "".join(f'<stop offset="{o:g}" stop-color="{c}" stop-opacity="{a:g}"/>' for o, c, a in stops)
    return f'<radialGradient id="{id_}" cx="50%" cy="50%" r="50%">{st}</radialGradient>'


def linear(id_, stops, x1=0, y1=0, x2=0, y2=1):
    st = "".join(f'<stop offset="{o:g}" stop-color="{c}" stop-opacity="{a:g}"/>' for o, c, a in stops)
    # Percentages: the rasterizer the game uses reads bare fractions as user units.
    return (f'<linearGradient id="{id_}" x1="{x1 * 100:g}%" y1="{y1 * 100:g}%" '
            f'x2="{x2 * 100:g}%" y2="{y2 * 100:g}%">{st}</linearGradient>')


def limb(w, h, top_r, bottom_r, fill, stroke, sw, extra=""):
    """A tapered limb segment hanging from its top joint: the image is w x h,
    the joint circle centre at (w/2, top_r + sw)."""
    cx = w / 2
    t = top_r + sw
    b = h - bottom_r - sw
    d = (f"M{cx - top_r:g},{t:g} A{top_r:g},{top_r:g} 0 0 1 {cx + top_r:g},{t:g} "
         f"L{cx + bottom_r:g},{b:g} A{bottom_r:g},{bottom_r:g} 0 0 1 {cx - bottom_r:g},{b:g} Z")
    return path(d, fill, stroke, sw) + extra
