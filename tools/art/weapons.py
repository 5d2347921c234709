"""Weapons as SVG, drawn pointing right (forward) from the grip, which is the
sprite's pivot: a hand node holds the grip and the rig turns the wrist.

Five kinds (the equipment's ViceType): 0 twin daggers, 1 sword, 2 spear,
3 maul, 4 knuckles. Tiers 1-4 of the player's gear get brighter metal and a
warmer trim; foes carry rusty, bone or grave-iron versions.
"""

from svg import circle, doc, linear, path, rect

OUT = "#0d0709"
SW = 3

# name -> (kind, blade colour, edge highlight, grip/haft colour, trim)
WEAPONS = {
    "Sword_1": (1, "#b9c2cc", "#f4f8ff", "#4a2e1e", "#8a6a3a"),
    "Sword_2": (1, "#a8c4e0", "#f0f8ff", "#2a2e4a", "#6a8ac0"),
    "Sword_3": (1, "#d8dce0", "#ffffff", "#5a1e1e", "#e8b64c"),
    "Sword_4": (1, "#f0d890", "#fff8e0", "#3a1420", "#ff7040"),
    "Dagger_1": (0, "#b9c2cc", "#f4f8ff", "#4a2e1e", "#8a6a3a"),
    "Dagger_2": (0, "#a8c4e0", "#f0f8ff", "#2a2e4a", "#6a8ac0"),
    "Dagger_3": (0, "#d8dce0", "#ffffff", "#5a1e1e", "#e8b64c"),
    "Dagger_4": (0, "#f0d890", "#fff8e0", "#3a1420", "#ff7040"),
    "Spear_1": (2, "#b9c2cc", "#f4f8ff", "#6a4a2a", "#8a6a3a"),
    "Spear_2": (2, "#a8c4e0", "#f0f8ff", "#4a3a2a", "#6a8ac0"),
    "Spear_3": (2, "#d8dce0", "#ffffff", "#5a2a1a", "#e8b64c"),
    "Spear_4": (2, "#f0d890", "#fff8e0", "#3a1a20", "#ff7040"),
    "Maul_1": (3, "#8a929c", "#d0d8e0", "#5a3a22", "#8a6a3a"),
    "Maul_2": (3, "#7a8ca8", "#c8d8f0", "#3a2e2a", "#6a8ac0"),
    "Maul_3": (3, "#a0a4aa", "#f0f0f0", "#4a1e1e", "#e8b64c"),
    "Maul_4": (3, "#c8a860", "#fff0c0", "#3a1420", "#ff7040"),
    "Knuckle_1": (4, "#9aa2ac", "#e0e8f0", "#4a2e1e", "#8a6a3a"),
    "Knuckle_2": (4, "#8aa4c0", "#e0f0ff", "#2a2e4a", "#6a8ac0"),
    "Knuckle_3": (4, "#c0c4c8", "#ffffff", "#5a1e1e", "#e8b64c"),
    "Knuckle_4": (4, "#e0c070", "#fff8e0", "#3a1420", "#ff7040"),
    "Foe_Daggers": (0, "#8a8478", "#c8c0b0", "#3a281c", "#6a4a2a"),
    "Foe_Sword": (1, "#8e9088", "#d0d0c8", "#3a281c", "#6a5a3a"),
    "Foe_Pike": (2, "#8e9088", "#d0d0c8", "#5a4028", "#6a5a3a"),
    "Foe_Maul": (3, "#6a625a", "#a8a098", "#4a3020", "#5a4a3a"),
    "Foe_Knuckles": (4, "#7a746a", "#c0b8a8", "#3a281c", "#6a4a2a"),
    "Foe_DancerBlades": (0, "#c8b8e0", "#f8f0ff", "#3a1e44", "#c080d0"),
    "Foe_HuntingSpear": (2, "#9aa08a", "#e0e8c8", "#4a3a1e", "#7a8a3a"),
    "Bone_Blades": (0, "#d8ccb0", "#f8f0dc", "#4a3a2e", "#8a3028"),
    "Bone_Sword": (1, "#d0c4a4", "#f4ecd4", "#3a2e24", "#8a3028"),
    "Bone_Lance": (2, "#d0c4a4", "#f4ecd4", "#3a2e24", "#3a6a8a"),
    "Grave_Maul": (3, "#5a5e66", "#9aa0aa", "#2a2024", "#b02828"),
    "Bone_Knuckles": (4, "#d8ccb0", "#f8f0dc", "#3a2e24", "#d08030"),
}


def _blade(x0, length, width, tip, blade, edge, bone=False):
    """A straight blade from x0 along +x, centred on y 0 (translated later)."""
    x1 = x0 + length
    if bone:  # jagged
        teeth = "".join(f" L{x0 + length * f:g},{-width / 2 - (4 if i % 2 else 0):g}"
                        for i, f in enumerate((0.2, 0.35, 0.5, 0.65, 0.8)))
        d = f"M{x0:g},{-width / 2:g}{teeth} L{x1:g},0 L{x0:g},{width / 2:g} Z"
    else:
        d = (f"M{x0:g},{-width / 2:g} L{x1 - tip:g},{-width / 2:g} L{x1:g},0 "
             f"L{x1 - tip:g},{width / 2:g} L{x0:g},{width / 2:g} Z")
    return (path(d, blade, OUT, SW)
            + path(f"M{x0 + 4:g},{-width / 2 + 3:g} L{x1 - tip:g},{-width / 2 + 3:g} L{x1 - 3:g},0",
                   "none", edge, 2.5))


def sprite(name):
    """(svg, width px, height px, pivot (fx, fy)) of a weapon."""
    kind, blade, edge, grip, trim = WEAPONS[name]
    bone = name.startswith("Bone") or name.startswith("Grave")
    if kind == 1:  # sword: grip 34, guard, blade 160
        w, h, gx = 230, 48, 24
        body = (rect(4, -6, 40, 12, grip, 4, OUT, SW) + circle(6, 0, 8, trim, OUT, SW)
                + rect(40, -20, 10, 40, trim, 3, OUT, SW)
                + _blade(50, 172, 16, 24, blade, edge, bone))
    elif kind == 0:  # dagger
        w, h, gx = 140, 36, 20
        body = (rect(4, -5, 30, 10, grip, 3, OUT, SW) + rect(30, -13, 8, 26, trim, 3, OUT, SW)
                + _blade(38, 94, 13, 26, blade, edge, bone))
    elif kind == 2:  # spear: haft 330 behind and ahead of the grip, head 70
        w, h, gx = 430, 40, 170
        haft = path("M4,-4 L350,-4 L350,4 L4,4 Z", grip, OUT, SW)
        head = path("M340,-12 L400,-7 L426,0 L400,7 L340,12 Z", blade, OUT, SW) + path(
            "M346,-7 L404,-3", "none", edge, 2.5)
        body = haft + rect(334, -8, 12, 16, trim, 3, OUT, SW) + head + circle(6, 0, 5, trim, OUT, SW)
    elif kind == 3:  # maul: haft 240, head 80 x 64
        w, h, gx = 300, 84, 30
        body = (path("M4,-5 L232,-5 L232,5 L4,5 Z", grip, OUT, SW)
                + rect(20, -7, 26, 14, trim, 3, OUT, SW)
                + rect(222, -36, 70, 72, blade, 8, OUT, SW)
                + path("M230,-28 L284,-28", "none", edge, 3)
                + rect(214, -14, 12, 28, trim, 3, OUT, SW))
        if bone:
            body += path("M240,-36 L250,-46 L262,-36 M262,36 L272,46 L284,36", "none", OUT, 3)
    else:  # knuckles: a studded band over the fist
        w, h, gx = 44, 44, 14
        body = (rect(6, -14, 24, 28, blade, 6, OUT, SW)
                + "".join(circle(30, y, 4.5, edge, OUT, 2) for y in (-9, 0, 9)))
    cy = h / 2
    svg = doc(w, h, f'<g transform="translate(0,{cy:g})">{body}</g>')
    return svg, w, h, (gx / w, 0.5)
