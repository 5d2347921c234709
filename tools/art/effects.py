"""Effect prefabs: every effect path the code and the tables name, as a root
with an EffectHandler (its Life in seconds; 0 lives until the game removes
it, as buff auras do) and one or more ParticleSystem emitters. The particle
sprites under FX/ are white shapes that the emitters tint.

Feedback scales with the event (ART.md): a block is a few dull sparks, a
perfect block a bright flash, a ring and a spray of gold, a death its own
burst per wave type, bigger for bigger foes.
"""

from svg import circle, doc, path, radial

ORDER = 40  # above the fighters

# ---- particle sprites ------------------------------------------------------------


def _soft(id_, inner=1.0):
    return radial(id_, [(0, "#ffffff", inner), (0.45, "#ffffff", 0.55 * inner), (1, "#ffffff", 0)])


SPRITES = {
    "glow": doc(64, 64, circle(32, 32, 32, "url(#g)"), _soft("g")),
    "dot": doc(32, 32, circle(16, 16, 15, "url(#g)"),
               radial("g", [(0, "#ffffff", 1), (0.6, "#ffffff", 0.9), (1, "#ffffff", 0)])),
    "spark": doc(64, 16, path("M2,8 Q32,0 62,8 Q32,16 2,8 Z", "#ffffff")),
    "ring": doc(128, 128, circle(64, 64, 56, "none", "#ffffff", 8) + circle(64, 64, 60, "none",
                                                                              "#ffffff", 3)),
    "slash": doc(128, 128, path("M14,96 C30,30 100,14 122,20 C92,30 46,54 14,96 Z", "#ffffff")),
    "star": doc(64, 64, path("M32,0 L38,26 L64,32 L38,38 L32,64 L26,38 L0,32 L26,26 Z", "#ffffff")),
    "smoke": doc(64, 64, circle(32, 32, 30, "url(#g)"),
                 radial("g", [(0, "#ffffff", 0.7), (0.7, "#ffffff", 0.35), (1, "#ffffff", 0)])),
    "flame": doc(48, 64, path("M24,2 C34,20 46,30 44,46 C42,58 34,62 24,62 C14,62 6,58 4,46 "
                              "C2,30 16,24 24,2 Z", "#ffffff")),
    "snow": doc(48, 48, path("M24,2 L24,46 M5,13 L43,35 M5,35 L43,13", "none", "#ffffff", 4)
                + circle(24, 24, 5, "#ffffff")),
    "bolt": doc(32, 96, path("M20,0 L4,50 L16,50 L8,96 L30,36 L18,36 L28,0 Z", "#ffffff")),
    "plus": doc(40, 40, path("M15,2 H25 V15 H38 V25 H25 V38 H15 V25 H2 V15 H15 Z", "#ffffff")),
    "shard": doc(32, 48, path("M16,0 L30,40 L16,48 L2,40 Z", "#ffffff")),
    "rune": doc(96, 96, circle(48, 48, 42, "none", "#ffffff", 4) + path(
        "M48,12 L78,66 L18,66 Z M48,84 L18,30 L78,30 Z", "none", "#ffffff", 3)),
    "warn": doc(64, 64, path("M32,2 L62,32 L32,62 L2,32 Z", "#ffffff") + path(
        "M32,14 L32,38 M32,46 L32,50", "none", "#1a0505", 7)),
    "groundmark": doc(160, 48, '<ellipse cx="80" cy="24" rx="74" ry="18" fill="none" '
                               'stroke="#ffffff" stroke-width="7"/>'),
    "bone": doc(64, 24, circle(8, 7, 6, "#ffffff") + circle(8, 17, 6, "#ffffff")
                + circle(56, 7, 6, "#ffffff") + circle(56, 17, 6, "#ffffff")
                + path("M8,9 H56 V15 H8 Z", "#ffffff")),
}

# ---- colours ------------------------------------------------------------------

WHITE = [1, 1, 1, 1]
GOLD = [1, 0.82, 0.36, 1]
AMBER = [1, 0.6, 0.2, 1]
RED = [1, 0.22, 0.16, 1]
DULL = [0.85, 0.8, 0.65, 1]
PURPLE = [0.7, 0.35, 1, 1]
CYAN = [0.45, 0.95, 1, 1]
GREEN = [0.4, 1, 0.5, 1]
BLUE = [0.45, 0.7, 1, 1]
ICE = [0.75, 0.92, 1, 1]
GREY = [0.6, 0.58, 0.56, 1]
DARK = [0.25, 0.2, 0.22, 1]
BONE = [0.9, 0.86, 0.74, 1]
RUST = [0.75, 0.42, 0.2, 1]


def fade(c, a=0.0):
    return c[:3] + [a]


# ---- emitters -------------------------------------------------------------------

def em(sprite, **f):
    fields = {"sprite": f"FX/{sprite}", "sortingOrder": ORDER, "randomRotation": False}
    fields.update(f)
    fields["sortingOrder"] = ORDER + f.get("layer", 0)
    fields.pop("layer", None)
    return fields


def flash(c, size, life=0.25, layer=2):
    return em("glow", bursts=[[0, 1]], speed=0, lifetime=life, size=[size, size * 1.5],
              color=c, colorEnd=fade(c), layer=layer)


def ring(c, s0, s1, life=0.35, layer=1):
    return em("ring", bursts=[[0, 1]], speed=0, lifetime=life, size=[s0, s1], color=c,
              colorEnd=fade(c), layer=layer)


def sparks(n, c, speed=(2.5, 5), angle=90, spread=360, gravity=6, life=(0.2, 0.4), size=0.12,
           stretch=0.05, layer=3):
    return em("spark", bursts=[[0, n]], speed=list(speed), angle=angle, spread=spread,
              gravity=gravity, lifetime=list(life), size=[size, size * 0.3], color=c,
              colorEnd=fade(c), stretch=stretch, worldSpace=True, drag=1.5, layer=layer)


def puff(n, c, size=(0.3, 0.7), speed=(0.4, 1.2), angle=90, spread=160, life=(0.5, 0.9), layer=0,
         sprite="smoke", gravity=-0.3):
    return em(sprite, bursts=[[0, n]], speed=list(speed), angle=angle, spread=spread,
              lifetime=list(life), size=list(size), color=c, colorEnd=fade(c), worldSpace=True,
              drag=2.0, gravity=gravity, randomRotation=True, layer=layer)


def aura(sprite, c, rate=14, radius=0.35, speed=(0.3, 0.8), size=(0.12, 0.03), life=(0.6, 1.1),
         angle=90, spread=40, gravity=0, layer=-25, spin=(0, 0)):
    # Auras sit behind the fighter's front parts (layer below 0 of the effects band) so they
    # never hide the blade.
    return em(sprite, duration=1, loop=True, rate=rate, shape="circle", radius=radius,
              speed=list(speed), size=list(size), lifetime=list(life), angle=angle, spread=spread,
              gravity=gravity, color=c, colorEnd=fade(c), spin=list(spin), randomRotation=True,
              layer=layer)


def glint(c, size=0.5, life=0.35, at=0.0, layer=4):
    return em("star", bursts=[[at, 1]], speed=0, lifetime=life, size=[size * 0.3, size],
              color=c, colorEnd=fade(c), spin=[90, 90], layer=layer)


def converge(c, rate=30, radius=0.9, life=0.45, sprite="dot", layer=3):
    """Particles drawn inwards: power gathering for a held skill."""
    return em(sprite, duration=1, loop=True, rate=rate, shape="circle", radius=radius,
              speed=[-2.2, -1.6], spread=0, radial=True, lifetime=[life, life], size=[0.06, 0.14],
              color=fade(c, 0.2), colorEnd=c, layer=layer)


def column(c, rate=40, life=(0.6, 1.0), sprite="dot", radius=0.45, size=(0.14, 0.04), layer=3):
    return em(sprite, duration=0.8, rate=rate, shape="circle", radius=radius, speed=[1.5, 3],
              angle=90, spread=10, lifetime=list(life), size=list(size), color=c,
              colorEnd=fade(c), worldSpace=True, layer=layer)


def tinted(fields, entry):
    """An emitter whose colours come from the colour-assist palette entry."""
    return dict(fields, _tint=entry)


# ---- the effects ------------------------------------------------------------------

def _basic_cast(c, size=0.45):
    # The wind-up's glint on the weapon side: small, so the pose stays the telegraph.
    return 0.5, [glint(c, size, 0.3), flash(fade(c, 0.5), 0.25, 0.2)]


def _skill_cast(c):
    return 0.7, [glint(c, 0.8, 0.45), ring(fade(c, 0.8), 0.3, 1.1, 0.4), flash(fade(c, 0.6), 0.4, 0.3)]


EFFECTS = {
    # Blows that land.
    "Hit_Slash": (0.5, [flash(WHITE, 0.45, 0.18), em("slash", bursts=[[0, 1]], speed=0, lifetime=0.2,
                                                     size=[0.7, 1.0], color=WHITE, colorEnd=fade(AMBER),
                                                     layer=4),
                        sparks(10, AMBER)]),
    "Hit_Pierce": (0.45, [flash(WHITE, 0.35, 0.15), sparks(8, AMBER, angle=0, spread=50, speed=(3, 6)),
                          ring(WHITE, 0.1, 0.5, 0.2)]),
    "Hit_Blunt": (0.6, [flash(WHITE, 0.6, 0.2), puff(6, GREY), sparks(6, AMBER, gravity=10)]),
    "Hit_Curse": (0.8, [flash(PURPLE, 0.6, 0.25), puff(8, fade(PURPLE, 0.7)),
                        sparks(8, PURPLE, speed=(1.5, 3), gravity=-2)]),
    "Hit_Soul": (0.8, [flash(CYAN, 0.6, 0.25), ring(CYAN, 0.2, 1.0, 0.4),
                       sparks(10, CYAN, speed=(1, 2.5), gravity=-3, life=(0.4, 0.7))]),
    "Hit_Quake": (1.0, [flash(AMBER, 0.8, 0.3), ring(AMBER, 0.4, 2.2, 0.5),
                        puff(14, GREY, size=(0.4, 1.0), speed=(1, 3), angle=90, spread=170,
                             life=(0.6, 1.0))]),
    # Blocks: dull for a block, bright and ringing for a perfect one.
    # The colour-assist palette recolours these (ColorAssistTint); their shapes stay.
    "Block_Normal": (0.35, [tinted(sparks(6, DULL, speed=(1.5, 3), life=(0.12, 0.25), size=0.09),
                                   "BlockSpark"),
                            tinted(flash(fade(DULL, 0.6), 0.3, 0.12), "BlockSpark")]),
    "Block_Perfect": (0.7, [flash(WHITE, 1.1, 0.3),
                            tinted(ring(GOLD, 0.2, 1.8, 0.45), "PerfectBlockFlash"),
                            glint(WHITE, 1.2, 0.4),
                            tinted(sparks(18, GOLD, speed=(3, 7), life=(0.25, 0.5), size=0.16),
                                   "PerfectBlockFlash")]),
    "BlockEffect": (0.45, [em("groundmark", bursts=[[0, 1]], speed=0, lifetime=0.4, size=[0.6, 1.0],
                              color=fade(BLUE, 0.7), colorEnd=fade(BLUE), layer=-30),
                           puff(4, fade(GREY, 0.5), size=(0.2, 0.4), speed=(0.3, 0.8), angle=90,
                                spread=120)]),
    # Level-ups, talents, events.
    "LevelUp": (1.6, [flash(GOLD, 1.0, 0.4), ring(GOLD, 0.3, 2.0, 0.6), column(GOLD),
                      em("star", bursts=[[0.1, 8]], speed=[1, 2.5], angle=90, spread=120, lifetime=[0.6, 1],
                         size=[0.25, 0.05], color=GOLD, colorEnd=fade(GOLD), spin=[-180, 180],
                         worldSpace=True, layer=4)]),
    "UPTalent": (1.3, [em("rune", bursts=[[0, 1]], speed=0.3, angle=90, spread=0, lifetime=1.0,
                          size=[0.5, 1.2], color=PURPLE, colorEnd=fade(GOLD), spin=[60, 60], layer=2),
                       column(PURPLE, rate=30)]),
    "SelectEvent": (1.0, [flash(GOLD, 0.7, 0.3), sparks(14, GOLD, speed=(1.5, 3.5), gravity=-1,
                                                          life=(0.4, 0.8))]),
    # Deaths by wave type: minion, regular, elite, boss.
    "DeadLow": (1.0, [puff(8, GREY), sparks(6, BONE, speed=(1, 2.5), life=(0.3, 0.6))]),
    "DeadLot": (1.3, [flash(fade(WHITE, 0.7), 0.8, 0.25), puff(12, GREY, size=(0.4, 0.9)),
                      em("shard", bursts=[[0, 10]], speed=[2, 4], angle=90, spread=150, gravity=7,
                         lifetime=[0.5, 0.9], size=[0.14, 0.1], color=DARK, colorEnd=fade(DARK),
                         spin=[-400, 400], randomRotation=True, worldSpace=True, layer=3)]),
    "DeadMuch": (1.6, [flash(RED, 1.2, 0.35), ring(RED, 0.3, 2.2, 0.5), puff(16, DARK, size=(0.5, 1.2)),
                       column(fade(RED, 0.9), rate=50)]),
    "DeadHuge": (2.2, [flash(WHITE, 2.0, 0.45), ring(GOLD, 0.5, 3.5, 0.7), ring(RED, 0.3, 2.5, 0.9),
                       puff(24, DARK, size=(0.6, 1.6), speed=(1, 3)),
                       sparks(40, AMBER, speed=(3, 8), life=(0.5, 1.1), size=0.2, gravity=4),
                       column(GOLD, rate=60, life=(0.8, 1.4))]),
    # Wind-up cues. A guard breaker shows a red ground mark and a warning glint (block it and
    # it breaks through); a held skill draws power in; others glint.
    "Cast_BreakBlock": (0.95, [em("groundmark", bursts=[[0, 1]], speed=0, lifetime=0.9, size=[0.9, 1.3],
                                  color=RED, colorEnd=fade(RED, 0.2), layer=-30),
                               em("warn", bursts=[[0, 1]], speed=0.4, angle=90, spread=0, lifetime=0.7,
                                  size=[0.45, 0.55], color=RED, colorEnd=fade(RED), layer=5),
                               sparks(10, RED, speed=(1, 2), gravity=-3, life=(0.4, 0.8))]),
    "Cast_Charge": (1.8, [converge(AMBER), flash(fade(AMBER, 0.5), 0.7, 0.5)]),
    "Cast_CurseCharge": (1.6, [converge(PURPLE), flash(fade(PURPLE, 0.5), 0.7, 0.5)]),
    "Cast_SoulCharge": (1.0, [converge(CYAN, rate=40, radius=0.8), ring(CYAN, 1.4, 0.3, 0.9)]),
    # Buffs.
    "Buff_StunStart": (0.7, [flash(GOLD, 0.6, 0.25), em("star", bursts=[[0, 6]], speed=[1, 2], angle=90,
                                                          spread=180, lifetime=[0.4, 0.6], size=[0.22, 0.08],
                                                          color=GOLD, colorEnd=fade(GOLD), spin=[-200, 200],
                                                          layer=4)]),
    "Buff_Stun": (0, [em("star", duration=0.6, loop=True, rate=14, shape="circle", radius=0.32,
                         speed=[0.1, 0.25], angle=90, spread=360, lifetime=[0.6, 0.9],
                         size=[0.3, 0.08], color=GOLD, colorEnd=fade(GOLD), spin=[-180, 180],
                         randomRotation=True, layer=4)]),
    "Buff_Heal": (1.0, [em("plus", bursts=[[0, 7]], shape="circle", radius=0.4, speed=[0.6, 1.2],
                           angle=90, spread=20, lifetime=[0.6, 0.9], size=[0.16, 0.08], color=GREEN,
                           colorEnd=fade(GREEN), layer=4)]),
    "Buff_RebornStart": (1.0, [flash(GOLD, 1.2, 0.5), ring(GOLD, 2.0, 0.2, 0.8)]),
    "Buff_Reborn": (1.6, [column(GOLD, rate=70, life=(0.7, 1.2)), flash(WHITE, 1.4, 0.5),
                          ring(GOLD, 0.3, 2.4, 0.7)]),
    "Buff_FrostHit": (0.6, [em("shard", bursts=[[0, 10]], speed=[2, 4], spread=360, lifetime=[0.3, 0.5],
                               size=[0.14, 0.06], color=ICE, colorEnd=fade(ICE), randomRotation=True,
                               worldSpace=True, gravity=4, layer=3), flash(ICE, 0.5, 0.2)]),
    "Buff_StormHit": (0.5, [sparks(12, BLUE, speed=(3, 6), gravity=0, stretch=0.08)]),
    "Buff_ThunderHit": (0.5, [em("bolt", bursts=[[0, 1]], speed=0, lifetime=0.2, size=[1.2, 1.0],
                                 color=WHITE, colorEnd=fade(BLUE), layer=5),
                              flash(BLUE, 0.9, 0.2), sparks(10, BLUE)]),
    "Buff_HellFire": (0.8, [em("flame", bursts=[[0, 12]], shape="circle", radius=0.25, speed=[1, 2],
                               angle=90, spread=50, lifetime=[0.4, 0.7], size=[0.3, 0.05], color=AMBER,
                               colorEnd=fade(RED), worldSpace=True, layer=3), flash(RED, 0.6, 0.2)]),
    "Buff_Flame": (0.8, [em("flame", bursts=[[0, 8]], shape="circle", radius=0.2, speed=[0.8, 1.6],
                            angle=90, spread=40, lifetime=[0.4, 0.6], size=[0.24, 0.04], color=AMBER,
                            colorEnd=fade(RED), layer=3)]),
    "Buff_Xiuluo": (1.0, [flash(RED, 0.9, 0.35), puff(10, fade(RED, 0.6)), ring(RED, 0.3, 1.6, 0.5)]),
    "Buff_Blessing": (1.0, [sparks(16, GOLD, speed=(0.8, 2), gravity=-1.5, life=(0.5, 0.9)),
                            flash(fade(GOLD, 0.6), 0.8, 0.4)]),
    # Auras: they stay until their buff ends.
    "Aura_Frost": (0, [aura("snow", ICE, rate=8, size=(0.12, 0.06), spin=(-90, 90), gravity=-0.2)]),
    "Aura_Dragon": (0, [aura("dot", AMBER, rate=18), aura("flame", fade(RED, 0.8), rate=6, size=(0.2, 0.04))]),
    "Aura_Guard": (0, [aura("dot", BLUE, rate=10, size=(0.1, 0.02))]),
    "Aura_Iron": (0, [aura("spark", GREY, rate=10, size=(0.14, 0.04))]),
    "Aura_Storm": (0, [aura("spark", BLUE, rate=16, speed=(1, 2), spread=360, size=(0.16, 0.04))]),
    "Aura_Fire": (0, [aura("flame", AMBER, rate=14, size=(0.22, 0.04))]),
    "Aura_Curse": (0, [aura("smoke", fade(PURPLE, 0.6), rate=8, size=(0.25, 0.45), speed=(0.2, 0.5))]),
    "Aura_Ghost": (0, [aura("smoke", fade(CYAN, 0.4), rate=6, size=(0.3, 0.5), speed=(0.1, 0.4))]),
    "Aura_Bone": (0, [aura("bone", BONE, rate=4, size=(0.14, 0.1), spin=(-60, 60), speed=(0.2, 0.4))]),
    "Aura_Rust": (0, [aura("shard", RUST, rate=8, size=(0.08, 0.04), gravity=1.0, angle=-90,
                           speed=(0.1, 0.3))]),
    "Aura_Heavy": (0, [aura("smoke", fade(DARK, 0.6), rate=6, radius=0.5, size=(0.35, 0.6),
                            speed=(0.05, 0.2))]),
    "Aura_Rage": (0, [aura("dot", RED, rate=20, size=(0.1, 0.02))]),
    "Aura_Swift": (0, [aura("spark", WHITE, rate=12, angle=180, spread=10, speed=(1.5, 2.5),
                            size=(0.2, 0.05))]),
    "Aura_Execute": (0, [aura("dot", fade(RED, 0.9), rate=14), aura("smoke", fade(DARK, 0.6), rate=5,
                                                                   size=(0.3, 0.5))]),
}

for w, c in (("Double", WHITE), ("Single", WHITE), ("Spear", WHITE), ("Heavy", AMBER), ("Fist", WHITE)):
    for i in (1, 2, 3):
        EFFECTS[f"Cast_{w}_{i}"] = _basic_cast(c)
for name, c in (("Cross", AMBER), ("Lunge", AMBER), ("Sweep", AMBER), ("Smash", AMBER),
                ("Flurry", AMBER), ("Bone", BONE), ("Soul", CYAN)):
    for i in (1, 2, 3):
        EFFECTS[f"Cast_{name}_{i}"] = _skill_cast(c)


def prefab(name, life, emitters):
    children = []
    for i, f in enumerate(emitters):
        fields = {k: v for k, v in f.items() if k != "_tint"}
        components = [{"class": "ParticleSystem", "fields": fields}]
        if "_tint" in f:
            components.append({"class": "ColorAssistTint", "fields": {"entry": f["_tint"]}})
        children.append({"name": f"Emitter{i}", "transform": {}, "components": components})
    return {"type": "prefab", "name": name, "transform": {},
            "components": [{"class": "EffectHandler", "fields": {"Life": life}}],
            "children": children}


OWNED_DIRS = ["Effects", "FX"]


def files():
    out = {f"FX/{n}.svg": s for n, s in SPRITES.items()}
    for name, (life, emitters) in EFFECTS.items():
        out[f"Effects/{name}.json"] = prefab(name, life, emitters)
    return out
