"""Icons for every sprite name the tables use, as atlas folders under
Atlases/ (the sprite "Skill/focus" is Atlases/Skill/focus.svg).

An icon is a plate in its category's colour with one glyph; a "_plus" skill
gets a gold corner star, tiers of gear get pips, rarity is a frame colour
(never colour alone: the frame also gains studs with rank). Character icons
are the role model's own head.
"""

import os

import bodies
from svg import circle, doc, linear, path, radial, rect

S = 160  # icon size, pixels
OUT = "#120a0c"

RARITY = ["#8c8c8c", "#4fa35a", "#3f7fd0", "#9b55d8", "#e0a43a"]
CATEGORY = {
    "Skill": ("#3a1f3f", "#6e2f57"), "Equipment": ("#2a2a36", "#4a4a5e"),
    "Gem": ("#1f2a3a", "#34506e"), "Item": ("#2e2416", "#5a4424"), "Shop": ("#33200f", "#6a3c16"),
    "Training": ("#1c2e24", "#2f5a3e"), "Event": ("#2c1a14", "#5a3424"),
    "Chapter": ("#1a1422", "#3a2636"), "Role": ("#24161c", "#4a2a30"), "Common": ("#2a2016", "#4a3824"),
}
GOLD = "#f0c14e"
LIGHT = "#f6e6c0"

# ---- glyphs: paths in a 160 box, drawn light on the plate ---------------------------

G = {
    "sword": "M112,22 L138,22 L138,48 L70,116 L78,124 L68,134 L60,126 L44,142 L34,132 L50,116 "
             "L42,108 L52,98 L60,106 Z",
    "dagger": "M104,36 L124,36 L124,56 L80,100 L86,106 L78,114 L72,108 L56,124 L48,116 L64,100 "
              "L58,94 L66,86 L72,92 Z",
    "spear": "M128,18 L142,18 L142,32 L120,46 L44,122 L38,116 L114,40 Z M36,118 L42,124 L26,140 L20,134 Z",
    "maul": "M92,20 L140,52 L118,84 L70,52 Z M86,66 L102,78 L46,140 L30,128 Z",
    "fist": "M46,70 Q46,48 66,48 L108,48 Q124,48 124,64 L124,98 Q124,128 94,128 L72,128 Q46,128 46,104 Z "
            "M62,48 L62,72 M82,48 L82,72 M102,48 L102,72",
    "helmet": "M36,100 Q36,34 80,34 Q124,34 124,100 L124,126 L98,126 L98,92 L62,92 L62,126 L36,126 Z",
    "armor": "M44,36 L66,30 Q80,44 94,30 L116,36 L132,66 L114,74 L112,132 L48,132 L46,74 L28,66 Z",
    "boots": "M52,28 L84,28 L84,100 L124,112 Q132,116 130,132 L48,132 Z",
    "ring": "M80,52 A38,38 0 1 0 80.1,52 Z M80,66 A24,24 0 1 1 79.9,66 Z M66,44 L80,24 L94,44 Z",
    "necklace": "M38,30 Q80,120 122,30 M80,96 L96,116 L80,138 L64,116 Z",
    "gem": "M50,44 L110,44 L134,70 L80,132 L26,70 Z M26,70 L134,70 M62,44 L54,70 L80,132 M98,44 L106,70 L80,132",
    "coin": "M80,30 A50,50 0 1 0 80.1,30 Z M80,48 A32,32 0 1 1 79.9,48 Z",
    "chest": "M30,66 L130,66 L130,130 L30,130 Z M30,66 Q30,34 80,34 Q130,34 130,66 M72,82 L88,82 L88,102 L72,102 Z",
    "pouch": "M60,40 L100,40 L92,56 Q132,80 122,116 Q116,136 80,136 Q44,136 38,116 Q28,80 68,56 Z",
    "bolt": "M92,18 L46,88 L76,88 L62,142 L116,64 L84,64 L102,18 Z",
    "diamond": "M80,22 L132,74 L80,138 L28,74 Z M28,74 L132,74 M56,48 L80,74 L104,48",
    "ticket": "M30,52 L130,52 L130,72 Q118,80 130,88 L130,108 L30,108 L30,88 Q42,80 30,72 Z",
    "heart": "M80,136 L30,84 Q12,56 38,38 Q62,26 80,52 Q98,26 122,38 Q148,56 130,84 Z",
    "shield": "M80,24 L128,40 Q128,108 80,138 Q32,108 32,40 Z",
    "flame": "M80,18 Q110,54 114,86 Q118,136 80,140 Q42,136 46,92 Q50,70 66,56 Q64,84 80,92 Q82,62 80,18 Z",
    "snow": "M80,20 L80,140 M28,50 L132,110 M28,110 L132,50 M66,28 L80,42 L94,28 M66,132 L80,118 L94,132",
    "eye": "M16,80 Q80,20 144,80 Q80,140 16,80 Z M80,58 A22,22 0 1 0 80.1,58 Z",
    "swirl": "M80,80 m-8,0 a8,8 0 1 1 16,0 a24,24 0 1 1 -48,0 a40,40 0 1 1 80,0 a56,56 0 1 1 -112,0",
    "skull": "M36,76 Q36,28 80,28 Q124,28 124,76 Q124,98 108,104 L108,130 L52,130 L52,104 Q36,98 36,76 Z "
             "M58,66 A12,12 0 1 0 58.1,66 Z M102,66 A12,12 0 1 0 102.1,66 Z",
    "crown": "M26,122 L34,50 L60,82 L80,38 L100,82 L126,50 L134,122 Z",
    "fang": "M40,30 L120,30 L100,70 L92,132 L80,80 L68,132 L60,70 Z",
    "palm": "M54,132 L54,74 L46,40 Q46,30 56,32 L64,70 L68,26 Q72,18 80,26 L82,68 L90,30 Q96,22 102,32 "
            "L98,72 L110,48 Q118,42 120,54 L106,100 Q100,132 74,134 Z",
    "lotus": "M80,40 Q98,70 80,110 Q62,70 80,40 Z M80,110 Q40,100 30,64 Q62,70 80,110 Z "
             "M80,110 Q120,100 130,64 Q98,70 80,110 Z M34,120 L126,120",
    "anvil": "M30,56 L118,56 Q134,56 138,70 L104,76 L96,100 L112,130 L48,130 L64,100 L56,76 L30,70 Z",
    "star": "M80,18 L96,62 L142,62 L104,90 L118,136 L80,108 L42,136 L56,90 L18,62 L64,62 Z",
    "rune": "M80,24 A56,56 0 1 0 80.1,24 Z M80,44 L112,100 L48,100 Z",
    "leaf": "M36,126 Q30,46 124,32 Q128,120 36,126 Z M36,126 L100,58",
    "wind": "M24,60 L108,60 Q132,60 128,40 Q122,26 104,34 M24,84 L124,84 Q146,86 140,108 Q132,124 112,114 "
            "M24,108 L84,108",
    "blood": "M80,22 Q122,84 114,108 Q108,138 80,138 Q52,138 46,108 Q38,84 80,22 Z",
    "hourglass": "M42,24 L118,24 L118,36 Q118,64 90,80 Q118,96 118,124 L118,136 L42,136 L42,124 "
                 "Q42,96 70,80 Q42,64 42,36 Z",
    "cage": "M40,44 Q40,24 80,24 Q120,24 120,44 L120,136 L40,136 Z M60,30 L60,136 M80,24 L80,136 M100,30 L100,136",
    "altar": "M30,132 L130,132 L118,104 L42,104 Z M50,104 L50,70 L110,70 L110,104 M80,70 Q70,50 80,30 Q92,50 80,70",
    "cloud": "M38,108 Q18,106 22,86 Q26,68 46,72 Q50,44 78,46 Q102,46 108,68 Q132,62 138,84 Q142,108 118,108 Z",
    "grave": "M44,136 L44,64 Q44,30 80,30 Q116,30 116,64 L116,136 Z M80,52 L80,104 M62,70 L98,70",
    "scroll": "M40,34 L112,34 Q124,34 124,48 L124,126 L52,126 Q40,126 40,112 Z M40,34 Q28,34 28,48 Q28,60 40,60",
    "hand": "M52,132 L52,66 Q52,56 62,56 L62,40 Q62,30 72,30 L72,28 Q72,18 82,18 Q92,18 92,28 L92,36 "
            "Q102,32 106,42 L106,60 Q116,58 118,68 L118,100 Q116,132 86,132 Z",
    "target": "M80,24 A56,56 0 1 0 80.1,24 Z M80,48 A32,32 0 1 0 80.1,48 Z M80,70 A10,10 0 1 0 80.1,70 Z",
    "footprint": "M70,60 Q50,60 52,96 Q54,130 72,130 Q90,130 88,96 Q86,60 70,60 Z "
                 "M96,30 A8,8 0 1 0 96.1,30 Z M112,44 A7,7 0 1 0 112.1,44 Z",
    "mountain": "M16,132 L62,56 L82,88 L102,60 L146,132 Z",
    "sun": "M80,52 A28,28 0 1 0 80.1,52 Z M80,16 L80,36 M80,124 L80,144 M16,80 L36,80 M124,80 L144,80",
}
STROKED = {"fist", "snow", "swirl", "necklace", "wind", "rune", "target", "sun"}


def glyph(name, fill=LIGHT, scale=1.0):
    d = G[name]
    t = f'<g transform="translate({80 - 80 * scale:g},{80 - 80 * scale:g}) scale({scale:g})">'
    if name in STROKED:
        body = path(d, "none", OUT, 16) + path(d, "none", fill, 8)
    else:
        body = path(d, fill, OUT, 6)
    return t + body + "</g>"


def plate(category, rim=None, inner=""):
    lo, hi = CATEGORY[category]
    defs = linear("bg", [(0, hi, 1), (1, lo, 1)])
    body = rect(4, 4, S - 8, S - 8, "url(#bg)", 22, OUT, 6)
    body += rect(12, 12, S - 24, S - 24, "none", 16, rim or "#ffffff", 3, opacity=0.25 if not rim else 0.9)
    return defs, body + inner


def icon(category, g, rim=None, extra="", scale=0.8, fill=LIGHT):
    defs, body = plate(category, rim, glyph(g, fill, scale) + extra)
    return doc(S, S, body, defs)


def pips(n, colour=GOLD):
    return "".join(circle(30 + 16 * i, 140, 6, colour, OUT, 2) for i in range(n))


def plus_star():
    return (f'<g transform="translate(104,8) scale(0.3)">' + path(G["star"], GOLD, OUT, 10) + "</g>")


# ---- which glyph each named icon gets ---------------------------------------------

SKILL_GLYPHS = [
    ("asura", "fang"), ("aura_bone", "skull"), ("aura_curse", "eye"), ("aura_fire", "flame"),
    ("aura_ghost", "cloud"), ("aura_heavy", "anvil"), ("aura_rage", "blood"), ("aura_rust", "anvil"),
    ("aura_swift", "wind"), ("battle_spirit", "star"), ("blade_heart", "heart"), ("blade_hit", "sword"),
    ("blessing", "sun"), ("bloodlust", "blood"), ("brutal", "fist"), ("calm", "lotus"),
    ("dragon_heart", "heart"), ("duelist", "dagger"), ("eagle_eye", "eye"), ("evasion", "wind"),
    ("focus", "target"), ("foe_block", "shield"), ("foe_dragon", "fang"), ("foe_force", "fist"),
    ("foe_hell", "flame"), ("foe_iron", "armor"), ("foe_leech", "blood"), ("foe_monk", "palm"),
    ("foe_rock", "mountain"), ("foe_samurai", "sword"), ("foe_thunder", "bolt"),
    ("foe_true_monk", "lotus"), ("fortune", "coin"), ("frost_counter", "snow"), ("guard", "shield"),
    ("heavy_hand", "hand"), ("hellfire", "flame"), ("iron_skin", "armor"), ("juggernaut", "maul"),
    ("keen_eye", "eye"), ("knight", "helmet"), ("monk_window", "hourglass"), ("monk", "palm"),
    ("parry", "shield"), ("quick_hands", "hand"), ("red_demon", "skull"), ("rock", "mountain"),
    ("samurai", "sword"), ("second_wind", "wind"), ("serenity", "lotus"), ("shake_off", "swirl"),
    ("sharpen", "dagger"), ("stalwart", "shield"), ("steady", "footprint"), ("storm", "swirl"),
    ("thick_hide", "armor"), ("thunder", "bolt"), ("vampire", "fang"), ("warrior", "sword"),
    ("yanfan", "flame"),
]
EQUIP = {"single": "sword", "double": "dagger", "spear": "spear", "heavy": "maul", "fist": "fist",
         "helmet": "helmet", "armor": "armor", "boots": "boots", "ring": "ring", "necklace": "necklace",
         "foe_arms": "sword"}
GEMS = {"amethyst": "#a060e0", "emerald": "#40c070", "ruby": "#e04040", "sapphire": "#4080e0",
        "topaz": "#e8b040"}
SHOP = {"char_duelist": "dagger", "char_juggernaut": "maul", "char_monk": "palm",
        "diamond_free": "diamond", "diamond_trade": "diamond", "frag_armor": "armor",
        "frag_rare": "star", "frag_ring": "ring", "frag_weapon": "sword", "gold_chest": "chest",
        "gold_free": "coin", "gold_pouch": "pouch", "stamina_ad": "bolt", "stamina_big": "bolt",
        "stamina_gold": "bolt", "stamina_small": "bolt"}
TRAINING = {"atk": "sword", "crit": "target", "def": "shield", "dodge": "wind", "forge_armor": "anvil",
            "forge_jewel": "ring", "forge_weapon": "anvil", "hp": "heart", "parry": "shield",
            "poise": "mountain", "stun": "star"}
EVENT = {"prisoner": "cage", "altar": "altar", "merchant": "pouch", "cage": "cage", "fog": "cloud",
         "grave": "grave", "armory": "sword", "crown": "crown", "help": "hand", "search": "eye",
         "drink": "blood", "smash": "maul", "buy": "coin", "warn": "bolt", "free": "cage",
         "ask": "scroll", "follow": "footprint", "ignore": "wind", "pray": "lotus", "dig": "grave",
         "sharpen": "dagger", "loot": "chest", "take": "hand", "shoo": "wind"}
ROLE_HEADS = {n.lower(): n for n in bodies.MODELS}
REGIONS = [("#1a1422", "#3e2a3a", "#5a3a34"), ("#14201a", "#2e4a30", "#6a5a30"),
           ("#16201e", "#2a4440", "#4a5a48"), ("#1e1420", "#4a2a3a", "#8a5030")]


def skill_icon(name):
    base = name[:-5] if name.endswith("_plus") else name
    g = dict(SKILL_GLYPHS).get(base, "star")
    colour = {"foe": "#ff8a70", "aura": "#ffb070"}.get(base.split("_")[0], LIGHT)
    return icon("Skill", g, extra=plus_star() if name.endswith("_plus") else "", fill=colour)


def gear_icon(name):
    kind, _, tier = name.rpartition("_")
    if not tier.isdigit():
        kind, tier = name, "1"
    g = EQUIP.get(kind, "sword")
    rim = RARITY[min(int(tier) - 1, 4)] if kind != "foe_arms" else RARITY[0]
    return icon("Equipment", g, rim=rim, extra=pips(int(tier)) if kind != "foe_arms" else "")


def gem_icon(name):
    return icon("Gem", "gem", fill=GEMS.get(name, LIGHT), scale=0.85)


def role_icon(name):
    m = bodies.MODELS[ROLE_HEADS[name]]
    svg_, w, h, _ = bodies.head(m)
    inner = svg_.split(">", 1)[1].rsplit("</svg>", 1)[0]
    k = 150 / max(w, h)
    face = f'<g transform="translate({80 - w * k / 2:g},{(S - h * k) / 2 + 10:g}) scale({k:g})">{inner}</g>'
    defs, body = plate("Role", "#e0b04a" if m["kind"] == "human" else "#9ad0c0", face)
    return doc(S, S, body, defs)


def chapter_icon(i):
    sky, mid, glow = REGIONS[(i - 1) // 3]
    defs = linear("sky", [(0, sky, 1), (1, glow, 1)])
    body = rect(4, 4, S - 8, S - 8, "url(#sky)", 22, OUT, 6)
    body += circle(112, 60, 16, "#f6d9a0", opacity=0.85)
    body += path(f"M8,{118 - i * 2} L40,80 L64,100 L92,66 L120,96 L152,{84 + i} L152,152 L8,152 Z",
                 mid, None)
    body += path("M8,128 L152,128 L152,152 L8,152 Z", "#0c0608")
    body += "".join(circle(20 + 12 * k, 140, 4, GOLD, OUT, 1.5) for k in range((i - 1) % 3 + 1))
    return doc(S, S, body, defs)


def rarity_frame(r):
    c = RARITY[r]
    defs = radial("g", [(0, c, 0.35), (1, c, 0.05)])
    body = rect(4, 4, S - 8, S - 8, "url(#g)", 22, c, 8)
    body += rect(14, 14, S - 28, S - 28, "none", 14, c, 3, opacity=0.6)
    # Studs at the corners, one more pair per rank: rank shows without colour too.
    spots = [(22, 22), (138, 22), (22, 138), (138, 138), (80, 14)][: r + 1]
    body += "".join(circle(x, y, 7, c, OUT, 2) for x, y in spots)
    return doc(S, S, body, defs)


def rare_drop(r):
    c = RARITY[r]
    return icon("Item", "chest", rim=c, fill=c, extra=pips(r + 1, c))


def files():
    out = {}
    a = lambda atlas, name, svg_: out.__setitem__(f"Atlases/{atlas}/{name}.svg", svg_)
    for base, _ in SKILL_GLYPHS:
        a("Skill", base, skill_icon(base))
    for name in _table_names("Skill"):
        a("Skill", name, skill_icon(name))
    for name in _table_names("Equipment"):
        a("Equipment", name, gear_icon(name))
    for name in _table_names("Gem"):
        a("Gem", name, gem_icon(name))
    for name in _table_names("Shop"):
        a("Shop", name, icon("Shop", SHOP.get(name, "coin")))
    for name in _table_names("Training"):
        a("Training", name, icon("Training", TRAINING.get(name, "star")))
    for name in _table_names("Event"):
        a("Event", name, icon("Event", EVENT.get(name, "scroll")))
    for name in _table_names("Role"):
        a("Role", name, role_icon(name))
    for i in range(1, 13):
        a("Chapter", f"chapter_{i:02d}", chapter_icon(i))
    for r in range(5):
        a("Common", f"equipment_level_bottom0{r + 1}", rarity_frame(r))
        a("Item", f"RareItem_{r}", rare_drop(r))
    a("Common", "Color_ICON_Coin-Gold", icon("Common", "coin", fill=GOLD))
    a("Common", "icon_coin", icon("Common", "coin", fill=GOLD))
    a("Item", "sweep_ticket", icon("Item", "ticket"))
    return out


def _table_names(atlas):
    """Sprite names of one atlas used anywhere in the content tables."""
    import re
    root = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                        "assets", "Config")
    names = set()
    for fn in sorted(os.listdir(root)):
        with open(os.path.join(root, fn), encoding="utf-8") as f:
            for m in re.finditer(rf"(?<![\w/]){atlas}/([A-Za-z0-9_\-]+)", f.read()):
                names.add(m.group(1))
    return sorted(names)


# Common and Item are shared with the screens' own sprites, so stale files there are left alone.
OWNED_DIRS = ["Atlases/Skill", "Atlases/Equipment", "Atlases/Gem", "Atlases/Shop", "Atlases/Training",
              "Atlases/Event", "Atlases/Role", "Atlases/Chapter"]
