"""Training lines, shop, missions, gems, items and characters."""

import math

from .common import (ARMOR_LEVEL, ATK, CRIT_RATE, DEF, DODGE, HP, MAX_TRAINING,
                     ORNAME_LEVEL, PERFECT_DELAY, POISE, STUN_DELAY,
                     WEAPON_LEVEL)
from . import equipment


def _round5(x):
    return int(5 * math.ceil(x / 5.0))


# Training lines: (group = property, icon, unlock chapter, value at level l,
# price base, texts (name, description format with {0})).
TRAINING = [
    (HP, "hp", 0, lambda l: 480 + 22 * (l - 1), 60,
     (("体魄", "生命上限{0}"), ("Vitality", "Max health{0}"), ("生命力", "最大HP{0}"))),
    (ATK, "atk", 0, lambda l: 32 + 3 * (l - 1), 60,
     (("力量", "基础攻击力{0}"), ("Strength", "Base attack{0}"), ("筋力", "基礎攻撃力{0}"))),
    # Defence comes off every blow a foe lands, so it grows slowly (see the helmet).
    (DEF, "def", 1, lambda l: 2 + (l - 1) // 2, 60,
     (("坚韧", "基础防御力{0}"), ("Toughness", "Base defence{0}"), ("頑強", "基礎防御力{0}"))),
    (POISE, "poise", 2, lambda l: 10 * (l - 1), 70,
     (("定力", "额外韧性{0}"), ("Composure", "Extra poise{0}"), ("体幹", "追加体幹{0}"))),
    (CRIT_RATE, "crit", 3, lambda l: 20 + 3 * (l - 1), 80,
     (("要害", "暴击率{0}%"), ("Precision", "Critical rate{0}%"), ("急所", "会心率{0}%"))),
    (PERFECT_DELAY, "parry", 4, lambda l: l - 1, 90,
     (("预判", "完美格挡判定延长{0}毫秒"), ("Anticipation", "Perfect-block window longer by{0} ms"), ("先読み", "ジャスト防御受付{0}ミリ秒延長"))),
    (DODGE, "dodge", 5, lambda l: 2 * (l - 1), 80,
     (("步法", "闪避率{0}%"), ("Footwork", "Dodge rate{0}%"), ("足さばき", "回避率{0}%"))),
    (STUN_DELAY, "stun", 6, lambda l: 15 * (l - 1), 70,
     (("清醒", "眩晕时间缩短{0}毫秒"), ("Clear Head", "Stuns shortened by{0} ms"), ("気付け", "気絶時間{0}ミリ秒短縮"))),
    # Gates of the equipment upgrades; their price column also prices the
    # upgrades of the slots they gate.
    (WEAPON_LEVEL, "forge_weapon", 0, lambda l: l, 50,
     (("武器锻造", "武器可强化至{0}级"), ("Weaponsmithing", "Weapons can be upgraded to level{0}"), ("武器鍛冶", "武器を{0}レベルまで強化可能"))),
    (ARMOR_LEVEL, "forge_armor", 1, lambda l: l, 50,
     (("护甲锻造", "头盔、铠甲、靴子可强化至{0}级"), ("Armoursmithing", "Helms, armour and boots can be upgraded to level{0}"), ("防具鍛冶", "兜・鎧・靴を{0}レベルまで強化可能"))),
    (ORNAME_LEVEL, "forge_jewel", 2, lambda l: l, 50,
     (("饰品打磨", "戒指、项链可强化至{0}级"), ("Jewelcraft", "Rings and necklaces can be upgraded to level{0}"), ("装飾細工", "指輪・首飾りを{0}レベルまで強化可能"))),
]
PRICE_GROWTH = 1.10


def training_price(base, level):
    return _round5(base * PRICE_GROWTH ** (level - 1))


def training_rows():
    groups, rows = [], []
    for order, (gid, icon, unlock, value, base, _) in enumerate(TRAINING, 1):
        groups.append({"ID": gid, "Name": 110000 + 10 * gid, "Desc": 110000 + 10 * gid + 1,
                       "Icon": "Training/" + icon, "UnlockChapter": unlock, "Order": order})
        for level in range(1, MAX_TRAINING + 1):
            rows.append({"ID": gid * 100 + level, "Property": gid, "Value": value(level),
                         "Level": level, "Price": training_price(base, level), "Group": gid})
    return groups, rows


# Shop. Pages: 1 gold, 3 diamonds, 4 stamina; entry 201 is the ad reward and
# sits on page 2, which the shop screen does not list: it is free, and a
# listed free stamina entry would let a tap skip the advertisement.
# Currency: 0 free, 2 gold, 3 diamonds. Item types: 0 gold, 1 stamina,
# 2 character, 3 fragments (Value id, Value2 count), 4 diamonds, 5 gems
# (Value2 level-1 gems of GemsCfg Value).
def _shop(sid, icon, page, cur, price, item, value, limit=0, plus=0, value2=0,
          double=False, text=None):
    return {"ID": sid, "Name": 190000 + 10 * sid, "Desc": 190000 + 10 * sid + 1,
            "Icon": icon, "Page": page, "CurrencyType": cur, "Price": price, "PayId": 0,
            "ItemType": item, "Value": value, "Limit": limit, "PricePlus": plus,
            "Value2": value2, "FirstDouble": double, "_text": text}


SHOP = [
    _shop(101, "Shop/gold_free", 1, 0, 0, 0, 300, limit=1,
          text=(("每日军饷", "每天可免费领取300金币"), ("Daily Stipend", "300 gold, free once a day"), ("毎日の俸給", "毎日無料で300ゴールド"))),
    _shop(102, "Shop/gold_pouch", 1, 3, 10, 0, 1000, limit=5, plus=5, double=True,
          text=(("一袋金币", "1000金币，首次购买双倍"), ("Pouch of Gold", "1000 gold; double on the first purchase"), ("金貨袋", "1000ゴールド、初回2倍"))),
    _shop(103, "Shop/gold_chest", 1, 3, 45, 0, 5000, limit=3, plus=15, double=True,
          text=(("一箱金币", "5000金币，首次购买双倍"), ("Chest of Gold", "5000 gold; double on the first purchase"), ("金貨箱", "5000ゴールド、初回2倍"))),
    _shop(111, "Shop/frag_weapon", 1, 2, 400, 3, 101, limit=3, plus=100, value2=5,
          text=(("佩剑碎片", "5块骑士佩剑碎片"), ("Arming Sword Shards", "5 shards of the Knight's Arming Sword"), ("佩剣の欠片", "騎士の佩剣の欠片5個"))),
    _shop(112, "Shop/frag_armor", 1, 2, 400, 3, 301, limit=3, plus=100, value2=5,
          text=(("锁子甲碎片", "5块锁子甲碎片"), ("Chainmail Shards", "5 shards of Chainmail"), ("鎖帷子の欠片", "鎖帷子の欠片5個"))),
    _shop(113, "Shop/frag_ring", 1, 2, 400, 3, 501, limit=3, plus=100, value2=5,
          text=(("鹰眼戒指碎片", "5块鹰眼戒指碎片"), ("Hawk Ring Shards", "5 shards of the Hawk Ring"), ("鷹の指輪の欠片", "鷹の指輪の欠片5個"))),
    _shop(131, "Shop/gem_pouch", 1, 2, 2500, 5, 103, limit=1, value2=2,
          text=(("宝石袋", "2颗1级祖母绿，镶嵌后提升生命"), ("Gem Pouch", "Two level-1 emeralds; socketed, they add health"), ("宝石袋", "Lv1のエメラルド2個。はめ込むとHPが上がる"))),
    _shop(121, "Shop/char_duelist", 1, 2, 6000, 2, 2,
          text=(("招募决斗者", "解锁角色：决斗者"), ("Recruit the Duelist", "Unlocks the Duelist"), ("決闘者を雇う", "キャラクター解放：決闘者"))),
    _shop(122, "Shop/char_juggernaut", 1, 2, 12000, 2, 3,
          text=(("招募重甲勇士", "解锁角色：重甲勇士"), ("Recruit the Juggernaut", "Unlocks the Juggernaut"), ("重装闘士を雇う", "キャラクター解放：重装闘士"))),
    _shop(201, "Shop/stamina_ad", 2, 0, 0, 1, 10, limit=10,
          text=(("观看广告补给", "观看广告获得10点体力"), ("Field Rations", "Watch an ad for 10 stamina"), ("補給", "広告を見て体力10"))),
    _shop(301, "Shop/diamond_free", 3, 0, 0, 4, 5, limit=1,
          text=(("每日钻石", "每天可免费领取5颗钻石"), ("Daily Diamonds", "5 diamonds, free once a day"), ("毎日のダイヤ", "毎日無料でダイヤ5個"))),
    _shop(302, "Shop/diamond_trade", 3, 2, 3000, 4, 20, limit=3, plus=1500,
          text=(("兑换钻石", "用金币兑换20颗钻石"), ("Diamond Exchange", "Trade gold for 20 diamonds"), ("ダイヤ両替", "ゴールドでダイヤ20個と交換"))),
    _shop(311, "Shop/char_monk", 3, 3, 150, 2, 4,
          text=(("招募武僧", "解锁角色：武僧"), ("Recruit the Monk", "Unlocks the Monk"), ("武僧を雇う", "キャラクター解放：武僧"))),
    _shop(312, "Shop/frag_rare", 3, 3, 30, 3, 102, limit=2, plus=10, value2=6,
          text=(("典狱钢剑碎片", "6块典狱钢剑碎片"), ("Wardensteel Shards", "6 shards of the Wardensteel Blade"), ("典獄鋼の欠片", "典獄鋼の剣の欠片6個"))),
    # Gems: the shop and a chapter's first Hard clear are where gems come
    # from; synthesis only combines them.
    _shop(321, "Shop/gem_ruby", 3, 3, 20, 5, 101, limit=3, plus=10, value2=1,
          text=(("红宝石", "1颗1级红宝石，镶嵌后提升攻击"), ("Ruby", "One level-1 ruby; socketed, it adds attack"), ("ルビー", "Lv1のルビー1個。はめ込むと攻撃力が上がる"))),
    _shop(322, "Shop/gem_sapphire", 3, 3, 20, 5, 102, limit=3, plus=10, value2=1,
          text=(("蓝宝石", "1颗1级蓝宝石，镶嵌后提升防御"), ("Sapphire", "One level-1 sapphire; socketed, it adds defence"), ("サファイア", "Lv1のサファイア1個。はめ込むと防御力が上がる"))),
    _shop(401, "Shop/stamina_small", 4, 3, 10, 1, 10, limit=5, plus=10,
          text=(("体力药剂", "恢复10点体力"), ("Stamina Draught", "Restores 10 stamina"), ("体力の水薬", "体力を10回復"))),
    _shop(402, "Shop/stamina_big", 4, 3, 25, 1, 30, limit=2, plus=25,
          text=(("体力秘药", "恢复30点体力"), ("Stamina Elixir", "Restores 30 stamina"), ("体力の秘薬", "体力を30回復"))),
    _shop(403, "Shop/stamina_gold", 4, 2, 500, 1, 5, limit=3, plus=250,
          text=(("营地热汤", "恢复5点体力"), ("Camp Stew", "Restores 5 stamina"), ("野営のスープ", "体力を5回復"))),
]

# Characters: (id, role, shop entry that sells it or 0, texts)
CHARACTERS = [
    (1, 10, 0, (("骑士", "攻守均衡，完美格挡时回复伤势。"), ("Knight", "Balanced; perfect blocks mend wounds."), ("騎士", "攻守の均衡型。ジャスト防御で回復。"))),
    (2, 11, 121, (("决斗者", "高暴击、低韧性的进攻型角色。"), ("Duelist", "High criticals, low poise: all offence."), ("決闘者", "高い会心、低い体幹の攻撃型。"))),
    (3, 12, 122, (("重甲勇士", "高生命高韧性，削韧更强。"), ("Juggernaut", "Tough and steady; breaks poise faster."), ("重装闘士", "高HP高体幹、体幹削りが得意。"))),
    (4, 13, 311, (("武僧", "减伤与更宽的完美格挡窗口。"), ("Monk", "Damage reduction and a wider perfect-block window."), ("武僧", "被ダメ軽減と広いジャスト防御受付。"))),
]


def character_rows():
    rows = []
    for cid, role, shop, text in CHARACTERS:
        rows.append({"ID": cid, "Name": 102000 + 10 * cid, "Desc": 102000 + 10 * cid + 1,
                     "RoleID": role, "UnlockType": 1 if shop else 0, "UnlockValue": shop,
                     "_text": text})
    return rows


# Gems: Attribute is (property, amount per gem level); an inlaid gem adds
# amount x level to the worn piece's property sums.
GEMS = [
    (101, "ruby", 1, [ATK, 10], (("红宝石", "炽热的红色宝石。镶嵌后每级+10攻击力；四颗可合成高一级。"), ("Ruby", "A fiery red gem. Inlaid: +10 attack per gem level. Fuse four for the next level."), ("ルビー", "燃えるような赤い宝石。はめ込むとLvごとに攻撃力+10。四つで次のLvに合成。"))),
    (102, "sapphire", 1, [DEF, 5], (("蓝宝石", "沉静的蓝色宝石。镶嵌后每级+5防御力；四颗可合成高一级。"), ("Sapphire", "A calm blue gem. Inlaid: +5 defence per gem level. Fuse four for the next level."), ("サファイア", "静かな青い宝石。はめ込むとLvごとに防御力+5。四つで次のLvに合成。"))),
    (103, "emerald", 2, [HP, 50], (("祖母绿", "翠绿的宝石。镶嵌后每级+50生命；四颗可合成高一级。"), ("Emerald", "A deep green gem. Inlaid: +50 health per gem level. Fuse four for the next level."), ("エメラルド", "深い緑の宝石。はめ込むとLvごとにHP+50。四つで次のLvに合成。"))),
    (104, "topaz", 2, [CRIT_RATE, 10], (("黄玉", "金色的宝石。镶嵌后每级+1%暴击率；四颗可合成高一级。"), ("Topaz", "A golden gem. Inlaid: +1% critical rate per gem level. Fuse four for the next level."), ("トパーズ", "金色の宝石。はめ込むとLvごとに会心率+1%。四つで次のLvに合成。"))),
    (105, "amethyst", 3, [POISE, 20], (("紫水晶", "幽紫的宝石。镶嵌后每级+20韧性；四颗可合成高一级。"), ("Amethyst", "A violet gem. Inlaid: +20 poise per gem level. Fuse four for the next level."), ("アメジスト", "紫の宝石。はめ込むとLvごとに体幹+20。四つで次のLvに合成。"))),
]


def gem_rows():
    return [{"ID": gid, "Name": 800000 + 10 * gid, "Desc": 800000 + 10 * gid + 1,
             "Icon": "Gem/" + icon, "Rare": rare, "Attribute": attr, "_text": text}
            for gid, icon, rare, attr, text in GEMS]


ITEMS = [
    {"ID": 1000, "Name": 600000 + 10 * 1000, "Desc": 600000 + 10 * 1000 + 1,
     "Icon": "Item/sweep_ticket", "Rare": 1, "Page": 1, "Value": 1, "PriceType": 2,
     "Price": 180,
     "_text": (("扫荡券", "快速通关已通过的章节：第1区域每次扫荡1张，第2区域2张，依此类推"),
               ("Sweep Ticket", "Sweeps a beaten chapter at once: 1 ticket in region 1, 2 in region 2, and so on"),
               ("掃討券", "クリア済みの章を即座に攻略：第1地域は1回1枚、第2地域は2枚、以降も同様"))},
]


# Missions: timed expeditions. (id, seconds, kind, rarity, gold [base,
# spread], fragment draws, fragment pool, runs per cycle, cooling seconds,
# the Normal chapter that must be cleared before the mission can be started).
# The locks keep waiting from out-paying play: a mission opens about when its
# fragments' tier drops in the chapters, so a new player has only the patrol.
def _mission(mid, time, kind, rare, gold, draws, pool, runs, cd, unlock, text):
    return {"ID": mid, "Name": 700000 + 10 * mid, "Desc": 700000 + 10 * mid + 1,
            "Time": time, "Type": kind, "Icon1": "Common/Color_ICON_Coin-Gold",
            "Icon2": f"Item/RareItem_{rare}", "Rare": rare, "ItemType1": 0,
            "ItemType2": pool, "Value1": gold, "Value2": draws, "RefreshNum": runs,
            "CDTime": cd, "UnlockChapter": unlock, "_text": text}


def mission_rows():
    t1, t2, t3, t4 = (equipment.by_tier(t) for t in (1, 2, 3, 4))
    return [
        _mission(1, 300, 1, 0, [150, 100], 2, t1, 3, 1800, 0,
                 (("巡视外围", "在营地附近巡逻一圈。"), ("Patrol the Outskirts", "A quick round of the camp's edge."), ("外周の巡回", "野営地の周りを一巡りする。"))),
        _mission(2, 1800, 1, 1, [600, 300], 4, t1 + t2, 2, 3600, 1,
                 (("护送商队", "保护商队穿过森林。"), ("Escort the Caravan", "Guard a caravan through the woods."), ("隊商の護衛", "森を抜ける隊商を守る。"))),
        _mission(3, 3600, 2, 2, [1200, 600], 6, t2, 2, 7200, 3,
                 (("清理墓穴", "把游荡的亡骸赶回墓中。"), ("Clear a Crypt", "Drive the wandering dead back into their graves."), ("墓所の掃討", "さまよう亡骸を墓に追い返す。"))),
        _mission(4, 7200, 3, 2, [400, 200], 8, equipment.by_tier(2, [4, 5]) + equipment.by_tier(3, [4, 5]), 1, 7200, 5,
                 (("寻宝", "在废墟中搜寻饰品。"), ("Treasure Hunt", "Search the ruins for jewellery."), ("宝探し", "廃墟で装飾品を探す。"))),
        _mission(5, 14400, 2, 3, [4000, 2000], 10, t3, 1, 14400, 6,
                 (("讨伐骨龙", "追猎沼泽深处的骨龙。"), ("Hunt the Bone Wyrm", "Track the bone wyrm deep in the marsh."), ("骨竜討伐", "沼の奥の骨竜を追う。"))),
        _mission(6, 28800, 2, 4, [8000, 4000], 15, t3 + t4, 1, 28800, 9,
                 (("城塞守夜", "在黑色城塞外守望一整夜。"), ("Night Watch at the Citadel", "Keep watch outside the Black Citadel all night."), ("城塞の夜番", "黒き城塞の外で一晩見張る。"))),
    ]
