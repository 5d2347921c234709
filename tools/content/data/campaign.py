"""Chapters, waves, monsters, map blocks and chapter events.

Twelve chapters in four groups of three. Every chapter has 25 waves with
the same rhythm: minions at 1, 4, 9, 14 and 21 (breathers), elites at 8,
13, 18 and 23, the boss at 25, regular foes in between. Enemy numbers grow
by the chapter multiplier and by 1.2 % per wave inside a chapter.
"""

from .common import BOSS, BRID, ELITE, NORMAL, WAVES_PER_CHAPTER
from . import equipment, story

GROUPS = {
    1: ("Dungeon", (("地牢", "维诺尔城堡下的地牢。逃出牢笼，重见天日。"),
                    ("The Dungeon", "The dungeons beneath Vornel Keep. Break out and see the sky again."),
                    ("地下牢", "ヴォーネル城の地下牢。牢を破り、再び空を見よ。"))),
    2: ("Forest", (("森林", "被战火焚烧的灰烬森林，强盗横行。"),
                   ("The Forest", "The Ashen Woods, burnt by war and overrun by bandits."),
                   ("森", "戦火に焼かれ、盗賊がはびこる灰の森。"))),
    3: ("Marsh", (("古墓沼泽", "埋葬着古代王国的沼泽，亡者在雾中行走。"),
                  ("The Barrow Marsh", "A marsh over an old kingdom's graves, where the dead walk in the fog."),
                  ("墳墓の沼", "古王国の墓が眠る沼。霧の中を亡者が歩く。"))),
    4: ("Citadel", (("黑色城塞", "巫妖王的居城。一切的源头。"),
                    ("The Black Citadel", "The Lich Lord's seat, where it all began."),
                    ("黒き城塞", "リッチロードの居城。すべての始まりの地。"))),
}

# (name, description) in cn, en, jp; the roster: minion, regular, elite and
# boss roles (a list means one is drawn at random for each appearance).
CHAPTERS = [
    ((("牢房区", "你在潮湿的牢房中醒来。守卫已死，囚犯们在抢夺钥匙。"),
      ("Cell Block", "You wake in a damp cell. The guards are dead and the prisoners fight over the keys."),
      ("牢獄区画", "湿った牢で目を覚ます。看守は死に、囚人たちが鍵を奪い合っている。")),
     [1001], [1001, 1002, 1005], [1003], 1004),
    ((("地下墓穴", "牢房之下是古老的墓穴，死者开始苏醒。"),
      ("The Catacombs", "Below the cells lie old catacombs, and the dead are stirring."),
      ("地下墓所", "牢の下には古い墓所があり、死者が目覚め始めている。")),
     [1011, 1001], [1011, 1012, 1002], [1013], 1014),
    ((("典狱大厅", "典狱骑士守着通往地面的唯一大门。"),
      ("Warden's Hall", "The Warden Knight guards the only gate to the surface."),
      ("典獄の大広間", "地上へ続く唯一の門を典獄の騎士が守る。")),
     [1001, 1011], [1002, 1003, 1005, 1013], [1004], 1010),
    ((("灰烬森林", "森林仍在冒烟，女猎手不欢迎外来者。"),
      ("Ashen Woods", "The woods still smoulder, and the huntress does not welcome strangers."),
      ("灰の森", "森はまだくすぶり、女狩人はよそ者を歓迎しない。")),
     [1001], [1001, 1003, 1005], [1004], 1006),
    ((("强盗营地", "强盗们抢来的粮食堆满了营地。夺回它们。"),
      ("Bandit Camp", "The camp is piled with stolen grain. Take it back."),
      ("盗賊の野営地", "野営地には奪われた穀物が山積みだ。取り返せ。")),
     [1001, 1005], [1001, 1002, 1003, 1004], [1006, 1007], 1008),
    ((("空心神龛", "森林深处的神龛，铁衣僧拒绝任何人通过。"),
      ("Hollow Shrine", "A shrine deep in the woods, where the Iron Monk lets no one pass."),
      ("虚ろの祠", "森の奥の祠。鉄衣の僧が誰一人通さない。")),
     [1005], [1005, 1002, 1003], [1007, 1004], 1009),
    ((("沉没墓窖", "沼水淹没了墓窖，怨灵在黑水中游荡。"),
      ("Drowned Crypts", "Marsh water floods the crypts; wraiths drift through the black water."),
      ("沈んだ地下墓", "沼の水が墓を沈め、怨霊が黒い水をさまよう。")),
     [1011, 1015], [1011, 1012, 1013, 1015], [1014], 1019),
    ((("白骨原野", "古战场上，千具白骨正在拼成一个巨人。"),
      ("Bone Fields", "On the old battlefield a thousand skeletons are knitting into a giant."),
      ("白骨の野", "古戦場で、千の白骨が一体の巨人に組み上がっていく。")),
     [1011, 1012], [1012, 1013, 1014, 1015], [1019], 1017),
    ((("墓园骑士堡", "墓园骑士守着沼泽尽头的堡垒。"),
      ("Grave Knight's Keep", "The Grave Knight holds the keep at the marsh's end."),
      ("墓所騎士の砦", "沼の果ての砦を墓所の騎士が守る。")),
     [1011, 1015], [1011, 1013, 1014, 1015], [1014, 1019], 1016),
    ((("城塞之门", "黑色城塞的大门前，巫妖王的精锐严阵以待。"),
      ("Citadel Gate", "Before the gate of the Black Citadel, the Lich Lord's best stand ready."),
      ("城塞の門", "黒き城塞の門前で、リッチロードの精鋭が待ち構える。")),
     [1001, 1011], [1002, 1003, 1012, 1013], [1006, 1016], 1007),
    ((("千刃大厅", "大厅里陈列着千把兵刃，每一把都曾饮过血。"),
      ("Hall of a Thousand Blades", "A hall of a thousand blades, every one of them once drank blood."),
      ("千刃の間", "千の刃が並ぶ広間。どの刃もかつて血を吸った。")),
     [1012, 1001], [1004, 1005, 1014, 1015], [1007, 1019, 1009], [1016, 1006]),
    ((("巫妖王座", "王座上的巫妖王等待着你。结束这一切。"),
      ("Throne of the Lich", "The Lich Lord waits upon his throne. End this."),
      ("リッチの玉座", "玉座でリッチロードが待つ。すべてを終わらせよ。")),
     [1011, 1012], [1012, 1013, 1014, 1015, 1004], [1017, 1016, 1009], 1018),
]

MULT = [1.0, 1.3, 1.65, 2.05, 2.5, 3.0, 3.6, 4.25, 5.0, 5.8, 6.7, 7.7]

# Wave rhythm of every chapter (index 0 is wave 1).
RHYTHM = [BRID, NORMAL, NORMAL, BRID, NORMAL, NORMAL, NORMAL, ELITE, BRID, NORMAL,
          NORMAL, NORMAL, ELITE, BRID, NORMAL, NORMAL, NORMAL, ELITE, NORMAL, NORMAL,
          BRID, NORMAL, ELITE, NORMAL, BOSS]
assert len(RHYTHM) == WAVES_PER_CHAPTER

# Per wave type: health, attack and defence factors, poise (monster Blk),
# critical rate bonus, wait range, series cap, gold factor, experience,
# fragment draws [normal, hard].
TYPE = {
    BRID: dict(hp=0.6, atk=0.8, de=0.6, blk=0, cri=0, wait=(1800, 3000), cap=1,
               gold=0.6, exp=8, drops=[0, 1]),
    NORMAL: dict(hp=1.0, atk=1.0, de=1.0, blk=200, cri=0, wait=(1500, 2700), cap=2,
                 gold=1.0, exp=14, drops=[1, 1]),
    ELITE: dict(hp=2.0, atk=1.1, de=1.3, blk=700, cri=20, wait=(1200, 2300), cap=3,
                gold=2.5, exp=35, drops=[2, 3]),
    BOSS: dict(hp=5.0, atk=1.25, de=1.5, blk=1100, cri=40, wait=(1000, 2000), cap=4,
               gold=8.0, exp=0, drops=[5, 8]),
}
BASE_HP, BASE_ATK, BASE_DEF, BASE_DEFM, BASE_CRI = 260, 38, 4, 3, 30

# Health factor of each chapter's boss (in place of the class factor): bosses differ in
# their role's health, so each is set for the chapter's reference player (generate.py
# --report) to need more sword hits than the boss before: 30, 32, 33, ... 48.
BOSS_HEALTH = [4.05, 4.32, 3.84, 6.73, 5.14, 17.5, 8.7, 5.69, 6.72, 11.3, 8.52, 7.7]
# Attack factor of each chapter's boss (in place of the class factor); the Iron Monk can only
# be hurt while broken, so his fight is long and his blows are softer.
BOSS_ATTACK = [1.15, 1.2, 0.989, 0.989, 1.044, 0.52, 1.495, 1.218, 1, 1.12, 1.1, 1.75]
# Attack of each chapter's elites: from the marsh on they are former bosses, so they are held
# below the boss that closes the chapter.
ELITE_ATTACK = [1.1, 1.1, 1.1, 1.1, 1.1, 1.1, 0.85, 1, 1, 1, 0.75, 0.8]
# Tuning of each chapter's other foes against the simulator's players (docs/balance.md):
# health (a run lasts 4-10 minutes) and attack (win rates fall chapter by chapter).
HEALTH_TUNE = [1.45, 1.75, 1.3, 1.25, 1.25, 1.25, 1.3, 1.25, 1.2, 1.15, 1.1, 1.1]
ATTACK_TUNE = [0.81, 0.9, 0.78, 0.76, 0.66, 0.66, 1.05, 0.9, 0.9, 0.76, 0.57, 0.75]
HARD_GOLD = 1.6
# Share of the full first-Hard-clear reward (gold and next-tier fragments) each chapter pays:
# the reward makes the next chapters' Hard runs easier, so it is held where Hard win rates
# would otherwise rise from one chapter to the next.
HARD_FIRST = [1, 0.5, 0.5, 1, 1, 0.5, 0.5, 0.5, 1, 1, 1, 1]

# Quick foes are a little harder to hit.
DODGE_BY_ROLE = {1001: 40, 1005: 30, 1007: 50, 1012: 40, 1015: 30, 1019: 50}


def group_of(chapter):
    return (chapter - 1) // 3 + 1


def chapter_name_id(c):
    return 150000 + 10 * c


def _pick(pool, i):
    return pool[i % len(pool)]


def monster_and_wave_rows():
    monsters, waves = [], []
    for c, (_, brid, normal, elite, boss) in enumerate(CHAPTERS, 1):
        m = MULT[c - 1]
        g = group_of(c)
        pool = equipment.by_tier(g)
        boss_pool = equipment.by_tier(min(g + 1, 4))
        counters = {BRID: 0, NORMAL: 0, ELITE: 0, BOSS: 0}
        for w, kind in enumerate(RHYTHM, 1):
            t = TYPE[kind]
            ramp = 1 + 0.012 * (w - 1)
            n = counters[kind]
            counters[kind] += 1
            if kind == BRID:
                roles = list(brid)  # minions vary at random
            elif kind == NORMAL:
                roles = [_pick(normal, n)]
            elif kind == ELITE:
                roles = [_pick(elite, n)]
            else:
                roles = list(boss) if isinstance(boss, list) else [boss]
            passives = []
            if kind == ELITE and c >= 7:
                passives.append(4006)
            if kind == BOSS and c >= 10:
                passives.append(4007)
            if 1009 in roles and kind == ELITE and c >= 11:
                passives.append(4011)
            wait_cut = 50 * (g - 1)
            mid = 10000 + 100 * c + w
            monsters.append({
                "ID": mid, "Type": kind, "RoleID": roles,
                "Hp": round(BASE_HP * m * ramp * (BOSS_HEALTH[c - 1] if kind == BOSS
                                                  else t["hp"] * HEALTH_TUNE[c - 1])),
                "Atk": round(BASE_ATK * m * ramp * (
                    BOSS_ATTACK[c - 1] if kind == BOSS else t["atk"] if kind == BRID
                    else ATTACK_TUNE[c - 1] * (ELITE_ATTACK[c - 1] if kind == ELITE else t["atk"]))),
                "Def": round(BASE_DEF * m * t["de"]),
                "Defm": round(BASE_DEFM * m),
                "Blk": round(t["blk"] * (1 + 0.06 * (c - 1))),
                "Cri": BASE_CRI + 5 * c + t["cri"],
                "Dodge": max(DODGE_BY_ROLE.get(r, 0) for r in roles),
                "WaitTime": [t["wait"][0] - wait_cut, t["wait"][1] - wait_cut],
                "MaxAtkCount": t["cap"], "PassiveSkills": passives,
            })
            gold = round((10 + 5 * c) * t["gold"])
            waves.append({
                "ID": 100 * c + w, "Chapter": c, "Monster": mid, "Type": kind,
                "Gold": [gold, round(gold * HARD_GOLD)], "Exp": t["exp"],
                "DropList": boss_pool if kind == BOSS else pool,
                "DropCount": list(t["drops"]),
                "EventPool": story.event_pool(g) if kind == ELITE else [],
                **story.wave_dialogues(c, w),
            })
    return monsters, waves


def chapter_rows():
    rows = []
    for c in range(1, len(CHAPTERS) + 1):
        g = group_of(c)
        blocks = [10 * g + k for k in (1, 2, 3, 4)]
        # Each chapter of a group leaves one of the group's four blocks out.
        use = [b for i, b in enumerate(blocks) if i != (c - 1) % 3]
        tier = equipment.by_tier(g)
        nxt = equipment.by_tier(min(g + 1, 4))
        first = [tier[(c - 1) % 5], tier[5 + (c - 1) % 5]]
        hard = [nxt[(c - 1) % 5], nxt[5 + (c - 1) % 5]]
        rows.append({
            "ID": c, "Name": chapter_name_id(c), "Desc": chapter_name_id(c) + 1,
            "Group": g, "Gold": 100 * c, "Icon": f"Chapter/chapter_{c:02d}",
            "Map": 2 + g, "MapBlocks": use, "FirstCoins": [300 * c, round(600 * c * HARD_FIRST[c - 1])],
            "FirstEquipType": first, "FirstEquipCount": [6, 6],
            "FirstDifEquip": hard, "FirstDifCount": [max(1, round(8 * HARD_FIRST[c - 1]))] * 2,
            # A region's sweep takes as many tickets as its number, so a ticket
            # stays near 30 % of the sweep's gold from the first region to the last.
            "SweepTickets": g,
        })
    return rows


MAP_BLOCKS = {
    1: ["Map/Dungeon/Cells", "Map/Dungeon/Corridor", "Map/Dungeon/Crypt", "Map/Dungeon/Gatehouse"],
    2: ["Map/Forest/Ashen_Path", "Map/Forest/Burnt_Grove", "Map/Forest/Camp", "Map/Forest/Shrine"],
    3: ["Map/Marsh/Causeway", "Map/Marsh/Sunken_Tombs", "Map/Marsh/Bone_Field", "Map/Marsh/Keep_Walls"],
    4: ["Map/Citadel/Gate", "Map/Citadel/Bridge", "Map/Citadel/Blade_Hall", "Map/Citadel/Throne"],
}
BLOCK_LENGTH = 24.0  # equal lengths: blocks behind and ahead of the start join cleanly


def map_block_rows():
    rows = []
    for g, paths in MAP_BLOCKS.items():
        for k, path in enumerate(paths, 1):
            rows.append({"ID": 10 * g + k, "Model": path, "Length": BLOCK_LENGTH})
    return rows
