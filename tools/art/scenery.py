"""Scenery: the map blocks of each chapter region (MapBlockCfg's models), each
24 units long, built in layers for depth. World x is depth (farther is
larger), z runs along the corridor, y is up; the ground line is y 0.

    sky     a tall gradient, nearly still (parallax 0.92)
    glow    the bright horizon band behind the fighters (0.85)
    far     a silhouette skyline (0.6)
    mid     props of the block: trees, pillars, towers (0.3)
    ground  the floor the fighters stand on (0)
    fore    dark tufts in front, passing faster (-0.25)

Contrast where the eye must go (ART.md): the brightest, most contrasted band
is the horizon glow right behind the fighters; everything else is darker and
flatter, and the farther the slower.
"""

import random

from svg import circle, doc, ellipse, linear, path, radial, rect

LENGTH = 24
BASE_ORDER = 0  # sky 0 ... fore 60 (in front of the fighters, only at the bottom edge)

REGIONS = {
    "Dungeon": dict(sky=("#0c080e", "#2a1a1c", "#4a2a22"), glow="#ff9a4a", far="#1a1216",
                    mid="#221619", ground="#140e10", line="#2e2022", fore="#070405"),
    "Forest": dict(sky=("#140c26", "#5a2a44", "#d8703a"), glow="#ffc070", far="#3a1c30",
                   mid="#1c1018", ground="#120a0e", line="#2c1a18", fore="#060304"),
    "Marsh": dict(sky=("#0a1416", "#22403c", "#7a9a78"), glow="#d8e8a8", far="#1c2e2a",
                  mid="#122020", ground="#0c1618", line="#3a5a50", fore="#040808"),
    "Citadel": dict(sky=("#160812", "#5a1a2a", "#c84a30"), glow="#ffb060", far="#2a0e1c",
                    mid="#1a0a12", ground="#120810", line="#2e1620", fore="#050203"),
}

BLOCKS = {
    "Dungeon": {"Cells": ["pillar", "cell", "pillar", "cell", "torch"],
                "Corridor": ["pillar", "torch", "pillar", "torch", "pillar"],
                "Crypt": ["tomb", "pillar", "tomb", "torch", "tomb"],
                "Gatehouse": ["gate", "pillar", "torch", "pillar", "gate"]},
    "Forest": {"Ashen_Path": ["pine", "dead_tree", "pine", "stump", "pine"],
               "Burnt_Grove": ["dead_tree", "dead_tree", "stump", "dead_tree", "pine"],
               "Camp": ["pine", "tent", "stump", "tent", "pine"],
               "Shrine": ["pine", "shrine", "pine", "pine", "stump"]},
    "Marsh": {"Causeway": ["reeds", "dead_tree", "reeds", "reeds", "dead_tree"],
              "Sunken_Tombs": ["tomb", "reeds", "tomb", "dead_tree", "reeds"],
              "Bone_Field": ["bones", "reeds", "bones", "dead_tree", "bones"],
              "Keep_Walls": ["ruin", "reeds", "ruin", "dead_tree", "ruin"]},
    "Citadel": {"Gate": ["tower", "gate", "banner", "tower", "banner"],
                "Bridge": ["banner", "battlement", "banner", "battlement", "banner"],
                "Blade_Hall": ["pillar", "banner", "pillar", "banner", "pillar"],
                "Throne": ["pillar", "banner", "throne", "banner", "pillar"]},
}


# ---- layer art -------------------------------------------------------------------

def sky(p):
    top, mid, low = p["sky"]
    return doc(16, 512, rect(0, 0, 16, 512, "url(#s)"),
               linear("s", [(0, top, 1), (0.55, mid, 1), (1, low, 1)]))


def glow(p):
    # A band, brightest a little above the ground where the fighters' bodies are.
    return doc(16, 256, rect(0, 0, 16, 256, "url(#g)"),
               linear("g", [(0, p["glow"], 0), (0.55, p["glow"], 0.55), (0.8, p["glow"], 0.8),
                            (1, p["glow"], 0.35)]))


def far(region, p, seed):
    """A skyline 1200 x 300 px (24 x 6 units at 50 px a unit), bottom on the ground."""
    rng = random.Random(seed)
    w, h = 1200, 300
    pts = [f"M0,{h}"]
    x = 0
    while x < w:
        if region == "Forest":
            y = h - rng.randint(60, 140)
            pts.append(f"L{x},{y} L{x + 30},{y - rng.randint(20, 60)} L{x + 60},{y}")
            x += 60
        elif region == "Citadel":
            top = h - rng.randint(90, 230)
            wid = rng.randint(40, 90)
            pts.append(f"L{x},{top} L{x + wid / 2},{top - 40} L{x + wid},{top} L{x + wid},{h - 60}")
            x += wid + rng.randint(10, 50)
        elif region == "Dungeon":
            top = h - rng.randint(150, 200)
            pts.append(f"L{x},{h - 20} L{x},{top} Q{x + 60},{top - 80} {x + 120},{top} L{x + 120},{h - 20}")
            x += 130
        else:  # marsh: low banks and dead trunks
            y = h - rng.randint(30, 70)
            pts.append(f"L{x},{y} L{x + 40},{y + rng.randint(-10, 10)}")
            if rng.random() < 0.35:
                pts.append(f"L{x + 44},{y - 120} L{x + 50},{y - 120} L{x + 54},{y}")
            x += 60
    pts.append(f"L{w},{h} Z")
    return doc(w, h, path(" ".join(pts), p["far"]))


def ground(p, region):
    w, h = 1200, 200
    body = rect(0, 0, w, h, p["ground"])
    body += rect(0, 0, w, 6, p["line"])
    rng = random.Random(region)
    if region in ("Dungeon", "Citadel"):  # flagstones
        for row in range(3):
            y = 6 + row * 48
            for x in range(0 if row % 2 else 40, w, 80):
                body += rect(x, y, 78, 46, "none", 0, p["line"], 2, opacity=0.6)
    elif region == "Marsh":  # still water with a few glints
        for _ in range(40):
            x, y = rng.randint(0, w), rng.randint(20, h)
            body += rect(x, y, rng.randint(20, 60), 2, p["line"], opacity=0.5)
    else:  # a trodden path with stones
        for _ in range(50):
            body += ellipse(rng.randint(0, w), rng.randint(14, h), rng.randint(4, 12), 3, p["line"],
                            opacity=0.7)
    return doc(w, h, body)


def prop(kind, p):
    """One prop drawn at 100 px a unit, its base at the bottom centre of the image."""
    c, g = p["mid"], p["glow"]
    if kind == "pillar":
        w, h = 80, 420
        body = rect(14, 30, 52, 380, c) + rect(4, 0, 72, 34, c) + rect(4, 400, 72, 20, c)
        body += rect(20, 40, 6, 360, p["line"], opacity=0.5)
    elif kind == "torch":
        w, h = 60, 260
        body = rect(26, 80, 8, 180, c) + path("M18,80 L42,80 L36,100 L24,100 Z", c)
        body += ellipse(30, 62, 26, 34, "url(#f)") + path("M30,36 Q40,60 30,78 Q20,60 30,36 Z", g)
        return doc(w, h, body, radial("f", [(0, g, 0.9), (1, g, 0)])), w, h
    elif kind == "cell":
        w, h = 220, 300
        body = path("M10,300 L10,60 Q110,-10 210,60 L210,300 Z", c)
        body += "".join(rect(30 + i * 32, 60, 8, 240, p["line"]) for i in range(6))
    elif kind == "tomb":
        w, h = 200, 140
        body = rect(10, 40, 180, 100, c) + rect(0, 24, 200, 20, c) + path("M90,24 L110,24 L110,0 L90,0 Z", c)
    elif kind == "gate":
        w, h = 300, 420
        body = path("M0,420 L0,80 L40,0 L260,0 L300,80 L300,420 L230,420 L230,140 Q150,70 70,140 L70,420 Z", c)
        body += "".join(rect(84 + i * 28, 150, 6, 270, p["line"], opacity=0.8) for i in range(5))
    elif kind == "pine":
        w, h = 180, 460
        body = rect(84, 380, 12, 80, c)
        for i in range(5):
            y = 60 + i * 70
            body += path(f"M90,{y - 60} L{150 + i * 6},{y + 60} L{30 - i * 6},{y + 60} Z", c)
    elif kind == "dead_tree":
        w, h = 200, 400
        body = path("M92,400 L96,160 L60,90 L70,84 L100,140 L108,60 L118,62 L112,150 L150,100 "
                    "L158,106 L114,180 L110,400 Z", c)
    elif kind == "stump":
        w, h = 100, 80
        body = path("M12,80 L20,20 L40,30 L52,10 L64,28 L82,18 L88,80 Z", c)
    elif kind == "tent":
        w, h = 260, 200
        body = path("M0,200 L130,10 L260,200 Z", c) + path("M110,200 L130,120 L150,200 Z", g, opacity=0.5)
    elif kind == "shrine":
        w, h = 240, 300
        body = rect(0, 20, 240, 24, c) + rect(20, 60, 200, 16, c) + rect(40, 40, 18, 260, c)
        body += rect(182, 40, 18, 260, c) + circle(120, 200, 16, g, opacity=0.6)
    elif kind == "reeds":
        w, h = 160, 200
        rng = random.Random(kind)
        body = "".join(path(f"M{x},200 Q{x + rng.randint(-20, 20)},{100} {x + rng.randint(-30, 30)},{rng.randint(10, 60)}",
                            "none", c, 6) for x in range(10, 160, 14))
    elif kind == "bones":
        w, h = 200, 80
        body = path("M10,80 Q40,40 80,60 Q120,30 190,80 Z", c)
        body += path("M60,50 L110,30 M120,40 L160,20", "none", p["line"], 6)
    elif kind == "ruin":
        w, h = 300, 280
        body = path("M0,280 L0,60 L40,60 L40,20 L80,20 L80,80 L140,70 L160,120 L220,110 L230,40 "
                    "L270,40 L270,100 L300,110 L300,280 Z", c)
    elif kind == "tower":
        w, h = 160, 520
        body = rect(30, 120, 100, 400, c) + path("M20,130 L80,0 L140,130 Z", c)
        body += rect(70, 200, 20, 40, g, opacity=0.7) + rect(70, 320, 20, 40, g, opacity=0.5)
    elif kind == "banner":
        w, h = 90, 360
        body = rect(40, 0, 8, 360, c) + path("M48,20 L88,20 L88,180 L68,160 L48,180 Z", "#6a1a22")
        body += circle(68, 70, 10, "#d0a040", opacity=0.8)
    elif kind == "battlement":
        w, h = 320, 200
        body = rect(0, 60, 320, 140, c) + "".join(rect(x, 20, 40, 44, c) for x in range(0, 320, 70))
    elif kind == "throne":
        w, h = 200, 320
        body = path("M30,320 L30,40 L60,0 L70,60 L130,60 L140,0 L170,40 L170,320 Z", c)
        body += rect(40, 200, 120, 30, "#6a1a22")
    else:
        raise ValueError(kind)
    return doc(w, h, body), w, h


def tuft(p):
    w, h = 240, 90
    return doc(w, h, path("M0,90 Q20,20 40,60 Q60,0 80,50 Q110,10 130,60 Q160,30 180,70 Q210,40 "
                          "240,90 Z", p["fore"])), w, h


PROPS = sorted({k for r in BLOCKS.values() for b in r.values() for k in b})


# ---- block prefabs ------------------------------------------------------------------

def sprite(path_, ppu, order, pivot=(0.5, 0.0)):
    return {"class": "SpriteRenderer", "fields": {"sprite": path_, "pixelsPerUnit": ppu,
                                                  "pivot": list(pivot), "sortingOrder": order}}


def layer(name, depth, y, z, factor, components, scale=None, children=None):
    t = {"localPosition": [depth, y, z]}
    if scale:
        t["localScale"] = scale
    n = {"name": name, "transform": t,
         "components": components + ([{"class": "ParallaxLayer", "fields": {"factor": factor}}]
                                     if factor else [])}
    if children:
        n["children"] = children
    return n


def block(region, name, props):
    art = f"Map/Art/{region}"
    rng = random.Random(region + name)
    children = [
        layer("Sky", 40, -2, 0, 0.92, [sprite(f"{art}/sky", 48, BASE_ORDER)], scale=[1, 1, 90]),
        layer("Glow", 35, -0.3, 0, 0.85, [sprite(f"{art}/glow", 64, BASE_ORDER + 1)],
              scale=[1, 1, 120]),
        layer("Far", 30, -0.2, rng.uniform(-3, 3), 0.6,
              [sprite(f"{art}/far_{rng.randint(0, 1)}", 50, BASE_ORDER + 2)], scale=[1, 1, 1.4]),
    ]
    mids = []
    step = LENGTH / len(props)
    for i, kind in enumerate(props):
        z = -LENGTH / 2 + step * (i + 0.5) + rng.uniform(-1, 1)
        mids.append(layer(f"Mid{i}_{kind}", 10 + i * 0.1, -0.05, z, 0.3,
                          [sprite(f"{art}/{kind}", 100, BASE_ORDER + 4)]))
    children += mids
    children.append(layer("Ground", 0, 0, 0, 0, [sprite(f"{art}/ground", 50, BASE_ORDER + 6, (0.5, 1.0))]))
    for i in range(3):
        children.append(layer(f"Fore{i}", -5, -2.2, -8 + 8 * i + rng.uniform(-2, 2), -0.25,
                              [sprite(f"{art}/tuft", 60, 60)]))
    return {"type": "prefab", "name": name, "transform": {}, "children": children}


OWNED_DIRS = ["Map"]


def files():
    out = {}
    for region, p in REGIONS.items():
        art = f"Map/Art/{region}"
        out[f"{art}/sky.svg"] = sky(p)
        out[f"{art}/glow.svg"] = glow(p)
        for v in range(2):
            out[f"{art}/far_{v}.svg"] = far(region, p, f"{region}{v}")
        out[f"{art}/ground.svg"] = ground(p, region)
        out[f"{art}/tuft.svg"] = tuft(p)[0]
        used = sorted({k for b in BLOCKS[region].values() for k in b})
        for kind in used:
            out[f"{art}/{kind}.svg"] = prop(kind, p)[0]
        for name, props in BLOCKS[region].items():
            out[f"Map/{region}/{name}.json"] = block(region, name, props)
    return out
