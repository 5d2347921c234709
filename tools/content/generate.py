#!/usr/bin/env python3
"""Writes every content table under assets/Config/ from the readable
sources in tools/content/data/.

    tools/content/generate.py           write the tables
    tools/content/generate.py --check   exit 1 (naming the files) when the
                                        committed tables differ from what
                                        would be written
    tools/content/generate.py --report  print the balance figures used in
                                        docs/content.md

Before writing, the content is checked: unique ids, every reference
resolves, 25 waves a chapter in id order, every text in five languages,
talent pools that can always offer three skills, fair attack timings.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source tree clean

from schema import TABLES, format_cell  # noqa: E402
from textbook import TextBook, traditional_forms  # noqa: E402
from data import (buffs, campaign, common, economy, equipment,  # noqa: E402
                  passives, roles, skills, story, ui_texts)

REPO = os.path.dirname(os.path.dirname(HERE))
CONFIG_DIR = os.path.join(REPO, "assets", "Config")


def _named(book, row, name_id, origin):
    """Registers the (name, description) texts of `row` (its '_text' holds
    one pair per language: cn, en, jp) under name_id and name_id + 1, and
    returns the row with its Name and Desc set."""
    (ncn, dcn), (nen, den), (njp, djp) = row["_text"]
    book.add(name_id, ncn, nen, njp, f"{origin} {row['ID']}")
    book.add(name_id + 1, dcn, den, djp, f"{origin} {row['ID']} desc")
    out = {"ID": row["ID"], "Name": name_id, "Desc": name_id + 1}
    out.update((k, v) for k, v in row.items() if k not in ("ID", "Name", "Desc"))
    return out


def _strip(rows):
    """Drops the generator-only keys (those starting with '_')."""
    return [{k: v for k, v in r.items() if not k.startswith("_")} for r in rows]


def build(book):
    """All tables as {name: [row dict]}; registers every text in `book`."""
    t = {}
    ui_texts.register(book)

    # Chapter groups and chapters.
    for g, (_, (cn, en, jp)) in campaign.GROUPS.items():
        book.add(149000 + 10 * g, cn[0], en[0], jp[0], f"chapter group {g}")
        book.add(149000 + 10 * g + 1, cn[1], en[1], jp[1], f"chapter group {g} desc")
    chapters = campaign.chapter_rows()
    for row, (texts, *_rest) in zip(chapters, campaign.CHAPTERS):
        cn, en, jp = texts
        book.add(row["Name"], cn[0], en[0], jp[0], f"chapter {row['ID']}")
        book.add(row["Desc"], cn[1], en[1], jp[1], f"chapter {row['ID']} desc")
    t["ChapterCfg"] = chapters
    monsters, waves = campaign.monster_and_wave_rows()
    t["MonsterCfg"], t["WaveCfg"] = monsters, waves
    t["MapBlockCfg"] = campaign.map_block_rows()
    lines, groups = story.dialogue_rows(book)
    t["DialogueCfg"], t["DialogueGroupCfg"] = lines, groups
    t["ChapterEventCfg"], t["ChapterChoiceCfg"] = story.event_rows(book)

    # Combat.
    t["SkillCfg"] = skills.skill_rows()
    t["BuffCfg"] = list(buffs.BUFFS)
    t["PassiveSkillCfg"] = [_named(book, p, passives.name_id(p["ID"]), "passive")
                            for p in passives.all_passives()]
    t["ChapterLevelCfg"] = passives.level_rows()
    t["RoleCfg"] = [_named(book, r, roles.name_id(r["ID"]), "role") for r in roles.ROLES]
    t["ModelCfg"] = roles.model_rows()

    # Progression.
    t["EquipmentCfg"] = [_named(book, e, equipment.name_id(e["ID"]), "equipment")
                         for e in equipment.equipment_rows()]
    plus = []
    for pid, prop, add_type, slots, lo, hi, cn, en, jp in equipment.PLUS:
        desc = equipment.plus_desc_id(pid)
        book.add(desc, cn, en, jp, f"bonus property {pid}")
        plus.append({"ID": pid, "Desc": desc, "Types": slots, "Property": prop,
                     "AddType": add_type, "Min": lo, "Max": hi})
    t["EquipPlusPropertyCfg"] = plus
    tgroups, trows = economy.training_rows()
    for group, line in zip(tgroups, economy.TRAINING):
        _named(book, {"ID": group["ID"], "_text": line[-1]}, group["Name"], "training")
    t["TraningGroupCfg"], t["TraningCfg"] = tgroups, trows
    for key, rows in (("ShopCfg", economy.SHOP),
                      ("CharacterCfg", economy.character_rows()),
                      ("GemsCfg", economy.gem_rows()),
                      ("ItemCfg", economy.ITEMS),
                      ("MissionCfg", economy.mission_rows())):
        t[key] = [_named(book, r, r["Name"], key) for r in rows]
    return {k: _strip(v) for k, v in t.items()}


def build_book():
    book = TextBook()
    build(book)
    return book


# ---------------------------------------------------------------- checks

class Problems:
    def __init__(self):
        self.items = []

    def __call__(self, ok, message):
        if not ok:
            self.items.append(message)


def _index(tables):
    return {name: {r["ID"]: r for r in rows} for name, rows in tables.items()}


def _check_fights(tables, bad):
    """Fights the reference player can read: every enemy blow keeps a quarter of its damage
    against the player's defence, and each chapter's boss takes more hits than the last."""
    import combat_report
    try:
        weak = combat_report.weak_blows(tables, 0.25)
        hits = combat_report.boss_hits(tables)
    except (KeyError, IndexError) as e:
        bad(False, f"the reference fights cannot be measured: no row {e}")
        return
    for problem in weak:
        bad(False, problem)
    bad(all(b > a for a, b in zip(hits, hits[1:])), f"boss hits to kill do not rise: {hits}")


def check(tables, book):
    bad = Problems()
    for name, rows in tables.items():
        ids = [r["ID"] for r in rows]
        dup = sorted({i for i in ids if ids.count(i) > 1})
        bad(not dup, f"{name}: duplicate ids {dup}")
        fields = [f for f, _ in TABLES[name]]
        for r in rows:
            bad(sorted(r) == sorted(fields), f"{name} {r['ID']}: fields {sorted(set(r) ^ set(fields))}")
    idx = _index(tables)

    def ref(table, rid, where, allow_zero=False):
        if allow_zero and rid == 0:
            return
        bad(rid in idx[table], f"{where}: {table} {rid} does not exist")

    def text(tid, where):
        bad(book.has(tid), f"{where}: text {tid} does not exist")

    # Texts named by the code itself.
    fixed = [1, 2, 10001, 10002, 10003, 100000, 100001, 100002, 100003, 131085, 180063]
    fixed += [180090, 180091]
    fixed += list(range(100010, 100016)) + list(range(120000, 120006))
    fixed += list(range(121000, 121005)) + list(range(130000, 130007))
    fixed += list(range(131000, 131088)) + list(range(150122, 150129))
    fixed += [i for i in range(180001, 180024)] + list(range(180025, 180063))
    fixed += [111001 + t for t in range(4)] + [170000 + 10 * r for r in range(5)]
    fixed += [149000 + 10 * g + d for g in campaign.GROUPS for d in (0, 1)]
    fixed += [150000 + 10 * c + d for c in range(1, common.CHAPTERS + 1) for d in (0, 1)]
    props = [0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 20, 21, 22, 31, 32, 33] + list(range(40, 48))
    fixed += [160000 + 10 * p + d for p in props for d in (0, 1)]
    for tid in fixed:
        text(tid, "fixed text")
    # Content texts stay inside the id blocks the code names for them.
    blocks = {"RoleCfg": (200100, 210191), "ShopCfg": (191010, 194031),
              "EquipmentCfg": (300011, 410011), "PassiveSkillCfg": (510050, 560471),
              "MissionCfg": (700001, 700104), "GemsCfg": (800001, 850000)}
    for name, (lo, hi) in blocks.items():
        for r in tables[name]:
            bad(lo <= r["Name"] and r["Desc"] <= hi, f"{name} {r['ID']}: texts outside {lo}-{hi}")
    for line in tables["DialogueCfg"]:
        bad(900000 <= line["Desc"] <= 906407, f"DialogueCfg {line['ID']}: text outside 900000-906407")

    # Chapters and waves.
    chapters = tables["ChapterCfg"]
    bad([c["ID"] for c in chapters] == list(range(1, common.CHAPTERS + 1)), "ChapterCfg: ids must be 1..12")
    for c in chapters:
        w = f"ChapterCfg {c['ID']}"
        text(c["Name"], w)
        text(c["Desc"], w)
        bad(len(set(c["MapBlocks"])) >= 2, f"{w}: needs two distinct map blocks")
        for b in c["MapBlocks"]:
            ref("MapBlockCfg", b, w)
        bad(len(c["FirstCoins"]) == 2, f"{w}: FirstCoins needs [normal, hard]")
        bad(len(c["FirstEquipType"]) == len(c["FirstEquipCount"]), f"{w}: first-clear lists differ")
        bad(len(c["FirstDifEquip"]) == len(c["FirstDifCount"]), f"{w}: hard first-clear lists differ")
        for e in c["FirstEquipType"] + c["FirstDifEquip"]:
            ref("EquipmentCfg", e, w)
        bad(c["SweepTickets"] >= 1, f"{w}: a sweep takes at least one ticket")
    by_chapter = {}
    for wave in tables["WaveCfg"]:
        by_chapter.setdefault(wave["Chapter"], []).append(wave["ID"])
    for c in range(1, common.CHAPTERS + 1):
        want = [100 * c + i for i in range(1, common.WAVES_PER_CHAPTER + 1)]
        bad(by_chapter.get(c) == want, f"WaveCfg: chapter {c} waves {by_chapter.get(c)} != {want[0]}..{want[-1]}")
    for wave in tables["WaveCfg"]:
        w = f"WaveCfg {wave['ID']}"
        ref("MonsterCfg", wave["Monster"], w)
        bad(wave["Type"] in (0, 1, 2, 3), f"{w}: bad wave type")
        bad(len(wave["Gold"]) == 2 and len(wave["DropCount"]) == 2, f"{w}: Gold/DropCount need two values")
        bad(bool(wave["DropList"]) or max(wave["DropCount"]) == 0, f"{w}: drops with an empty list")
        for e in wave["DropList"]:
            ref("EquipmentCfg", e, w)
        for e in wave["EventPool"]:
            ref("ChapterEventCfg", e, w)
        for key in ("StartD", "DeadD", "EndD"):
            ref("DialogueGroupCfg", wave[key], w, allow_zero=True)
        for g in wave["OtherD"]:
            ref("DialogueGroupCfg", g, w)
            bad(idx["DialogueGroupCfg"][g]["TriggerType"] in (1, 2, 3) if g in idx["DialogueGroupCfg"] else True,
                f"{w}: in-wave dialogue {g} has no trigger")
    # Away from the boss, a death is told by the narrator: whoever killed the
    # player there never speaks a boss's line under its own name.
    groups, lines = idx["DialogueGroupCfg"], idx["DialogueCfg"]
    for wave in tables["WaveCfg"]:
        if wave["Type"] == common.BOSS:
            continue
        gid, seen = wave["DeadD"], set()
        while gid in groups and gid not in seen:
            seen.add(gid)
            voiced = [i for i in groups[gid]["List"]
                      if i in lines and lines[i]["Camp"] == common.SPEAKER_ENEMY]
            bad(not voiced, f"WaveCfg {wave['ID']}: death lines {voiced} of group {gid} "
                            "speak as the foe on a wave without the boss")
            change = groups[gid]["Change"]
            gid = change[1] if len(change) == 2 else 0
    for c in range(1, common.CHAPTERS + 1):
        kinds = [w["Type"] for w in tables["WaveCfg"] if w["Chapter"] == c]
        bad(bool(kinds) and kinds[-1] == common.BOSS and kinds.count(common.ELITE) >= 3,
            f"chapter {c}: needs elites and a final boss")

    # Monsters.
    for m in tables["MonsterCfg"]:
        w = f"MonsterCfg {m['ID']}"
        bad(m["Type"] in (0, 1, 2, 3), f"{w}: class must index AtkCount (0-3)")
        bad(bool(m["RoleID"]), f"{w}: no roles")
        for r in m["RoleID"]:
            ref("RoleCfg", r, w)
            bad(r >= 1000, f"{w}: role {r} is a player role")
        lo, hi = m["WaitTime"]
        bad(0 < lo <= hi, f"{w}: bad wait range")
        bad(m["MaxAtkCount"] >= 1, f"{w}: series cap below 1")
        for p in m["PassiveSkills"]:
            ref("PassiveSkillCfg", p, w)
        for r in m["RoleID"]:
            role = idx["RoleCfg"].get(r)
            if role:
                poise = (1000 + 1.5 * m["Blk"]) * (1000 + role["Blk"]) / 1000
                bad(poise >= 100, f"{w}: role {r} has only {poise:.0f} poise on hard")

    # Roles and models.
    for r in tables["RoleCfg"]:
        w = f"RoleCfg {r['ID']}"
        text(r["Name"], w)
        text(r["Desc"], w)
        ref("EquipmentCfg", r["Weapon"], w)
        weapon = idx["EquipmentCfg"].get(r["Weapon"])
        bad(weapon is None or weapon["Type"] == common.WEAPON, f"{w}: Weapon is not a weapon")
        bad(r["RoleType"] in (0, 1), f"{w}: bad RoleType")
        ref("SkillCfg", r["BlockSkill"], w)
        blk = idx["SkillCfg"].get(r["BlockSkill"])
        bad(blk is None or blk["skillType"] & common.BLOCK, f"{w}: BlockSkill has no Block bit")
        for s in r["AttackSkill"]:
            ref("SkillCfg", s, w)
        for p in r["PassiveSkill"]:
            ref("PassiveSkillCfg", p, w)
        bad(len(r["Model"]) == 4, f"{w}: needs one model per wave type")
        for mid in r["Model"]:
            ref("ModelCfg", mid, w)
        bad(r["BlockStaggerTime"] < 500, f"{w}: block stagger must stay under the 500 ms input queue")
    kinds_used = {(idx["EquipmentCfg"][r["Weapon"]]["ViceType"], r["RoleType"])
                  for r in tables["RoleCfg"] if r["ID"] >= 1000}
    for body in (common.HUMAN, common.SKELETON):
        for vice in range(5):
            bad((vice, body) in kinds_used, f"RoleCfg: no enemy of body {body} with weapon type {vice}")

    # Skills: fair timings.
    for s in tables["SkillCfg"]:
        w = f"SkillCfg {s['ID']}"
        n = max(s["Rd"], 1)
        bad(s["Handler"] in ("SkillHandler", "AttackHandler", "BlockHandler"), f"{w}: unknown handler")
        bad(len(s["CastSE"]) >= n and len(s["HitSE"]) >= n, f"{w}: CastSE/HitSE need {n} entries")
        bad(len(s["AtkCount"]) == 4, f"{w}: AtkCount needs one value per monster class")
        kind = s["skillType"]
        if kind & common.BLOCK:
            bad(s["Handler"] == "BlockHandler", f"{w}: block without BlockHandler")
            continue
        if kind & common.CHARGE:
            bad(s["PrepareTime"] == 0, f"{w}: a charged enemy skill must release without wind-up")
            bad(s["RecoverTime"] + s["AIDelay"] >= 1500, f"{w}: a charge must be held long enough to break")
        else:
            bad(s["PrepareTime"] >= 350, f"{w}: wind-up under 350 ms cannot be read")
        if kind & common.BREAK_BLOCK:
            bad(s["AtkCount"] == [1, 1, 1, 1], f"{w}: guard breakers come one at a time")
            bad(kind & common.CHARGE or s["PrepareTime"] >= 700, f"{w}: a guard breaker needs a long wind-up")
    for sid in range(100, 105):
        ref("SkillCfg", sid, "weapon basic")

    # Buffs.
    classes = {b["Class"] for b in tables["BuffCfg"]}
    for kind in buffs.ALL_KINDS:
        bad(kind in classes, f"BuffCfg: no configuration of {kind}")
    for b in tables["BuffCfg"]:
        bad(b["Class"] in buffs.ALL_KINDS, f"BuffCfg {b['ID']}: unknown class {b['Class']}")
        bad(b["Group"] != "", f"BuffCfg {b['ID']}: empty group")
        bad(b["StartVfxPoint"] in range(5) and b["VfxPoint"] in range(5), f"BuffCfg {b['ID']}: bad bind point")
    stun = idx["BuffCfg"].get(10002)
    bad(stun is not None and stun["Group"] == "DizBuff" and stun["Class"] == "DizBuff", "BuffCfg 10002 must be the DizBuff stun")

    # Passive skills and talent pools.
    for p in tables["PassiveSkillCfg"]:
        w = f"PassiveSkillCfg {p['ID']}"
        text(p["Name"], w)
        text(p["Desc"], w)
        ref("PassiveSkillCfg", p["ADplus"], w, allow_zero=True)
        if p["Type"] == common.ADD_BUFF:
            bad(len(p["ValuesT"]) == 1, f"{w}: AddBuff takes one buff id")
            for b in p["ValuesT"]:
                ref("BuffCfg", b, w)
                kind = idx["BuffCfg"].get(b, {}).get("Class")
                need = buffs.VALUES_READ.get(kind, 0)
                bad(len(p["Values"]) >= need, f"{w}: {kind} reads {need} values, has {len(p['Values'])}")
        else:
            bad(len(p["Values"]) == len(p["ValuesT"]) > 0, f"{w}: values and targets differ")
    ref("PassiveSkillCfg", 1009, "normal-difficulty bonus")
    _check_fights(tables, bad)
    levels = tables["ChapterLevelCfg"]
    bad([lv["ID"] for lv in levels] == list(range(common.RUN_MAX_LEVEL + 1)), "ChapterLevelCfg: rows 0..10")
    bad(levels[-1]["Exp"] >= 100000, "ChapterLevelCfg 10: the cap must be unreachable")
    pools = {lv["ID"]: lv["TalentPool"] for lv in levels}
    plus_ids = {p["ADplus"] for p in tables["PassiveSkillCfg"] if p["ADplus"]}
    for level in range(1, common.RUN_MAX_LEVEL + 1):
        pool = pools[level]
        for p in pool:
            ref("PassiveSkillCfg", p, f"talent pool {level}")
        bad(len(pool) == len(set(pool)), f"talent pool {level}: repeats a skill")
        # Worst case: every earlier level took a skill of this pool, and its
        # ad upgrade too when that upgrade is also in this pool.
        taken = 0
        for earlier in range(1, level):
            if set(pools[earlier]) & set(pool):
                taken += 1
                ups = {idx["PassiveSkillCfg"][s]["ADplus"] for s in pools[earlier]}
                if ups & set(pool):
                    taken += 1
        bad(len(pool) - taken >= 3, f"talent pool {level}: only {len(pool) - taken} skills left in the worst case")
        bad(not (set(pool) & plus_ids), f"talent pool {level}: offers an ad upgrade directly")

    # Dialogue.
    for g in tables["DialogueGroupCfg"]:
        w = f"DialogueGroupCfg {g['ID']}"
        bad(bool(g["List"]), f"{w}: empty")
        for lid in g["List"]:
            ref("DialogueCfg", lid, w)
        bad(len(g["Change"]) in (0, 2), f"{w}: Change is empty or [n, group]")
        if len(g["Change"]) == 2:
            ref("DialogueGroupCfg", g["Change"][1], w)
    for line in tables["DialogueCfg"]:
        w = f"DialogueCfg {line['ID']}"
        text(line["Desc"], w)
        for func, vals in ((line["Func"], line["Value"]), (line["FuncF"], line["ValueF"])):
            bad(func in (0, 1, 2, 3, 4, 10, 11), f"{w}: function {func} does nothing")
            if func == common.F_ADD_BUFF:
                bad(len(vals) == 1, f"{w}: AddBuff takes one buff id")
                for b in vals:
                    ref("BuffCfg", b, w)
    for e in tables["ChapterEventCfg"]:
        for cid in e["Choices"]:
            ref("ChapterChoiceCfg", cid, f"ChapterEventCfg {e['ID']}")

    # Equipment.
    eq = tables["EquipmentCfg"]
    ref("EquipmentCfg", 100, "default weapon")
    bad(idx["EquipmentCfg"].get(100, {}).get("Type") == common.WEAPON, "EquipmentCfg 100 must be a weapon")
    for slot in range(6):
        bad(any(e["Type"] == slot and e["Show"] for e in eq), f"EquipmentCfg: no shown piece for slot {slot}")
    for vice in range(5):
        bad(any(e["Type"] == 0 and e["ViceType"] == vice and e["Show"] for e in eq),
            f"EquipmentCfg: no shown weapon of type {vice}")
    for e in eq:
        w = f"EquipmentCfg {e['ID']}"
        text(e["Name"], w)
        text(e["Desc"], w)
        bad(0 <= e["Rare"] <= 4, f"{w}: bad rarity")
        bad(bool(e["Model"]), f"{w}: Model needs an entry ('0' for none)")
        bad(not e["Show"] or e["BuildCount"] > 0, f"{w}: buildable with no fragments")
    plus = tables["EquipPlusPropertyCfg"]
    bad(len({p["Property"] for p in plus}) == len(plus), "EquipPlusPropertyCfg: a property appears twice")
    for slot in range(6):
        n = sum(slot in p["Types"] for p in plus)
        bad(n >= 4, f"EquipPlusPropertyCfg: slot {slot} has {n} bonus candidates, a rarity-4 piece draws 4")
    for p in plus:
        text(p["Desc"], f"EquipPlusPropertyCfg {p['ID']}")
        bad(p["Min"] <= p["Max"], f"EquipPlusPropertyCfg {p['ID']}: Min > Max")

    # Training.
    groups = {g["ID"] for g in tables["TraningGroupCfg"]}
    for gate in (20, 21, 22):
        bad(gate in groups, f"TraningGroupCfg: gate line {gate} missing")
    for g in groups:
        for level in range(1, common.MAX_TRAINING + 1):
            ref("TraningCfg", 100 * g + level, f"training line {g}")
        text(110000 + 10 * g, f"training line {g}")
        text(110000 + 10 * g + 1, f"training line {g}")
    for r in tables["TraningCfg"]:
        bad(r["Price"] > 0, f"TraningCfg {r['ID']}: free level")

    # Shop, characters, gems, items, missions.
    shop = idx["ShopCfg"]
    s201 = shop.get(201)
    bad(s201 is not None and s201["ItemType"] == 1 and s201["CurrencyType"] == 0, "ShopCfg 201: free stamina entry")
    for page in (1, 3, 4):
        bad(any(s["Page"] == page for s in tables["ShopCfg"]), f"ShopCfg: page {page} is empty")
    for s in tables["ShopCfg"]:
        w = f"ShopCfg {s['ID']}"
        text(s["Name"], w)
        text(s["Desc"], w)
        bad(s["CurrencyType"] in (0, 2, 3) and s["ItemType"] in range(6), f"{w}: bad currency or goods")
        if s["ItemType"] == 2:
            ref("CharacterCfg", s["Value"], w)
        if s["ItemType"] == 3:
            ref("EquipmentCfg", s["Value"], w)
            bad(s["Value2"] > 0, f"{w}: no fragments")
        if s["ItemType"] == 5:
            ref("GemsCfg", s["Value"], w)
            bad(s["Value2"] > 0, f"{w}: no gems")
    ref("CharacterCfg", 1, "default character")
    for c in tables["CharacterCfg"]:
        w = f"CharacterCfg {c['ID']}"
        ref("RoleCfg", c["RoleID"], w)
        bad(c["RoleID"] < 1000, f"{w}: plays an enemy role")
        if c["ID"] != 1:
            entry = shop.get(c["UnlockValue"])
            bad(entry is not None and entry["ItemType"] == 2 and entry["Value"] == c["ID"],
                f"{w}: no shop entry sells it")
    for gid in (101, 102, 103):
        ref("GemsCfg", gid, "gem")
    ref("ItemCfg", 1000, "sweep ticket")
    for m in tables["MissionCfg"]:
        w = f"MissionCfg {m['ID']}"
        bad(bool(m["ItemType2"]) or m["Value2"] == 0, f"{w}: fragments from an empty list")
        for e in m["ItemType2"]:
            ref("EquipmentCfg", e, w)
        bad(len(m["Value1"]) == 2, f"{w}: gold needs [base, spread]")
        bad(0 <= m["UnlockChapter"] < common.CHAPTERS, f"{w}: UnlockChapter outside 0..11")
    for name in ("GemsCfg", "ItemCfg", "MissionCfg", "CharacterCfg", "ChapterEventCfg"):
        for r in tables[name]:
            for key in ("Name", "Desc"):
                if key in r:
                    text(r[key], f"{name} {r['ID']}")
    for ch in tables["ChapterChoiceCfg"]:
        text(ch["Desc"], f"ChapterChoiceCfg {ch['ID']}")
        text(ch["ResultDesc"], f"ChapterChoiceCfg {ch['ID']}")
    check_economy(tables, bad)
    return bad.items


def check_economy(tables, bad):
    """Playing pays more than waiting or sweeping, and a sweep's tickets cost
    about 30 % of its gold (the figures of --report)."""
    import report
    missions = tables["MissionCfg"]
    bad(any(m["UnlockChapter"] == 0 for m in missions), "MissionCfg: a new player needs one open mission")
    for m in missions:
        # One collection pays less than an hour of play at the chapter that opens the mission.
        if len(m["Value1"]) < 2:
            continue
        # Runs of the opening chapter take at most as long as the longest measured run.
        opener = max(1, m["UnlockChapter"])
        longest = max(report.run_minutes(c) for c in report.ECONOMY_CHAPTERS)
        hour = round(report.run_gold(tables, opener, 0) * 60 / longest)
        most = m["Value1"][0] + max(0, m["Value1"][1] - 1)
        bad(most < hour, f"MissionCfg {m['ID']}: one run pays up to {most} gold, more than an hour "
                         f"of play ({hour}) once chapter {m['UnlockChapter']} is cleared")
    for r in report.economy_figures(tables):
        w = f"economy at chapter {r['chapter']}"
        bad(r["play_hour"] > 2 * r["mission_hour"],
            f"{w}: missions pay {r['mission_hour']} an hour against {r['play_hour']} for play")
        bad(r["sweep_stamina"] < r["play_stamina"], f"{w}: a sweep pays more per stamina than play")
        bad(0.2 <= r["ticket_share"] <= 0.4,
            f"{w}: sweep tickets cost {100 * r['ticket_share']:.0f} % of the sweep's gold")


def asset_names(tables):
    """Asset paths and sprite names named by the tables, by kind, for the
    art and audio work lists."""
    out = {"effects": set(), "sounds": set(), "sprites": set(), "models": set(),
           "materials": set(), "prefabs": set()}
    for s in tables["SkillCfg"]:
        out["effects"].update(v for v in s["CastVFX"] + [s["HitVFX"]] if v)
        out["sounds"].update(v for v in s["CastSE"] + s["HitSE"] if v)
    for b in tables["BuffCfg"]:
        out["effects"].update(v for v in [b["StartVFX"], b["VFX"]] + b["VFXs"] if v)
        out["sounds"].update(b["Audios"])
        if b["MsgObj"]:
            out["prefabs"].add(b["MsgObj"])
    for m in tables["ModelCfg"]:
        out["models"].add(m["Model"])
        if m["Material"]:
            out["materials"].add(m["Material"])
    for e in tables["EquipmentCfg"]:
        out["models"].update(v for v in e["Model"] if v != "0")
    for m in tables["MapBlockCfg"]:
        out["models"].add(m["Model"])
    for name, keys in (("ChapterCfg", ["Icon"]), ("ChapterChoiceCfg", ["Icon"]),
                       ("ChapterEventCfg", ["Icon"]), ("EquipmentCfg", ["Icon"]),
                       ("GemsCfg", ["Icon"]), ("ItemCfg", ["Icon"]),
                       ("MissionCfg", ["Icon1", "Icon2"]), ("PassiveSkillCfg", ["Icon"]),
                       ("RoleCfg", ["Icon"]), ("ShopCfg", ["Icon"]),
                       ("TraningGroupCfg", ["Icon"])):
        for r in tables[name]:
            out["sprites"].update(r[k] for k in keys if r[k])
    return out


# ---------------------------------------------------------------- output

def render(tables, text_rows):
    out = {}
    all_tables = dict(tables)
    all_tables["TextCfg"] = text_rows
    for name, columns in TABLES.items():
        rows = all_tables[name]
        lines = []
        for r in rows:
            cells = [format_cell(name, f, kind, r[f]) for f, kind in columns]
            lines.append("|".join(cells))
        out[name + ".txt"] = "\n".join(lines) + "\n"
    return out


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--report", action="store_true", help="print balance figures")
    parser.add_argument("--assets", action="store_true",
                        help="list every asset path and sprite name the tables name")
    parser.add_argument("--out", default=CONFIG_DIR, help="table folder")
    args = parser.parse_args(argv)

    book = TextBook()
    try:
        tables = build(book)
        text_rows = book.rows(traditional_forms(book))
        files = render(tables, text_rows)
    except ValueError as e:
        print(f"content error: {e}", file=sys.stderr)
        return 2
    problems = check(tables, book)
    if problems:
        for p in problems:
            print(f"content error: {p}", file=sys.stderr)
        return 2
    if args.assets:
        for kind, names in sorted(asset_names(tables).items()):
            print(f"[{kind}]")
            for n in sorted(names):
                print(n)
        return 0
    if args.report:
        import report
        report.print_report(tables)
        import combat_report
        combat_report.print_combat(tables)
        return 0
    if args.check:
        differing = []
        for fname, text in files.items():
            path = os.path.join(args.out, fname)
            try:
                with open(path, encoding="utf-8", newline="") as f:
                    current = f.read()
            except FileNotFoundError:
                current = None
            if current != text:
                differing.append(fname)
        stale = sorted(f for f in os.listdir(args.out) if f.endswith(".txt") and f not in files) \
            if os.path.isdir(args.out) else []
        for fname in differing:
            print(f"differs from the generator's output: assets/Config/{fname}", file=sys.stderr)
        for fname in stale:
            print(f"not written by the generator: assets/Config/{fname}", file=sys.stderr)
        if differing or stale:
            print("run tools/content/generate.py to rewrite the tables", file=sys.stderr)
            return 1
        print(f"{len(files)} content tables match their sources")
        return 0
    os.makedirs(args.out, exist_ok=True)
    for fname, text in files.items():
        with open(os.path.join(args.out, fname), "w", encoding="utf-8", newline="") as f:
            f.write(text)
    print(f"wrote {len(files)} tables to {os.path.relpath(args.out, REPO)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
