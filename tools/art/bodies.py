"""Body parts of the fighters as SVG: one set per role model, drawn side-on
facing right, from a few readable traits per model (kind, build, palette,
headgear). Every part hangs from its joint; `PARTS` gives the image size,
the joint (the sprite's pivot) and where the next joint sits.
"""

from svg import PPU, circle, doc, ellipse, limb, path

HEAD_SCALE = 1.4
LIMB = 1.3           # limbs are drawn thicker than life so poses read at phone size
OUTLINE = "#0d0709"  # every fighter is ringed in near-black: the silhouette reads first
SW = 3               # outline width, pixels

# Skeleton of every fighter, world units (y up, z forward).
HIP_Y = 0.98
TORSO_LEN = 0.62      # hip to neck
SHOULDER = (0.55, 0.0)
NECK = (0.62, 0.03)
UPPER_ARM = 0.30
LOWER_ARM = 0.29
THIGH = 0.46
SHIN = 0.46
HIP_FRONT = 0.035


# Role models: kind, bulk (width factor), palette and headgear. Colours:
# skin/bone, cloth, armour, trim (the warm accent), dark (boots, belts).
MODELS = {
    "Knight": dict(kind="human", bulk=1.05, skin="#c8946e", cloth="#7c1f2a", armor="#8d98a8",
                   trim="#e8b64c", dark="#2b2228", head="knight_helm", hair="#3b2a20"),
    "Duelist": dict(kind="human", bulk=0.92, skin="#d2a07a", cloth="#1f5f66", armor="#4a3a33",
                    trim="#f0c658", dark="#231a1c", head="feather_hat", hair="#1c1412"),
    "Juggernaut": dict(kind="human", bulk=1.3, skin="#b98563", cloth="#5a2a1c", armor="#5f6670",
                       trim="#d89a3a", dark="#1e1b1e", head="horned_helm", hair="#2a1d16"),
    "Monk": dict(kind="human", bulk=1.0, skin="#c58a60", cloth="#c86a1c", armor="#8a3b16",
                 trim="#f2d06a", dark="#3a2014", head="bald", hair="#c58a60"),
    "Bandit_Cutthroat": dict(kind="human", bulk=0.9, skin="#b78462", cloth="#5b3a28",
                             armor="#3f2f27", trim="#b3262a", dark="#1d1513", head="hood",
                             hair="#2a1a12"),
    "Militia_Swordsman": dict(kind="human", bulk=1.0, skin="#c4916d", cloth="#2d4f7c",
                              armor="#7d8590", trim="#d0b060", dark="#262024", head="kettle_helm",
                              hair="#3a2a1e"),
    "Pike_Guard": dict(kind="human", bulk=1.05, skin="#bf8c68", cloth="#3d5a2e", armor="#858c92",
                       trim="#c9a24a", dark="#222", head="morion", hair="#2c2018"),
    "Brute": dict(kind="human", bulk=1.35, skin="#a9724f", cloth="#6b2a1e", armor="#4b3b30",
                  trim="#c9502c", dark="#1e1512", head="bare_beard", hair="#3a1c10"),
    "Pit_Brawler": dict(kind="human", bulk=1.1, skin="#b47b55", cloth="#8a2a22", armor="#5a3b2a",
                        trim="#e0a040", dark="#20140f", head="bandana", hair="#221510"),
    "Forest_Huntress": dict(kind="human", bulk=0.9, skin="#d09a74", cloth="#35522d",
                            armor="#5c4630", trim="#c8c060", dark="#1f1a12", head="hood_green",
                            hair="#6a3a1a"),
    "Blade_Dancer": dict(kind="human", bulk=0.88, skin="#d6a47e", cloth="#5e2a6e", armor="#3a2a44",
                         trim="#e6b0e0", dark="#1c1420", head="long_hair", hair="#141018"),
    "Bandit_Chief": dict(kind="human", bulk=1.25, skin="#b07c58", cloth="#4a2a1a", armor="#6a5a44",
                         trim="#d8a638", dark="#1a120e", head="fur_hat", hair="#2a1a10"),
    "Iron_Monk": dict(kind="human", bulk=1.1, skin="#a98060", cloth="#5a5e66", armor="#3a3e44",
                      trim="#b8c0c8", dark="#1e2024", head="bald", hair="#a98060"),
    "Warden_Knight": dict(kind="human", bulk=1.15, skin="#b98a66", cloth="#5a1218", armor="#3e444e",
                          trim="#c83a30", dark="#14161a", head="great_helm", hair="#222"),
    "Skeleton_Soldier": dict(kind="skeleton", bulk=1.0, skin="#d9cfb4", cloth="#4a3a2e",
                             armor="#6e6a5e", trim="#a03028", dark="#1a1612", head="rusty_helm",
                             eyes="#ff6a3a"),
    "Skeleton_Twinblade": dict(kind="skeleton", bulk=0.9, skin="#e0d6bc", cloth="#3a2a3e",
                               armor="#4a4250", trim="#7a3a8a", dark="#161218", head="skull",
                               eyes="#ff6a3a"),
    "Skeleton_Lancer": dict(kind="skeleton", bulk=1.0, skin="#d6ccb0", cloth="#2e3e4a",
                            armor="#606a70", trim="#3a6a8a", dark="#12161a", head="rusty_helm",
                            eyes="#ffb040"),
    "Bone_Crusher": dict(kind="skeleton", bulk=1.3, skin="#cfc3a4", cloth="#4a2a1e",
                         armor="#5a4e44", trim="#b04020", dark="#1a1210", head="horned_skull",
                         eyes="#ff5030"),
    "Skeleton_Pugilist": dict(kind="skeleton", bulk=1.0, skin="#ddd3b8", cloth="#6a2a22",
                              armor="#4a3a32", trim="#d08030", dark="#1a1410", head="skull",
                              eyes="#ffa030"),
    "Grave_Knight": dict(kind="skeleton", bulk=1.15, skin="#c8bea2", cloth="#3a1016",
                         armor="#2e323a", trim="#b02828", dark="#101216", head="great_helm",
                         eyes="#ff3020"),
    "Bone_Colossus": dict(kind="skeleton", bulk=1.4, skin="#d2c6a6", cloth="#3e2a1a",
                          armor="#4e463c", trim="#c06020", dark="#16110c", head="horned_skull",
                          eyes="#ff7020"),
    "Lich_Lord": dict(kind="skeleton", bulk=1.05, skin="#cfd0c0", cloth="#2a1a44", armor="#3a2a5a",
                      trim="#b070ff", dark="#120c1c", head="crown_skull", eyes="#c080ff",
                      robe=True),
    "Wraith_Reaver": dict(kind="skeleton", bulk=0.95, skin="#b8c4c0", cloth="#1e2a30",
                          armor="#2a3a40", trim="#60e0d0", dark="#0c1214", head="hood_skull",
                          eyes="#70fff0", robe=True),
}


def px(units):
    return units * PPU


# ---- parts -----------------------------------------------------------------
# Each part function returns (svg text, width px, height px, pivot (fx, fy)).

def _limb_part(length, top_r, bottom_r, fill, m, end=""):
    w = 2 * max(top_r, bottom_r) + 2 * SW + 4
    h = px(length) + top_r + bottom_r + 2 * SW
    body = limb(w, h, top_r, bottom_r, fill, OUTLINE, SW)
    if end:
        body += end(w, h)
    pivot = (0.5, 1 - (top_r + SW) / h)
    return doc(w, h, body), w, h, pivot


def _bone_part(length, top_r, bottom_r, m):
    """A skeleton's limb: a thin shaft between two knobs."""
    w = 2 * max(top_r, bottom_r) + 2 * SW + 4
    h = px(length) + top_r + bottom_r + 2 * SW
    cx, t, b = w / 2, top_r + SW, h - bottom_r - SW
    shaft = 5.5 * m["bulk"]
    body = path(f"M{cx - shaft:g},{t:g} L{cx + shaft:g},{t:g} L{cx + shaft * 0.8:g},{b:g} "
                f"L{cx - shaft * 0.8:g},{b:g} Z", m["skin"], OUTLINE, SW)
    body += circle(cx, t, top_r * 0.8, m["skin"], OUTLINE, SW)
    body += circle(cx, b, bottom_r * 0.75, m["skin"], OUTLINE, SW)
    return doc(w, h, body), w, h, (0.5, 1 - t / h)


def upper_arm(m, back):
    k = m["bulk"] * LIMB
    if m["kind"] == "skeleton" and not m.get("robe"):
        return _bone_part(UPPER_ARM, 10 * k, 8 * k, m)
    fill = m["armor"] if m["head"] not in ("bald", "bare_beard", "bandana") else m["skin"]
    if m.get("robe"):
        fill = m["cloth"]
    if back:
        fill = _shade(fill, 0.72)
    return _limb_part(UPPER_ARM, 12 * k, 9 * k, fill, m)


def lower_arm(m, back):
    k = m["bulk"] * LIMB
    fist = m["skin"] if m["kind"] == "skeleton" else m["dark"]
    if m["head"] in ("bald", "bare_beard", "bandana"):
        fist = m["skin"]
    if back:
        fist = _shade(fist, 0.75)

    def hand(w, h):
        return circle(w / 2, h - 11 * k - SW, 10.5 * k, fist, OUTLINE, SW)

    if m["kind"] == "skeleton" and not m.get("robe"):
        svg_, w, h, pv = _bone_part(LOWER_ARM, 8 * k, 10 * k, m)
        # The knuckles of a bare skeleton hand.
        svg_ = svg_.replace("</svg>", hand(w, h).replace(fist, m["skin"]) + "</svg>")
        return svg_, w, h, pv
    fill = m["cloth"] if m["head"] not in ("knight_helm", "great_helm", "horned_helm") else m["armor"]
    if m["head"] in ("bald", "bare_beard", "bandana"):
        fill = m["skin"]
    if back:
        fill = _shade(fill, 0.72)
    return _limb_part(LOWER_ARM, 9 * k, 11 * k, fill, m, hand)


def thigh(m, back):
    k = m["bulk"] * LIMB
    if m["kind"] == "skeleton" and not m.get("robe"):
        return _bone_part(THIGH, 12 * k, 10 * k, m)
    fill = m["cloth"] if m["kind"] == "human" else m["cloth"]
    if back:
        fill = _shade(fill, 0.7)
    return _limb_part(THIGH, 15 * k, 11 * k, fill, m)


def shin(m, back):
    """Shin with the foot pointing forward (image right)."""
    k = m["bulk"] * LIMB
    top_r, bottom_r = 11 * k, 9 * k
    shaft_w = 2 * top_r + 2 * SW + 4
    foot = 30 * k
    w = shaft_w + foot + 6
    h = px(SHIN) + top_r + bottom_r + 2 * SW + 6
    cx, t, b = shaft_w / 2, top_r + SW, h - bottom_r - SW - 6
    boot = m["dark"] if m["kind"] == "human" else m["skin"]
    if back:
        boot = _shade(boot, 0.75)
    if m["kind"] == "skeleton" and not m.get("robe"):
        shaft = 4 * k
        body = path(f"M{cx - shaft:g},{t:g} L{cx + shaft:g},{t:g} L{cx + shaft:g},{b:g} "
                    f"L{cx - shaft:g},{b:g} Z", m["skin"], OUTLINE, SW)
        body += circle(cx, t, top_r * 0.75, m["skin"], OUTLINE, SW)
        body += path(f"M{cx - 8:g},{b - 4:g} L{cx + foot:g},{b + 4:g} L{cx + foot:g},{b + 9:g} "
                     f"L{cx - 9:g},{b + 9:g} Z", boot, OUTLINE, SW)
    else:
        fill = _shade(m["cloth"], 0.85) if m["kind"] == "human" else m["cloth"]
        if back:
            fill = _shade(fill, 0.72)
        body = limb(shaft_w, b + bottom_r + SW, top_r, bottom_r, fill, OUTLINE, SW)
        body += path(f"M{cx - top_r:g},{b - 22:g} L{cx + top_r:g},{b - 22:g} "
                     f"L{cx + top_r + 2:g},{b - 4:g} L{cx + foot:g},{b + 2:g} "
                     f"L{cx + foot + 2:g},{b + 10:g} L{cx - top_r - 1:g},{b + 10:g} Z",
                     boot, OUTLINE, SW)
    return doc(w, h, body), w, h, (cx / w, 1 - t / h)


def torso(m):
    k = m["bulk"]
    w, h = 130 * k + 20, px(TORSO_LEN) + 30
    cx, hip = w / 2, h - 10
    top = hip - px(TORSO_LEN)
    half = 28 * k
    chest = 40 * k
    if m["kind"] == "skeleton" and not m.get("robe"):
        body = _ribcage(m, cx, hip, top, half, chest)
    else:
        base = m["cloth"] if m.get("robe") else m["armor"]
        if m["head"] in ("bald",):
            base = m["cloth"]
        if m["head"] in ("bare_beard", "bandana"):
            base = m["skin"]
        d = (f"M{cx - half:g},{hip:g} L{cx + half:g},{hip:g} "
             f"C{cx + half + 4:g},{hip - 40:g} {cx + chest + 4:g},{top + 60:g} {cx + chest:g},{top + 26:g} "
             f"C{cx + chest - 2:g},{top + 8:g} {cx + 12:g},{top:g} {cx:g},{top:g} "
             f"C{cx - 14:g},{top:g} {cx - chest + 2:g},{top + 6:g} {cx - chest + 4:g},{top + 30:g} "
             f"C{cx - chest + 6:g},{top + 70:g} {cx - half - 6:g},{hip - 36:g} {cx - half:g},{hip:g} Z")
        body = path(d, base, OUTLINE, SW)
        # A cloth skirt or tabard over the hips, a belt with the trim colour.
        if m["head"] not in ("bare_beard", "bandana"):
            body += path(f"M{cx - half - 2:g},{hip - 34:g} L{cx + half + 4:g},{hip - 34:g} "
                         f"L{cx + half + 8:g},{hip + 6:g} L{cx - half - 6:g},{hip + 6:g} Z",
                         m["cloth"] if base != m["cloth"] else _shade(m["cloth"], 0.8),
                         OUTLINE, SW)
        body += path(f"M{cx - half - 1:g},{hip - 38:g} L{cx + half + 3:g},{hip - 38:g}",
                     "none", m["trim"], 6)
        # A rim of warm light along the back edge keeps the shape off the dark.
        body += path(f"M{cx - chest + 8:g},{top + 30:g} C{cx - chest + 10:g},{top + 70:g} "
                     f"{cx - half - 2:g},{hip - 50:g} {cx - half + 3:g},{hip - 42:g}",
                     "none", m["trim"], 3, opacity=0.55)
        if m.get("robe"):
            body += path(f"M{cx + 6:g},{top + 6:g} L{cx + 14:g},{hip - 40:g}", "none", m["trim"], 3,
                         opacity=0.8)
            body += _ribs_peek(m, cx, top)
        elif m["head"] in ("bare_beard", "bandana"):
            body += path(f"M{cx + chest - 12:g},{top + 34:g} q-10,14 -24,10", "none",
                         _shade(m["skin"], 0.7), 3)
        else:
            body += path(f"M{cx + 4:g},{top + 10:g} L{cx + 10:g},{hip - 44:g}", "none",
                         _shade(base, 1.3), 3, opacity=0.7)
    return doc(w, h, body), w, h, (0.5, 10 / h)


def _ribcage(m, cx, hip, top, half, chest):
    bone = m["skin"]
    body = path(f"M{cx - 16:g},{hip:g} L{cx + 16:g},{hip:g} L{cx + 12:g},{hip - 22:g} "
                f"L{cx - 12:g},{hip - 22:g} Z", bone, OUTLINE, SW)  # pelvis
    body += path(f"M{cx - 4:g},{hip - 20:g} L{cx - 8:g},{top + 4:g}", "none", OUTLINE, 11)
    body += path(f"M{cx - 4:g},{hip - 20:g} L{cx - 8:g},{top + 4:g}", "none", bone, 6)  # spine
    for i in range(4):
        y = top + 26 + i * 17
        span = chest - 4 - i * 3
        body += path(f"M{cx - 8:g},{y:g} C{cx + 4:g},{y - 10:g} {cx + span:g},{y - 4:g} "
                     f"{cx + span - 4:g},{y + 10:g}", "none", OUTLINE, 10)
        body += path(f"M{cx - 8:g},{y:g} C{cx + 4:g},{y - 10:g} {cx + span:g},{y - 4:g} "
                     f"{cx + span - 4:g},{y + 10:g}", "none", bone, 5)
    # Rags or a rusty plate hang from the waist.
    body += path(f"M{cx - half:g},{hip - 26:g} L{cx + half:g},{hip - 26:g} L{cx + half + 6:g},{hip + 8:g} "
                 f"L{cx + 6:g},{hip:g} L{cx - 4:g},{hip + 10:g} L{cx - half - 4:g},{hip + 4:g} Z",
                 m["cloth"], OUTLINE, SW)
    body += path(f"M{cx - half:g},{hip - 28:g} L{cx + half:g},{hip - 28:g}", "none", m["trim"], 4)
    return body


def _ribs_peek(m, cx, top):
    return path(f"M{cx + 10:g},{top + 34:g} q10,-4 16,4 M{cx + 10:g},{top + 48:g} q10,-4 14,4",
                "none", m["skin"], 3, opacity=0.8)


def head(m):
    w, h = 76, 84
    cx, cy = 36, 44
    neck_y = h - 4
    kind = m["head"]
    skull = m["kind"] == "skeleton"
    face = m["skin"]
    parts = []
    # The neck.
    parts.append(path(f"M{cx - 8:g},{neck_y:g} L{cx + 6:g},{neck_y:g} L{cx + 6:g},{cy + 10:g} "
                      f"L{cx - 8:g},{cy + 10:g} Z", _shade(face, 0.8), OUTLINE, SW))
    if skull:
        parts.append(path(f"M{cx - 20:g},{cy - 2:g} C{cx - 22:g},{cy - 30:g} {cx + 18:g},{cy - 34:g} "
                          f"{cx + 22:g},{cy - 6:g} L{cx + 24:g},{cy + 6:g} L{cx + 16:g},{cy + 10:g} "
                          f"L{cx + 16:g},{cy + 20:g} L{cx - 2:g},{cy + 20:g} "
                          f"C{cx - 14:g},{cy + 18:g} {cx - 20:g},{cy + 10:g} {cx - 20:g},{cy - 2:g} Z",
                          face, OUTLINE, SW))
        parts.append(circle(cx + 10, cy - 2, 6.5, "#120a0a"))
        parts.append(circle(cx + 11, cy - 2, 3, m.get("eyes", "#ff6a3a")))
        parts.append(path(f"M{cx + 4:g},{cy + 14:g} l0,6 M{cx + 9:g},{cy + 14:g} l0,6 "
                          f"M{cx + 14:g},{cy + 14:g} l0,6", "none", OUTLINE, 2))
    else:
        parts.append(path(f"M{cx - 19:g},{cy:g} C{cx - 20:g},{cy - 28:g} {cx + 18:g},{cy - 30:g} "
                          f"{cx + 20:g},{cy - 6:g} L{cx + 26:g},{cy + 2:g} L{cx + 20:g},{cy + 6:g} "
                          f"C{cx + 20:g},{cy + 18:g} {cx + 10:g},{cy + 22:g} {cx:g},{cy + 21:g} "
                          f"C{cx - 12:g},{cy + 20:g} {cx - 19:g},{cy + 12:g} {cx - 19:g},{cy:g} Z",
                          face, OUTLINE, SW))
        parts.append(circle(cx + 12, cy - 4, 2.6, "#1a1010"))
    parts.append(_headgear(kind, m, cx, cy))
    # Heads are drawn large: at phone size the head carries the facing and the character.
    k = HEAD_SCALE
    body = f'<g transform="scale({k:g})">' + "".join(parts) + "</g>"
    return doc(w * k, h * k, body), w * k, h * k, (cx / w, 4 / h)


def _headgear(kind, m, cx, cy):
    a, t, c, hair = m["armor"], m["trim"], m["cloth"], m.get("hair", "#222")
    o = OUTLINE
    if kind == "knight_helm":
        return (path(f"M{cx - 22:g},{cy + 8:g} C{cx - 24:g},{cy - 32:g} {cx + 22:g},{cy - 34:g} "
                     f"{cx + 23:g},{cy - 2:g} L{cx + 23:g},{cy + 10:g} L{cx + 4:g},{cy + 10:g} "
                     f"L{cx + 4:g},{cy - 2:g} L{cx - 6:g},{cy + 14:g} Z", a, o, SW)
                + path(f"M{cx + 6:g},{cy - 6:g} L{cx + 23:g},{cy - 6:g}", "none", o, 3)
                + path(f"M{cx - 6:g},{cy - 30:g} C{cx - 20:g},{cy - 46:g} {cx - 34:g},{cy - 30:g} "
                       f"{cx - 36:g},{cy - 14:g}", "none", t, 7))
    if kind == "great_helm":
        return (path(f"M{cx - 22:g},{cy + 16:g} L{cx - 22:g},{cy - 20:g} C{cx - 16:g},{cy - 34:g} "
                     f"{cx + 18:g},{cy - 34:g} {cx + 23:g},{cy - 20:g} L{cx + 23:g},{cy + 16:g} Z",
                     a, o, SW)
                + path(f"M{cx + 2:g},{cy - 6:g} L{cx + 23:g},{cy - 6:g}", "none", "#000", 4)
                + path(f"M{cx + 12:g},{cy - 6:g} L{cx + 12:g},{cy + 14:g}", "none", _shade(a, 1.4), 3)
                + path(f"M{cx - 10:g},{cy - 32:g} L{cx - 2:g},{cy - 42:g} L{cx + 6:g},{cy - 32:g}", t, o, 2))
    if kind == "horned_helm":
        return (path(f"M{cx - 22:g},{cy + 6:g} C{cx - 24:g},{cy - 30:g} {cx + 22:g},{cy - 32:g} "
                     f"{cx + 23:g},{cy:g} L{cx + 10:g},{cy - 2:g} L{cx + 6:g},{cy + 10:g} Z", a, o, SW)
                + path(f"M{cx - 14:g},{cy - 22:g} C{cx - 30:g},{cy - 34:g} {cx - 30:g},{cy - 44:g} "
                       f"{cx - 22:g},{cy - 48:g} C{cx - 20:g},{cy - 38:g} {cx - 10:g},{cy - 32:g} "
                       f"{cx - 4:g},{cy - 28:g} Z", "#e8dcc0", o, SW))
    if kind == "feather_hat":
        return (path(f"M{cx - 28:g},{cy - 12:g} L{cx + 26:g},{cy - 14:g} L{cx + 20:g},{cy - 20:g} "
                     f"C{cx + 14:g},{cy - 36:g} {cx - 14:g},{cy - 36:g} {cx - 18:g},{cy - 18:g} Z",
                     c, o, SW)
                + path(f"M{cx - 10:g},{cy - 26:g} C{cx - 26:g},{cy - 44:g} {cx - 36:g},{cy - 40:g} "
                       f"{cx - 38:g},{cy - 34:g}", "none", t, 5))
    if kind in ("hood", "hood_green", "hood_skull"):
        return (path(f"M{cx - 24:g},{cy + 22:g} C{cx - 28:g},{cy - 24:g} {cx - 4:g},{cy - 38:g} "
                     f"{cx + 16:g},{cy - 24:g} C{cx + 22:g},{cy - 18:g} {cx + 22:g},{cy - 10:g} "
                     f"{cx + 14:g},{cy - 8:g} C{cx + 4:g},{cy - 14:g} {cx - 2:g},{cy:g} {cx - 4:g},{cy + 22:g} Z",
                     c, o, SW)
                + (path(f"M{cx + 4:g},{cy + 8:g} L{cx + 26:g},{cy + 6:g} L{cx + 22:g},{cy + 18:g} "
                        f"L{cx + 2:g},{cy + 20:g} Z", t, o, 2) if kind == "hood" else ""))
    if kind in ("kettle_helm", "rusty_helm"):
        fill = a if kind == "kettle_helm" else "#7a5a40"
        return path(f"M{cx - 32:g},{cy - 8:g} L{cx + 30:g},{cy - 8:g} L{cx + 20:g},{cy - 14:g} "
                    f"C{cx + 16:g},{cy - 38:g} {cx - 18:g},{cy - 38:g} {cx - 22:g},{cy - 14:g} Z",
                    fill, o, SW)
    if kind == "morion":
        return (path(f"M{cx - 32:g},{cy - 10:g} C{cx - 20:g},{cy - 6:g} {cx + 20:g},{cy - 6:g} "
                     f"{cx + 32:g},{cy - 14:g} L{cx + 18:g},{cy - 16:g} C{cx + 14:g},{cy - 36:g} "
                     f"{cx - 16:g},{cy - 36:g} {cx - 20:g},{cy - 16:g} Z", a, o, SW)
                + path(f"M{cx - 18:g},{cy - 30:g} C{cx - 4:g},{cy - 46:g} {cx + 8:g},{cy - 44:g} "
                       f"{cx + 14:g},{cy - 30:g}", a, o, SW))
    if kind == "bald":
        return path(f"M{cx - 14:g},{cy - 18:g} q10,-10 22,-8", "none", _shade(m["skin"], 1.25), 3,
                    opacity=0.7)
    if kind == "bare_beard":
        return (path(f"M{cx - 20:g},{cy - 4:g} C{cx - 22:g},{cy - 30:g} {cx + 16:g},{cy - 32:g} "
                     f"{cx + 18:g},{cy - 16:g} C{cx + 4:g},{cy - 22:g} {cx - 8:g},{cy - 14:g} "
                     f"{cx - 12:g},{cy - 2:g} Z", hair, o, SW)
                + path(f"M{cx - 4:g},{cy + 6:g} C{cx:g},{cy + 30:g} {cx + 16:g},{cy + 30:g} "
                       f"{cx + 22:g},{cy + 8:g} Z", hair, o, SW))
    if kind == "bandana":
        return (path(f"M{cx - 20:g},{cy - 10:g} C{cx - 18:g},{cy - 30:g} {cx + 18:g},{cy - 30:g} "
                     f"{cx + 20:g},{cy - 12:g} Z", c, o, SW)
                + path(f"M{cx - 18:g},{cy - 14:g} L{cx - 34:g},{cy - 6:g} L{cx - 30:g},{cy + 2:g}",
                       "none", c, 6))
    if kind == "long_hair":
        return path(f"M{cx - 20:g},{cy:g} C{cx - 24:g},{cy - 32:g} {cx + 18:g},{cy - 34:g} "
                    f"{cx + 20:g},{cy - 12:g} C{cx + 4:g},{cy - 22:g} {cx - 8:g},{cy - 14:g} "
                    f"{cx - 10:g},{cy:g} C{cx - 14:g},{cy + 20:g} {cx - 26:g},{cy + 34:g} "
                    f"{cx - 32:g},{cy + 36:g} C{cx - 28:g},{cy + 20:g} {cx - 22:g},{cy + 10:g} "
                    f"{cx - 20:g},{cy:g} Z", hair, o, SW) + path(
                        f"M{cx - 18:g},{cy - 14:g} L{cx + 16:g},{cy - 18:g}", "none", t, 3)
    if kind == "fur_hat":
        return (path(f"M{cx - 24:g},{cy - 10:g} L{cx + 22:g},{cy - 12:g} L{cx + 20:g},{cy - 30:g} "
                     f"C{cx + 10:g},{cy - 40:g} {cx - 16:g},{cy - 40:g} {cx - 24:g},{cy - 28:g} Z",
                     "#6a4a2e", o, SW)
                + path(f"M{cx - 24:g},{cy - 14:g} L{cx + 22:g},{cy - 16:g}", "none", t, 6)
                + path(f"M{cx - 6:g},{cy + 8:g} C{cx:g},{cy + 28:g} {cx + 14:g},{cy + 28:g} "
                       f"{cx + 20:g},{cy + 8:g} Z", hair, o, SW))
    if kind == "horned_skull":
        return path(f"M{cx - 10:g},{cy - 24:g} C{cx - 24:g},{cy - 40:g} {cx - 14:g},{cy - 54:g} "
                    f"{cx - 2:g},{cy - 56:g} C{cx - 8:g},{cy - 46:g} {cx - 4:g},{cy - 34:g} "
                    f"{cx + 4:g},{cy - 28:g} Z", "#3a2e24", o, SW)
    if kind == "crown_skull":
        return path(f"M{cx - 18:g},{cy - 20:g} L{cx - 20:g},{cy - 40:g} L{cx - 10:g},{cy - 30:g} "
                    f"L{cx - 2:g},{cy - 46:g} L{cx + 6:g},{cy - 30:g} L{cx + 16:g},{cy - 40:g} "
                    f"L{cx + 16:g},{cy - 20:g} Z", t, o, SW)
    return ""


def shadow():
    w, h = 220, 40
    from svg import radial
    return (doc(w, h, ellipse(w / 2, h / 2, w / 2 - 2, h / 2 - 2, "url(#s)"),
                radial("s", [(0, "#000000", 0.55), (0.7, "#000000", 0.3), (1, "#000000", 0)])),
            w, h, (0.5, 0.5))


def _shade(hex_colour, f):
    """The colour scaled by f (below 1 darker, above 1 lighter), clamped."""
    h = hex_colour.lstrip("#")
    if len(h) == 3:
        h = "".join(ch * 2 for ch in h)
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if f >= 1:
        r, g, b = (int(v + (255 - v) * (f - 1)) for v in (r, g, b))
    else:
        r, g, b = (int(v * f) for v in (r, g, b))
    return "#%02x%02x%02x" % (min(r, 255), min(g, 255), min(b, 255))


shade = _shade

# Part name -> (maker, bone it hangs on, sorting order within the fighter).
PARTS = [
    ("shadow", lambda m: shadow(), "Shadow", 0),
    ("arm_back_upper", lambda m: upper_arm(m, True), "ArmB", 2),
    ("arm_back_lower", lambda m: lower_arm(m, True), "ArmB_Low", 3),
    ("leg_back_upper", lambda m: thigh(m, True), "LegB", 4),
    ("leg_back_lower", lambda m: shin(m, True), "LegB_Low", 4),
    ("leg_front_upper", lambda m: thigh(m, False), "LegF", 6),
    ("leg_front_lower", lambda m: shin(m, False), "LegF_Low", 6),
    ("torso", torso, "Torso", 7),
    ("head", head, "Head", 8),
    ("arm_front_upper", lambda m: upper_arm(m, False), "ArmF", 10),
    ("arm_front_lower", lambda m: lower_arm(m, False), "ArmF_Low", 11),
]
