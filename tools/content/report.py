"""Balance figures behind docs/content.md (`generate.py --report`).

The reference player of chapter c has trained HP, attack and defence to
level 3c (at most 40), wears tier-g pieces of rarity 1 (g = the chapter's
group) upgraded to level 3c, and fights with the sword (skill 101).
"""

import math

from data import common, economy

RARE_UPS = [0.0, 0.1, 0.2, 0.4, 0.8]
RARE_PRICE = [100, 115, 130, 145, 160]


def piece_value(cfg, level, rarity):
    half = (level - 1) // 2 if level > 1 else 0
    inner = cfg["UpBaseValue"] * level * (cfg["UpRate"] * half + 1) + cfg["Value"]
    return math.ceil((1 + RARE_UPS[rarity]) * inner)


def print_report(t):
    eq = {e["ID"]: e for e in t["EquipmentCfg"]}
    train = {r["ID"]: r for r in t["TraningCfg"]}
    mons = {m["ID"]: m for m in t["MonsterCfg"]}
    roles = {r["ID"]: r for r in t["RoleCfg"]}
    chapters = {c["ID"]: c for c in t["ChapterCfg"]}

    print("Gold per run (expected) and first clears")
    print("ch | normal | hard | sweep N | first N | first H | frags N | frags H")
    for c in range(1, common.CHAPTERS + 1):
        waves = [w for w in t["WaveCfg"] if w["Chapter"] == c]
        gn = sum(w["Gold"][0] + 1 for w in waves)
        gh = sum(w["Gold"][1] + 1 for w in waves)
        fn = sum(w["DropCount"][0] for w in waves)
        fh = sum(w["DropCount"][1] for w in waves)
        ch = chapters[c]
        print(f"{c:2} | {gn:6} | {gh:5} | {gn + ch['Gold']:7} | {ch['FirstCoins'][0]:7} | "
              f"{ch['FirstCoins'][1]:7} | {fn:7} | {fh:7}")

    print("\nTraining: gold to reach level L on one line (HP line / gate line)")
    for level in (10, 20, 30, 40):
        hp = sum(train[100 + lv]["Price"] for lv in range(1, level))
        gate = sum(train[2000 + lv]["Price"] for lv in range(1, level))
        print(f"L{level}: {hp} / {gate}")

    print("\nEquipment upgrade gold, level 0 to L, by rarity 0 / 4")
    for level in (10, 20, 30, 40):
        cost = [sum(80 * train[2001 + lv]["Price"] * RARE_PRICE[r] // 10000 for lv in range(level))
                for r in (0, 4)]
        print(f"L{level}: {cost[0]} / {cost[1]}")

    print("\nReference fight (normal difficulty, wave 12 regular foe and wave 25 boss)")
    print("ch | T/U | p.atk | p.hp | p.def | foe hp/atk/def | hits to kill | blows to die | boss hp | boss hits")
    for c in range(1, common.CHAPTERS + 1):
        g = (c - 1) // 3 + 1
        lv = min(40, 3 * c)
        atk = train[200 + lv]["Value"] + piece_value(eq[100 + g - 1], lv, 1)
        hp = train[100 + lv]["Value"] + piece_value(eq[300 + g - 1], lv, 1)
        de = train[300 + lv]["Value"] + piece_value(eq[200 + g - 1], lv, 1)
        hp = hp * 1200 // 1000  # normal-difficulty blessing 1009
        de = de * 1100 // 1000
        foe = mons[10000 + 100 * c + 12]
        role = roles[foe["RoleID"][0]]
        f_hp = foe["Hp"] * (1000 + role["Hp"]) // 1000
        f_atk = foe["Atk"] * (1000 + role["Atk"]) // 1000
        f_def = foe["Def"] * (1000 + role["Def"]) // 1000
        hit = max(1, atk - f_def)
        blow = max(1, f_atk - de)
        boss = mons[10000 + 100 * c + 25]
        brole = roles[boss["RoleID"][0]]
        b_hp = boss["Hp"] * (1000 + brole["Hp"]) // 1000
        b_def = boss["Def"] * (1000 + brole["Def"]) // 1000
        print(f"{c:2} | {lv:2}/{lv:2} | {atk:5} | {hp:4} | {de:5} | {f_hp}/{f_atk}/{f_def} | "
              f"{math.ceil(f_hp / hit):12} | {math.ceil(hp / blow):12} | {b_hp:7} | {math.ceil(b_hp / max(1, atk - b_def)):9}")

    print("\nEnemy poise (normal / hard) and perfect blocks to break it at player poise 1000")
    for c in (1, 6, 12):
        for w in (1, 12, 13, 25):
            m = mons[10000 + 100 * c + w]
            r = roles[m["RoleID"][0]]
            pn = int((1000 + m["Blk"]) * (1000 + r["Blk"]) / 1000)
            ph = int((1000 + int(1.5 * m["Blk"])) * (1000 + r["Blk"]) / 1000)
            print(f"ch{c} wave {w}: {pn} / {ph} -> {math.ceil(pn / 80)} / {math.ceil(ph / 80)} perfect blocks")
