"""Fighter poses and the animator controller that plays them.

A pose is written as the directions of the body's segments, the way an
animator thinks of them, and turned into the rig's local bone angles here:

    lean, head      torso and head tilt; + leans back, - leans into the blow
    fu, fl, fb      front arm: upper arm, forearm, weapon directions
    bu, bl, bb      back arm, the same
    lf, lb          front and back leg: (thigh, shin) directions
    dy, dz          the whole body's offset (crouch, step); tilt turns it (falls)

Directions are degrees counter-clockwise from straight down as the fighter
faces right: 0 hangs, 90 points forward, 180 up, 270 back.

Every blow has three beats (ART.md): the wind-up pose reached within a
quarter of the preparation time and held - the weapon drawn far back, the
body loaded - until the swing begins in the last fifth; a strike of a few
frames; a recovery back to guard.
"""

import bodies

# Guard stances by weapon kind (0 daggers, 1 sword, 2 spear, 3 maul, 4 fists).
STANCE_LEGS = dict(lf=(26, -4), lb=(-20, -28))
GUARD = {
    0: dict(fu=45, fl=118, fb=115, bu=28, bl=100, bb=110, lean=-4),
    1: dict(fu=32, fl=100, fb=148, bu=-8, bl=45, bb=90, lean=-2),
    2: dict(fu=42, fl=80, fb=96, bu=-12, bl=72, bb=96, lean=0),
    3: dict(fu=18, fl=62, fb=152, bu=6, bl=78, bb=150, lean=2),
    4: dict(fu=35, fl=165, fb=90, bu=18, bl=155, bb=90, lean=-6, head=-6),
}

# Basic attacks by weapon and variant: (wind-up, strike).
ATTACKS = {
    1: [  # overhead cut, cut from behind at the hip, thrust
        (dict(lean=12, head=6, fu=172, fl=214, fb=252, bu=45, bl=85, dz=-0.05),
         dict(lean=-18, head=-8, fu=70, fl=82, fb=62, bu=-30, bl=-10, dz=0.14,
              lf=(46, 8), lb=(-30, -42))),
        (dict(lean=6, fu=-62, fl=-84, fb=318, bu=55, bl=100, dz=-0.06),
         dict(lean=-14, fu=102, fl=104, fb=102, bu=-20, bl=20, dz=0.12, lf=(42, 6))),
        (dict(lean=10, fu=-48, fl=62, fb=94, bu=40, bl=80, dz=-0.12, lf=(18, -4), lb=(-30, -34)),
         dict(lean=-22, head=-8, fu=93, fl=92, fb=92, bu=-40, bl=-20, dz=0.26,
              lf=(52, 12), lb=(-34, -46))),
    ],
    0: [  # both blades high, low stab, both blades at the shoulder
        (dict(lean=10, fu=170, fl=202, fb=242, bu=150, bl=190, bb=232, dz=-0.05),
         dict(lean=-16, fu=70, fl=80, fb=70, bu=92, bl=100, bb=80, dz=0.14, lf=(44, 6))),
        (dict(lean=4, fu=-52, fl=-72, fb=300, bu=62, bl=132, bb=120, dz=-0.06),
         dict(lean=-16, fu=100, fl=104, fb=100, bu=40, bl=92, bb=110, dz=0.16, lf=(46, 8))),
        (dict(lean=6, fu=62, fl=204, fb=252, bu=52, bl=192, bb=252, dz=-0.04),
         dict(lean=-18, fu=112, fl=90, fb=60, bu=102, bl=90, bb=62, dz=0.12, lf=(44, 8))),
    ],
    2: [  # drawn-back thrust, overhead stab
        (dict(lean=12, fu=-32, fl=70, fb=92, bu=-62, bl=52, bb=92, dz=-0.16, lf=(16, -4),
              lb=(-30, -34)),
         dict(lean=-16, fu=90, fl=90, fb=90, bu=62, bl=86, bb=90, dz=0.3, lf=(52, 10),
              lb=(-34, -46))),
        (dict(lean=8, fu=166, fl=190, fb=104, bu=142, bl=172, bb=104, dz=-0.06),
         dict(lean=-14, fu=112, fl=96, fb=68, bu=92, bl=84, bb=68, dz=0.16, lf=(44, 8))),
    ],
    3: [  # overhead smash, sweep from behind
        (dict(lean=16, head=8, fu=186, fl=222, fb=262, bu=172, bl=212, bb=262, dy=-0.04,
              dz=-0.06),
         dict(lean=-26, head=-10, fu=80, fl=70, fb=38, bu=72, bl=70, bb=38, dy=-0.1, dz=0.16,
              lf=(48, 10), lb=(-32, -44))),
        (dict(lean=8, fu=-72, fl=-92, fb=282, bu=-42, bl=-62, bb=282, dz=-0.08),
         dict(lean=-16, fu=102, fl=102, fb=112, bu=82, bl=92, bb=112, dz=0.14, lf=(44, 8))),
    ],
    4: [  # jab, hook with the back fist, uppercut
        (dict(lean=6, fu=18, fl=178, bu=30, bl=160, dz=-0.04),
         dict(lean=-14, fu=93, fl=92, bu=10, bl=150, dz=0.12, lf=(42, 6))),
        (dict(lean=8, fu=50, fl=160, bu=-42, bl=118, dz=-0.05),
         dict(lean=-18, fu=20, fl=150, bu=96, bl=96, dz=0.14, lf=(44, 6))),
        (dict(lean=-4, fu=-12, fl=58, bu=28, bl=158, dy=-0.07),
         dict(lean=6, fu=142, fl=172, bu=20, bl=150, dy=0.02, dz=0.08, lf=(38, 4))),
    ],
}

# The guard each weapon raises against a blow.
BLOCK = {
    0: dict(fu=70, fl=160, fb=200, bu=62, bl=150, bb=160, lean=4, head=-6),
    1: dict(fu=62, fl=160, fb=182, bu=22, bl=122, lean=4, head=-4),
    2: dict(fu=62, fl=132, fb=166, bu=22, bl=112, bb=166, lean=4),
    3: dict(fu=52, fl=122, fb=172, bu=42, bl=112, bb=172, lean=4),
    4: dict(fu=56, fl=176, bu=46, bl=170, lean=6, head=-10),
}


def _legs_drop(p):
    """How far the lower foot hangs below the hip."""
    import math
    drops = []
    for key in ("lf", "lb"):
        th, sh = p[key]
        drops.append(bodies.THIGH * math.cos(math.radians(th)) + bodies.SHIN * math.cos(math.radians(sh)))
    return max(drops)


def full(*parts):
    """A complete pose: the stance, then each dict laid over the last."""
    p = dict(lean=0, head=0, dy=0.0, dz=0.0, tilt=0, **STANCE_LEGS)
    for part in parts:
        p.update(part)
    return p


def bones(p):
    """Local bone values of a pose, for the pose library."""
    lean, head = p["lean"], p["head"]
    floor = bodies.HIP_Y - _legs_drop(p)  # lower the hips until the longer leg stands
    out = {
        "Body": {"angle": p["tilt"], "offset": [round(p["dy"] - floor, 4), p["dz"]]},
        "Torso": lean,
        "Head": head - lean,
        "LegF": p["lf"][0], "LegF_Low": p["lf"][1] - p["lf"][0],
        "LegB": p["lb"][0], "LegB_Low": p["lb"][1] - p["lb"][0],
    }
    for side, (u, l, b) in (("F", ("fu", "fl", "fb")), ("B", ("bu", "bl", "bb"))):
        up, low = p.get(u, 0), p.get(l, 0)
        blade = p.get(b, low + 90)
        out["Arm" + side] = up - lean
        out["Arm" + side + "_Low"] = low - up
        out["RightHand" if side == "F" else "LeftHand"] = blade - 90 - low
    return {k: (round(v, 3) if isinstance(v, (int, float)) else v) for k, v in out.items()}


def key(t, pose, ease=None):
    k = {"t": t, "pose": bones(pose)}
    if ease:
        k["ease"] = ease
    return k


def towards(a, b, f):
    """A pose f of the way from a to b (numbers and leg pairs)."""
    out = dict(a)
    for name, v in b.items():
        base = a.get(name, 0)
        if isinstance(v, tuple):
            out[name] = tuple(x + (y - x) * f for x, y in zip(base, v))
        else:
            out[name] = base + (v - base) * f
    return out


def windup_clip(guard, windup, strike, hold=0.78):
    """Reach the wind-up fast, creep deeper while it is held, start the swing."""
    w = full(guard, windup)
    deeper = towards(w, {"lean": w["lean"] + 3, "dy": w["dy"] - 0.02}, 1.0)
    mid = towards(w, full(guard, strike), 0.45)
    return [key(0, full(guard)), key(0.22, w, "out"), key(hold, deeper), key(1, mid, "in")]


def strike_clip(guard, windup, strike):
    w, s = full(guard, windup), full(guard, strike)
    return [key(0, towards(w, s, 0.45)), key(0.22, s, "out"), key(0.5, s), key(1, full(guard))]


def skill_windup(base):
    """A skill winds up further and lower than a basic blow: the difference shows."""
    out = dict(base)
    out["lean"] = base.get("lean", 0) + 8
    out["dy"] = base.get("dy", 0) - 0.1
    out["fu"] = base.get("fu", 0) + 12
    out["lf"], out["lb"] = (34, -6), (-30, -36)
    return out


BREAKER_WINDUP = dict(lean=-26, head=6, fu=-72, fl=-50, bu=104, bl=92, dy=-0.1, dz=-0.04,
                      lf=(46, 0), lb=(-34, -44))
BREAKER_STRIKE = dict(lean=-12, fu=124, fl=132, bu=70, bl=84, dz=0.36, lf=(54, 12), lb=(-40, -52))
CHARGE_HOLD = dict(lean=14, head=8, fu=182, fl=196, bu=176, bl=188, dy=-0.16, lf=(36, -8),
                   lb=(-30, -40))
CHARGE_STRIKE = dict(lean=-30, head=-10, fu=72, fl=60, bu=66, bl=56, dy=-0.08, dz=0.22,
                     lf=(50, 10), lb=(-36, -48))


def blade_for(weapon, pose, f=None):
    """Weapon directions that follow the forearms where a pose leaves them out."""
    out = dict(pose)
    out.setdefault("fb", out.get("fl", 0) + (60 if weapon in (1, 3) else 20))
    out.setdefault("bb", out.get("bl", 0) + 20)
    return out


def clips_for(kind):
    clips = []

    def add(name, keys):
        clips.append({"name": name, "keys": keys})

    skeleton = kind == "skeleton"
    for w, guard in GUARD.items():
        g = full(guard)
        breathe = towards(g, {"dy": g["dy"] - 0.018, "lean": g["lean"] - 2, "fu": g["fu"] + 3}, 1)
        if skeleton:  # the dead twitch instead of breathing
            add(f"Idle:{w}", [key(0, g), key(0.3, towards(g, {"head": g["head"] + 7}, 1), "step"),
                              key(0.5, breathe), key(0.8, towards(g, {"head": g["head"] - 4}, 1), "step"),
                              key(1, g)])
        else:
            add(f"Idle:{w}", [key(0, g), key(0.5, breathe), key(1, g)])
        for rd, (windup, strike) in enumerate(ATTACKS[w]):
            add(f"Attack:{w}:{rd}", windup_clip(guard, windup, strike))
            add(f"AttackStrike:{w}:{rd}", strike_clip(guard, windup, strike))
            big = skill_windup(windup)
            add(f"Skill:{w}:{rd}", windup_clip(guard, big, strike))
            add(f"SkillStrike:{w}:{rd}", strike_clip(guard, big, strike))
        bw, bs = blade_for(w, BREAKER_WINDUP), blade_for(w, BREAKER_STRIKE)
        add(f"SkillBreak:{w}", windup_clip(guard, bw, bs, hold=0.8))
        add(f"SkillBreakStrike:{w}", strike_clip(guard, bw, bs))
        ch, cs = blade_for(w, CHARGE_HOLD), blade_for(w, CHARGE_STRIKE)
        hold = full(guard, ch)
        shake = towards(hold, {"dy": hold["dy"] + 0.015, "dz": 0.012, "lean": hold["lean"] - 2}, 1)
        add(f"Charge:{w}", [key(0, hold), key(0.5, shake, "linear"), key(1, hold, "linear")])
        add(f"ChargeStrike:{w}", [key(0, hold), key(0.2, full(guard, cs), "out"),
                                  key(0.55, full(guard, cs)), key(1, g)])
        b = full(guard, BLOCK[w])
        add(f"Block:{w}", [key(0, towards(g, b, 0.5)), key(1, b, "out")])
        add(f"BlockHold:{w}", [key(0, b), key(0.5, towards(b, {"dy": b["dy"] - 0.01}, 1)), key(1, b)])
        jolt = towards(b, {"lean": b["lean"] + 12, "dz": -0.08, "fu": b["fu"] - 14,
                           "bu": b["bu"] - 14, "head": b["head"] + 8}, 1)
        add(f"BlockHit:{w}", [key(0, b), key(0.2, jolt, "out"), key(1, b)])
        parry = towards(b, {"lean": b["lean"] - 8, "fu": b["fu"] + 32, "fl": b["fl"] - 24,
                            "fb": b.get("fb", 180) - 36, "dz": 0.05}, 1)
        add(f"BlockPerfect:{w}", [key(0, b), key(0.18, parry, "out"), key(0.5, parry), key(1, b)])
        dodge = towards(g, {"lean": 24, "head": 12, "dz": -0.34, "dy": -0.06, "fu": g["fu"] - 24,
                            "bu": -30, "lf": (40, 10), "lb": (-10, -20)}, 1)
        add(f"Dodge:{w}", [key(0, g), key(0.3, dodge, "out"), key(0.6, dodge), key(1, g)])
        reel = full(guard, dict(lean=28, head=26, fu=-40, fl=-22, fb=200, bu=-62, bl=-42,
                                dz=-0.16, lf=(34, 8), lb=(-12, -18)))
        add(f"Break:{w}", [key(0, g), key(0.35, reel, "out"), key(1, reel)])
        slump = full(guard, dict(lean=-30, head=-32, fu=8, fl=-6, fb=18, bu=-6, bl=-12, bb=10,
                                 dy=-0.1, lf=(30, -12), lb=(-14, -30)))
        sway = towards(slump, {"lean": -24, "head": -26, "dz": 0.02}, 1)
        add(f"Stunned:{w}", [key(0, slump), key(0.5, sway), key(1, slump)])
        kneel = full(guard, dict(lean=-22, head=-20, fu=10, fl=0, fb=30, bu=0, bl=0, bb=20,
                                 dy=-0.3, lf=(86, -6), lb=(-10, -92)))
        fallen = full(guard, dict(tilt=84, lean=4, head=10, fu=150, fl=160, fb=200, bu=200,
                                  bl=230, bb=250, dy=0.1, dz=-0.2, lf=(10, 0), lb=(-6, -10)))
        add(f"Dead:{w}", [key(0, reel), key(0.35, kneel, "in"), key(0.7, fallen, "in"), key(1, fallen)])
        add(f"Born:{w}", [key(0, kneel), key(0.6, towards(kneel, g, 0.8), "out"), key(1, g)])
    return clips


BONES = ["Body", "Torso", "Head", "ArmF", "ArmF_Low", "RightHand", "ArmB", "ArmB_Low",
         "LeftHand", "LegF", "LegF_Low", "LegB", "LegB_Low"]


def library(kind):
    return {"type": "poses", "variantKeys": ["Weapon", "Rd"],
            "bones": [{"name": b} for b in BONES], "clips": clips_for(kind)}


# ---- the controller ------------------------------------------------------------

def controller():
    triggers = ["Attack", "Skill", "SkillBreak", "Charge", "Block", "Hit_Block", "BlockPerfect",
                "Dodge", "Break", "Dead", "Born"]
    bools = ["OnBlock", "Hit", "OnBreak", "OnDead", "OnCharge"]
    params = [{"name": t, "type": "trigger"} for t in triggers]
    params += [{"name": b, "type": "bool"} for b in bools]
    params += [{"name": "Rd", "type": "float"}, {"name": "AttackSpeed", "type": "float", "default": 1},
               {"name": "Role", "type": "float"}, {"name": "Weapon", "type": "float", "default": 1},
               {"name": "PrepareTime", "type": "float"}]
    states = [
        {"name": "Idle", "length": 1.6, "loop": True},
        {"name": "Attack", "length": 0.5, "lengthParameter": "PrepareTime"},
        {"name": "AttackStrike", "length": 0.34, "speedParameter": "AttackSpeed"},
        {"name": "Skill", "length": 0.7, "lengthParameter": "PrepareTime"},
        {"name": "SkillStrike", "length": 0.4, "speedParameter": "AttackSpeed"},
        {"name": "SkillBreak", "length": 0.8, "lengthParameter": "PrepareTime"},
        {"name": "SkillBreakStrike", "length": 0.45, "speedParameter": "AttackSpeed"},
        {"name": "Charge", "length": 0.24, "loop": True},
        {"name": "ChargeStrike", "length": 0.5},
        {"name": "Block", "length": 0.1},
        {"name": "BlockHold", "length": 1.2, "loop": True},
        {"name": "BlockHit", "length": 0.26},
        {"name": "BlockPerfect", "length": 0.3},
        {"name": "Dodge", "length": 0.4},
        {"name": "Break", "length": 0.35},
        {"name": "Stunned", "length": 1.4, "loop": True},
        {"name": "Dead", "length": 0.9},
        {"name": "Born", "length": 0.7},
    ]

    def t(frm, to, dur, exit_time=None, **conds):
        tr = {"from": frm, "to": to, "duration": dur}
        if exit_time is not None:
            tr["exitTime"] = exit_time
        cs = []
        for name, mode in conds.items():
            c = {"parameter": name}
            if mode is not None:
                c["mode"] = mode
            cs.append(c)
        if cs:
            tr["conditions"] = cs
        return tr

    trs = [
        t("Any", "Dead", 0.06, Dead=None), t("Any", "Dead", 0.06, OnDead="true"),
        t("Any", "Born", 0.05, Born=None),
        t("Any", "Break", 0.05, Break=None),
        t("Any", "BlockPerfect", 0.03, BlockPerfect=None),
        t("Any", "BlockHit", 0.03, Hit_Block=None),
        t("Any", "Block", 0.05, Block=None),
        t("Any", "Dodge", 0.05, Dodge=None),
        t("Any", "Attack", 0.06, Attack=None),
        t("Any", "Skill", 0.08, Skill=None),
        t("Any", "SkillBreak", 0.08, SkillBreak=None),
        t("Any", "Charge", 0.1, Charge=None),
        t("Any", "Charge", 0.1, OnCharge="true", OnBlock="false"),
    ]
    for s in ("Attack", "Skill", "SkillBreak"):
        trs.append(t(s, s + "Strike", 0.02, exit_time=1.0))
        trs.append(t(s + "Strike", "Idle", 0.15, exit_time=1.0))
    trs += [
        t("Charge", "ChargeStrike", 0.03, OnCharge="false"),
        t("ChargeStrike", "Idle", 0.15, exit_time=1.0),
        t("Block", "Idle", 0.12, OnBlock="false"),
        t("Block", "BlockHold", 0.0, exit_time=1.0),
        t("BlockHold", "Idle", 0.12, OnBlock="false"),
        t("BlockHit", "BlockHold", 0.06, exit_time=1.0, OnBlock="true"),
        t("BlockHit", "Idle", 0.12, exit_time=1.0),
        t("BlockPerfect", "BlockHold", 0.08, exit_time=1.0, OnBlock="true"),
        t("BlockPerfect", "Idle", 0.12, exit_time=1.0),
        t("Dodge", "Idle", 0.12, exit_time=1.0),
        t("Break", "Idle", 0.15, OnBreak="false"),
        t("Break", "Stunned", 0.1, exit_time=1.0),
        t("Stunned", "Idle", 0.18, OnBreak="false"),
        t("Born", "Idle", 0.1, exit_time=1.0),
    ]
    return {"parameters": params, "defaultState": "Idle", "states": states, "transitions": trs}


# ---- the battle camera rig --------------------------------------------------------
# Node_Cam (CamController, Animator "Anim/CameraRig", Rig "Anim/Poses/CameraRig")
#   Offset   the dialogue move: the view slides down and closer so the speaker's box has room
#     Shake  a short decaying jolt on heavy blows
#       (the Camera)

def camera_controller():
    return {
        "parameters": [{"name": "Shake", "type": "trigger"}, {"name": "Active", "type": "bool"}],
        "defaultState": "Still",
        "states": [{"name": "Still", "length": 1.0, "loop": True},
                   {"name": "Shake", "length": 0.32},
                   {"name": "Dialogue", "length": 1.0, "loop": True},
                   {"name": "DialogueShake", "length": 0.32}],
        "transitions": [
            {"from": "Any", "to": "DialogueShake", "duration": 0.0,
             "conditions": [{"parameter": "Shake"}, {"parameter": "Active", "mode": "true"}]},
            {"from": "Any", "to": "Shake", "duration": 0.0, "conditions": [{"parameter": "Shake"}]},
            {"from": "Still", "to": "Dialogue", "duration": 0.45,
             "conditions": [{"parameter": "Active", "mode": "true"}]},
            {"from": "Shake", "to": "Still", "exitTime": 1.0, "duration": 0.05},
            {"from": "Dialogue", "to": "Still", "duration": 0.45,
             "conditions": [{"parameter": "Active", "mode": "false"}]},
            {"from": "DialogueShake", "to": "Dialogue", "exitTime": 1.0, "duration": 0.05},
        ],
    }


def camera_library():
    aside = {"Offset": {"offset": [-0.9, 0.6]}}
    jolts = [(0.0, 0.0, 0.0), (0.08, 0.11, -0.07), (0.2, -0.08, 0.06), (0.36, 0.05, -0.04),
             (0.55, -0.03, 0.02), (1.0, 0.0, 0.0)]

    def shake(base):
        keys = []
        for t, y, z in jolts:
            pose = dict(base)
            pose["Shake"] = {"offset": [y, z]}
            keys.append({"t": t, "ease": "out", "pose": pose})
        return keys

    return {"type": "poses", "bones": [{"name": "Offset"}, {"name": "Shake"}],
            "clips": [{"name": "Still", "keys": [{"t": 0}]},
                      {"name": "Shake", "keys": shake({})},
                      {"name": "Dialogue", "keys": [{"t": 0, "pose": aside}]},
                      {"name": "DialogueShake", "keys": shake(aside)}]}
