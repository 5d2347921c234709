"""Equipment: five weapon families, five armour and jewellery slots, four
tiers each, plus the enemies' own arms; the random bonus properties.

Text ids: name 300000 + 10 * id, description one above.
Tiers drop by chapter group (tier 1 in the dungeon, tier 4 in the citadel).
"""

from .common import (ACCURACY, ATK, ATK_SPEED, BODY_ARMOR, BOOTS, CRIT_DMG,
                     CRIT_RATE, CRIT_RES, DEF, DODGE, DOUBLE, FIST, HEAVY,
                     HELMET, HP, MDEF, NECKLACE, PHYS_PLUS, PHYS_RES, POISE,
                     RING, SINGLE, SPEAR, WEAPON)


def name_id(eid):
    return 300000 + 10 * eid


# Per tier: (config rarity, level-0 value factor, growth factor, fragments
# to build, base price).
TIERS = [(0, 1.0, 1.0, 8, 20), (1, 2.2, 1.5, 18, 60), (2, 4.0, 2.1, 30, 150), (3, 6.5, 2.8, 45, 320)]
UP_RATE = 0.05  # growth acceleration: level 40 is worth 1.95x a linear curve

# Slot families: slot, property, level-0 value at tier 1, growth per level at
# tier 1, icon stem, model stem.
SLOTS = {
    WEAPON: (ATK, 18, 2.0),
    # Defence comes off every blow a foe lands, so it grows slowly: the quickest enemy
    # jab must still hurt at the end of the campaign.
    HELMET: (DEF, 2, 0.08),
    BODY_ARMOR: (HP, 50, 5.0),
    BOOTS: (POISE, 15, 1.6),
    RING: (CRIT_RATE, 15, 0.8),
    NECKLACE: (CRIT_DMG, 30, 1.6),
}

# (first id, slot, weapon type, icon stem, model paths or None, names per tier)
FAMILIES = [
    (100, WEAPON, SINGLE, "single", ["Models/Weapons/Sword_{t}"], [
        (("锈蚀长剑", "一把满是缺口的旧剑，聊胜于无。"), ("Worn Longsword", "A notched old blade. Better than bare hands."), ("錆びた長剣", "刃こぼれだらけの古剣。ないよりはまし。")),
        (("骑士佩剑", "平衡良好的制式长剑。"), ("Knight's Arming Sword", "A well-balanced issue sword."), ("騎士の佩剣", "均衡の取れた制式の長剣。")),
        (("典狱钢剑", "以地牢精钢锻造的长剑。"), ("Wardensteel Blade", "Forged from the dungeon's finest steel."), ("典獄鋼の剣", "地下牢の精鋼で鍛えた長剣。")),
        (("破晓", "传说中斩开黑夜的名剑。"), ("Dawnbreaker", "The blade said to have cut the night open."), ("夜明けの剣", "夜を斬り裂いたと伝わる名剣。")),
    ]),
    (110, WEAPON, DOUBLE, "double", ["Models/Weapons/Dagger_{t}", "Models/Weapons/Dagger_{t}"], [
        (("粗制双匕", "一对简陋的匕首，出手很快。"), ("Crude Twin Daggers", "A rough pair of daggers, quick in the hand."), ("粗末な双短剣", "粗末な短剣の対。素早く振れる。")),
        (("影牙双刃", "刺客偏爱的弯刃。"), ("Shadowfang Pair", "Curved blades favoured by assassins."), ("影牙の双刃", "刺客好みの曲刃。")),
        (("燕返双刀", "刀身轻薄，连斩如燕。"), ("Swallow Blades", "Thin blades that turn like swallows."), ("燕返しの双刀", "薄い刀身、燕のように翻る連撃。")),
        (("双月", "月光下锻成的一对名刀。"), ("Twin Moons", "A famed pair forged under moonlight."), ("双月", "月光の下で鍛えられた名刀の対。")),
    ]),
    (120, WEAPON, SPEAR, "spear", ["Models/Weapons/Spear_{t}"], [
        (("木柄长枪", "结实的木柄配铁枪头。"), ("Ash Spear", "A sturdy ash shaft with an iron head."), ("木柄の槍", "丈夫な木柄に鉄の穂先。")),
        (("猎手长矛", "森林猎手使用的长矛。"), ("Hunter's Lance", "The lance of the forest hunters."), ("狩人の長槍", "森の狩人が使う長槍。")),
        (("穿心枪", "专破铠甲的三棱枪头。"), ("Heartpiercer", "A three-edged head made to pierce armour."), ("心貫きの槍", "鎧を穿つ三稜の穂先。")),
        (("龙骨长枪", "以古龙脊骨为柄。"), ("Dragonspine Pike", "Its shaft is the spine of an old dragon."), ("竜骨の長槍", "古竜の背骨を柄とした槍。")),
    ]),
    (130, WEAPON, HEAVY, "heavy", ["Models/Weapons/Maul_{t}"], [
        (("铁头木槌", "沉重而朴实的木槌。"), ("Iron-Capped Mallet", "Heavy and honest."), ("鉄頭の木槌", "重く素朴な木槌。")),
        (("狱卒重锤", "狱卒用来教训囚犯的重锤。"), ("Jailer's Maul", "The maul jailers use to teach prisoners."), ("牢番の大槌", "牢番が囚人をしつける大槌。")),
        (("攻城巨斧", "能劈开城门的巨斧。"), ("Siege Axe", "An axe that splits city gates."), ("攻城の大斧", "城門をも割る大斧。")),
        (("山崩", "挥动时大地为之震颤。"), ("Mountainfall", "The ground trembles when it swings."), ("山崩し", "振るえば大地が震える。")),
    ]),
    (140, WEAPON, FIST, "fist", ["Models/Weapons/Knuckle_{t}", "Models/Weapons/Knuckle_{t}"], [
        (("皮革缠手", "缠紧的皮带，护住指节。"), ("Leather Wraps", "Tight straps that guard the knuckles."), ("革の拳帯", "拳を守る固く巻いた革帯。")),
        (("铁指虎", "角斗场里的常见兵器。"), ("Iron Knuckles", "A common sight in the fighting pits."), ("鉄の拳鍔", "闘技場でよく見る武器。")),
        (("金刚拳套", "铁衣僧传下的拳套。"), ("Vajra Gauntlets", "Gauntlets handed down by the iron monks."), ("金剛の手甲", "鉄衣の僧に伝わる手甲。")),
        (("雷神之拳", "出拳时隐有雷声。"), ("Fists of Thunder", "Thunder rumbles with every punch."), ("雷神の拳", "拳を振るうと雷鳴が轟く。")),
    ]),
    (200, HELMET, None, "helmet", None, [
        (("皮帽", "聊胜于无的护头。"), ("Leather Cap", "Better than nothing on your head."), ("革の帽子", "ないよりはましな頭の守り。")),
        (("铁盔", "结实的铁制头盔。"), ("Iron Helm", "A sturdy iron helm."), ("鉄兜", "頑丈な鉄の兜。")),
        (("骑士面甲", "护住整张脸的面甲。"), ("Knight's Visor", "A visor that guards the whole face."), ("騎士の面頬", "顔全体を守る面頬。")),
        (("王冠之盔", "古代国王的战盔。"), ("Crowned Greathelm", "The war helm of an ancient king."), ("王冠の大兜", "古の王の戦兜。")),
    ]),
    (300, BODY_ARMOR, None, "armor", None, [
        (("粗布衣", "囚犯的旧衣服，缝了几层。"), ("Padded Rags", "A prisoner's old clothes, quilted in layers."), ("綿入れのぼろ", "何重にも縫った囚人の古着。")),
        (("锁子甲", "细密的铁环甲。"), ("Chainmail", "Fine iron rings."), ("鎖帷子", "細かな鉄輪の鎧。")),
        (("板甲", "厚实的钢板铠甲。"), ("Plate Armour", "Thick steel plates."), ("板金鎧", "厚い鋼板の鎧。")),
        (("不朽战甲", "据说从未被刺穿过的铠甲。"), ("Undying Harness", "Armour said never to have been pierced."), ("不朽の鎧", "一度も貫かれたことがないという鎧。")),
    ]),
    (400, BOOTS, None, "boots", None, [
        (("旧皮靴", "鞋底还算结实。"), ("Worn Boots", "The soles still hold."), ("古い革靴", "靴底はまだ持つ。")),
        (("行军靴", "适合长途跋涉。"), ("Marching Boots", "Made for long roads."), ("行軍靴", "長い道のりに向く。")),
        (("铁胫靴", "让你站得更稳。"), ("Iron Greaves", "They keep you standing."), ("鉄の脛当て", "踏ん張りが利く。")),
        (("磐石之靴", "穿上它如同扎根大地。"), ("Boots of the Bedrock", "Wearing them is like taking root."), ("磐石の靴", "履けば大地に根を張るよう。")),
    ]),
    (500, RING, None, "ring", None, [
        (("铜戒", "一枚朴素的铜戒指。"), ("Copper Band", "A plain copper ring."), ("銅の指輪", "質素な銅の指輪。")),
        (("鹰眼戒指", "让你看清破绽。"), ("Hawk Ring", "It shows you the opening."), ("鷹の指輪", "隙を見抜かせる。")),
        (("血玉戒指", "镶着暗红的宝石。"), ("Bloodstone Ring", "Set with a dark red stone."), ("血玉の指輪", "暗い赤の石をはめた指輪。")),
        (("命运之环", "传说能扭转命运。"), ("Band of Fate", "Said to bend fate itself."), ("運命の環", "運命をねじ曲げると伝わる。")),
    ]),
    (600, NECKLACE, None, "necklace", None, [
        (("骨牙项链", "用兽牙串成的项链。"), ("Fang Necklace", "Beast fangs on a cord."), ("牙の首飾り", "獣の牙を連ねた首飾り。")),
        (("狼首吊坠", "猎手的护身符。"), ("Wolf Pendant", "A hunter's charm."), ("狼の首飾り", "狩人のお守り。")),
        (("战神徽记", "激发杀意的徽记。"), ("War God's Sigil", "A sigil that wakes the urge to kill."), ("戦神の紋章", "殺気を呼び起こす紋章。")),
        (("龙心护符", "内封一颗龙心。"), ("Dragonheart Amulet", "A dragon's heart sealed inside."), ("竜心の護符", "竜の心臓を封じた護符。")),
    ]),
]

# Arms of the enemies: never listed, never built, only carried.
FOE_ARMS = [
    (150, DOUBLE, "Models/Weapons/Foe_Daggers", 2, ("强盗短刀", "Bandit Knives", "盗賊の短刀")),
    (151, SINGLE, "Models/Weapons/Foe_Sword", 1, ("民兵剑盾", "Militia Sword", "民兵の剣")),
    (152, SPEAR, "Models/Weapons/Foe_Pike", 1, ("卫兵长枪", "Guard Pike", "衛兵の槍")),
    (153, HEAVY, "Models/Weapons/Foe_Maul", 1, ("蛮汉重锤", "Brute Maul", "巨漢の大槌")),
    (154, FIST, "Models/Weapons/Foe_Knuckles", 2, ("拳师指虎", "Brawler Knuckles", "拳士の拳鍔")),
    (155, DOUBLE, "Models/Weapons/Foe_DancerBlades", 2, ("剑舞双刃", "Dancer's Blades", "剣舞の双刃")),
    (156, SPEAR, "Models/Weapons/Foe_HuntingSpear", 1, ("狩猎长枪", "Hunting Spear", "狩猟の槍")),
    (160, DOUBLE, "Models/Weapons/Bone_Blades", 2, ("骨刃", "Bone Blades", "骨の刃")),
    (161, SINGLE, "Models/Weapons/Bone_Sword", 1, ("锈骨剑", "Rusted Bone Sword", "錆びた骨剣")),
    (162, SPEAR, "Models/Weapons/Bone_Lance", 1, ("骨枪", "Bone Lance", "骨の槍")),
    (163, HEAVY, "Models/Weapons/Grave_Maul", 1, ("坟土巨锤", "Grave Maul", "墓土の大槌")),
    (164, FIST, "Models/Weapons/Bone_Knuckles", 2, ("骨拳套", "Bone Knuckles", "骨の拳鍔")),
]


def equipment_rows():
    rows = []
    order = 0
    for first, slot, vice, stem, models, names in FAMILIES:
        prop, value, growth = SLOTS[slot]
        for tier, (rare, vf, gf, build, price) in enumerate(TIERS):
            order += 1
            eid = first + tier
            paths = [m.format(t=tier + 1) for m in models] if models else ["0"]
            rows.append({
                "ID": eid, "Type": slot, "ViceType": vice if vice is not None else 0,
                "Show": True, "Rare": rare, "Property": prop,
                "Value": int(round(value * vf)), "UpBaseValue": round(growth * gf, 2),
                "UpRate": UP_RATE, "Model": paths, "Scale": 1000,
                "Icon": f"Equipment/{stem}_{tier + 1}", "BuildCount": build,
                "Order": order, "Price": price, "_text": names[tier], "_tier": tier + 1,
            })
    for eid, vice, model, hands, (cn, en, jp) in FOE_ARMS:
        rows.append({
            "ID": eid, "Type": WEAPON, "ViceType": vice, "Show": False, "Rare": 0,
            "Property": ATK, "Value": 0, "UpBaseValue": 0.0, "UpRate": 0.0,
            "Model": [model] * hands, "Scale": 1000, "Icon": "Equipment/foe_arms",
            "BuildCount": 0, "Order": 900 + eid, "Price": 0,
            "_text": ((cn, cn + "：敌人的兵器。"), (en, en + ": an enemy's weapon."),
                      (jp, jp + "：敵の武器。")),
            "_tier": 0,
        })
    return rows


def by_tier(tier, slots=None):
    """Ids of the buildable equipment of one tier (optionally some slots)."""
    out = []
    for first, slot, _, _, _, _ in FAMILIES:
        if slots is None or slot in slots:
            out.append(first + tier - 1)
    return out


# Bonus properties. Flat rows are per-mille properties (shown /10 as a
# percentage); the big stats are percentage bonuses. Every property appears
# once, and every slot has at least four candidates for a rarity-4 piece.
# (id, property, add type, slots, min, max, cn, en, jp); the texts are formats.
PLUS = [
    (1, ATK, 1, [WEAPON, RING, NECKLACE], 20, 80, "攻击力 +{0}%", "Attack +{0}%", "攻撃力 +{0}%"),
    (2, HP, 1, [HELMET, BODY_ARMOR, BOOTS, NECKLACE], 20, 80, "生命 +{0}%", "Health +{0}%", "HP +{0}%"),
    (3, DEF, 1, [HELMET, BODY_ARMOR, BOOTS], 20, 60, "防御力 +{0}%", "Defence +{0}%", "防御力 +{0}%"),
    (4, POISE, 1, [BODY_ARMOR, BOOTS], 20, 60, "韧性 +{0}%", "Poise +{0}%", "体幹 +{0}%"),
    (5, CRIT_RATE, 0, [WEAPON, RING, NECKLACE], 10, 40, "暴击率 +{0}%", "Critical rate +{0}%", "会心率 +{0}%"),
    (6, CRIT_DMG, 0, [WEAPON, RING, NECKLACE], 30, 120, "暴击伤害 +{0}%", "Critical damage +{0}%", "会心ダメージ +{0}%"),
    (7, DODGE, 0, [BOOTS, RING], 5, 25, "闪避率 +{0}%", "Dodge rate +{0}%", "回避率 +{0}%"),
    (8, ACCURACY, 0, [WEAPON, RING], 10, 40, "命中率 +{0}%", "Accuracy +{0}%", "命中率 +{0}%"),
    (9, PHYS_PLUS, 0, [WEAPON, NECKLACE], 20, 60, "物理伤害 +{0}%", "Physical damage +{0}%", "物理ダメージ +{0}%"),
    (10, PHYS_RES, 0, [HELMET, BODY_ARMOR], 20, 60, "物理抗性 +{0}%", "Physical resistance +{0}%", "物理耐性 +{0}%"),
    (11, ATK_SPEED, 0, [WEAPON, BOOTS], 20, 60, "攻击速度 +{0}%", "Attack speed +{0}%", "攻撃速度 +{0}%"),
    (12, CRIT_RES, 0, [HELMET, BODY_ARMOR, NECKLACE], 10, 40, "暴击抵抗 +{0}%", "Critical resistance +{0}%", "会心耐性 +{0}%"),
    (13, MDEF, 1, [HELMET, BODY_ARMOR, NECKLACE], 20, 60, "魔法防御 +{0}%", "Magic defence +{0}%", "魔法防御 +{0}%"),
]


def plus_desc_id(pid):
    return 168000 + 10 * pid
