"""Combat figures behind docs/content.md (`generate.py --report`, second half).

The reference player of chapter c has trained health, attack and defence to
level 3c (at most 40), wears the tier-g sword, helmet, armour and boots
(g = the chapter's region) of rarity 1 upgraded to level 3c, and carries the
Normal blessing (passive 1009). Blow damage follows the battle's rule:
attack x skill % minus the target's defence, at least 1.
"""

import math

from data import common
from data import roles as role_data

NAMES = {r["ID"]: r["_text"][1][0] for r in role_data.ROLES}

RARE_UPS = [0.0, 0.1, 0.2, 0.4, 0.8]
HIT_POISE = 40       # per mille of the attacker's poise a landed hit costs the target
PERFECT_POISE = 80   # per mille of the blocker's poise a perfect block costs the attacker
BASE_POISE = 1000
WEAPON_BASIC = {common.DOUBLE: 100, common.SINGLE: 101, common.SPEAR: 102,
                common.HEAVY: 103, common.FIST: 104}


def _piece(cfg, level, rarity):
    half = (level - 1) // 2 if level > 1 else 0
    inner = cfg["UpBaseValue"] * level * (cfg["UpRate"] * half + 1) + cfg["Value"]
    return math.ceil((1 + RARE_UPS[rarity]) * inner)


def reference_player(t, c):
    """(health, attack, defence, poise) of the chapter's reference Knight."""
    eq = {e["ID"]: e for e in t["EquipmentCfg"]}
    train = {r["ID"]: r for r in t["TraningCfg"]}
    g = (c - 1) // 3 + 1
    lv = min(common.MAX_TRAINING, 3 * c)
    atk = train[common.ATK * 100 + lv]["Value"] + _piece(eq[100 + g - 1], lv, 1)
    hp = train[common.HP * 100 + lv]["Value"] + _piece(eq[300 + g - 1], lv, 1)
    de = train[common.DEF * 100 + lv]["Value"] + _piece(eq[200 + g - 1], lv, 1)
    poise = BASE_POISE + train[common.POISE * 100 + lv]["Value"] + _piece(eq[400 + g - 1], lv, 1)
    return hp * 1200 // 1000, atk, de * 1100 // 1000, poise


def _foe(t, c, w):
    """(role row, health, attack, defence) of the first role of wave w's monster."""
    mons = {m["ID"]: m for m in t["MonsterCfg"]}
    roles = {r["ID"]: r for r in t["RoleCfg"]}
    m = mons[10000 + 100 * c + w]
    out = []
    for rid in m["RoleID"]:
        r = roles[rid]
        out.append((r, m["Hp"] * (1000 + r["Hp"]) // 1000, m["Atk"] * (1000 + r["Atk"]) // 1000,
                    m["Def"] * (1000 + r["Def"]) // 1000))
    return out


def blow(attack, percent, defence):
    return max(1, attack * percent // 100 - defence)


def boss_hits(t):
    """Hits of the reference player's sword to kill each chapter's boss."""
    skills = {s["ID"]: s for s in t["SkillCfg"]}
    out = []
    for c in range(1, common.CHAPTERS + 1):
        _, atk, _, _ = reference_player(t, c)
        hits = []
        for role, hp, _, de in _foe(t, c, common.WAVES_PER_CHAPTER):
            hits.append(math.ceil(hp / blow(atk, skills[101]["Damage"], de)))
        out.append(max(hits))
    return out


def enemy_blows(t):
    """Per chapter: [(role name, skill id, damage against the reference defence, nominal)]."""
    skills = {s["ID"]: s for s in t["SkillCfg"]}
    eq = {e["ID"]: e for e in t["EquipmentCfg"]}
    out = {}
    for c in range(1, common.CHAPTERS + 1):
        _, _, de, _ = reference_player(t, c)
        rows = []
        seen = set()
        for w in range(1, common.WAVES_PER_CHAPTER + 1):
            for role, _, atk, _ in _foe(t, c, w):
                for sid in [WEAPON_BASIC[eq[role["Weapon"]]["ViceType"]]] + role["AttackSkill"]:
                    if (role["ID"], sid) in seen:
                        continue
                    seen.add((role["ID"], sid))
                    pct = skills[sid]["Damage"]
                    rows.append((role["ID"], sid, blow(atk, pct, de), atk * pct // 100))
        out[c] = rows
    return out


def weak_blows(t, least=0.3):
    """Problems: enemy blows that lose more than 1 - least of their damage to the defence."""
    bad = []
    for c, rows in enemy_blows(t).items():
        for rid, sid, dmg, nominal in rows:
            if dmg < least * nominal:
                bad.append(f"chapter {c}: role {rid} skill {sid} deals {dmg} of {nominal} "
                           f"against the reference defence")
    return bad


def print_combat(t):
    roles = {r["ID"]: r for r in t["RoleCfg"]}
    print("\nReference player and fights (Normal)")
    print("ch | p.hp | p.atk | p.def | wave-12 foe hp/atk/def | hits to kill | blows to die | "
          "boss hp | boss hits")
    bh = boss_hits(t)
    for c in range(1, common.CHAPTERS + 1):
        hp, atk, de, _ = reference_player(t, c)
        _, f_hp, f_atk, f_def = _foe(t, c, 12)[0]
        _, b_hp, _, _ = _foe(t, c, common.WAVES_PER_CHAPTER)[0]
        print(f"{c:2} | {hp:4} | {atk:5} | {de:5} | {f_hp}/{f_atk}/{f_def} | "
              f"{math.ceil(f_hp / blow(atk, 100, f_def)):12} | {math.ceil(hp / blow(f_atk, 100, de)):12} | "
              f"{b_hp:7} | {bh[c - 1]:9}")
    rising = all(b > a for a, b in zip(bh, bh[1:]))
    print("boss hits to kill: " + ", ".join(map(str, bh)) + (" (rising)" if rising else " (NOT rising)"))

    print("\nEnemy blows against the reference player's defence at their chapter: damage per hit "
          "/ before defence, by role and skill (the role's first monster row of the chapter)")
    for c, rows in enemy_blows(t).items():
        by_role = {}
        for r, s, d, n in rows:
            by_role.setdefault(r, []).append(f"{s} {d}/{n}")
        weakest = min(d / max(1, n) for _, _, d, n in rows)
        print(f"ch{c:2} (least {min(r[2] for r in rows)}, weakest keeps {weakest:.0%}): " +
              "; ".join(f"{NAMES[r]} {' '.join(v)}" for r, v in by_role.items()))

    print("\nFighters at the chapter-6 reference (sword; wave-12 foe)")
    print("fighter | hp | atk | def | poise | hit dmg | poise/hit | poise/perfect | blows to die")
    hp0, atk0, de0, poise0 = reference_player(t, 6)
    _, f_hp, f_atk, f_def = _foe(t, 6, 12)[0]
    sig = {10: 1.0, 11: 1.0, 12: 1.3, 13: 1.0}    # the Juggernaut's poise-damage signature
    taken = {10: 1.0, 11: 1.0, 12: 1.0, 13: 0.9}  # the Monk's stillness
    for rid in (10, 11, 12, 13):
        r = roles[rid]
        hp = hp0 * (1000 + r["Hp"]) // 1000
        atk = atk0 * (1000 + r["Atk"]) // 1000
        de = de0 * (1000 + r["Def"]) // 1000
        poise = poise0 * (1000 + r["Blk"]) // 1000
        hit = blow(atk, 100, f_def)
        per_hit = int(poise * HIT_POISE / 1000 * sig[rid])
        per_perfect = poise * PERFECT_POISE // 1000
        die = math.ceil(hp / max(1, int(blow(f_atk, 100, de) * taken[rid])))
        print(f"{NAMES[rid]:10} | {hp} | {atk} | {de} | {poise} | {hit} | {per_hit} | "
              f"{per_perfect} | {die}")
