"""Passive skills: the run's talents and their ad-upgraded versions, the
normal-difficulty blessing 1009, monster passives and character passives.

Text ids: name 500000 + 10 * id, description one above.
"""

from .common import (ACCURACY, ADD_BUFF, ATK, ATK_SPEED, CHANGE_PROPERTY,
                     CHANGE_PROPERTY_PERC, CRIT_DMG, CRIT_RATE, DEF, DODGE, HP,
                     PERFECT_DELAY, PHYS_PLUS, PHYS_RES, POISE, STUN_DELAY)


def name_id(pid):
    return 500000 + 10 * pid


def _p(pid, icon, kind, values, targets, plus, cn, en, jp):
    """cn/en/jp are (name, description) pairs."""
    return {"ID": pid, "Icon": "Skill/" + icon, "Type": kind, "Values": values,
            "ValuesT": targets, "ADplus": plus, "_text": (cn, en, jp)}


PERC, FLAT, BUFF = CHANGE_PROPERTY_PERC, CHANGE_PROPERTY, ADD_BUFF

# (base talent, ad-upgraded version). The upgrade is taken together with the
# base, so its numbers are the extra on top.
TALENTS = [
    (_p(2001, "sharpen", PERC, [80], [ATK], 3001,
        ("磨砺", "攻击力提高8%"), ("Whetstone", "Attack +8%"), ("研磨", "攻撃力+8%")),
     _p(3001, "sharpen_plus", PERC, [80], [ATK], 0,
        ("磨砺·极", "攻击力再提高8%"), ("Whetstone+", "Attack +8% more"), ("研磨・極", "攻撃力さらに+8%"))),
    (_p(2002, "iron_skin", PERC, [100], [HP], 3002,
        ("铁皮", "生命上限提高10%"), ("Iron Skin", "Max health +10%"), ("鉄の肌", "最大HP+10%")),
     _p(3002, "iron_skin_plus", PERC, [100], [HP], 0,
        ("铁皮·极", "生命上限再提高10%"), ("Iron Skin+", "Max health +10% more"), ("鉄の肌・極", "最大HPさらに+10%"))),
    (_p(2003, "guard", PERC, [120], [DEF], 3003,
        ("守势", "防御力提高12%"), ("Guarded", "Defence +12%"), ("守りの構え", "防御力+12%")),
     _p(3003, "guard_plus", PERC, [120], [DEF], 0,
        ("守势·极", "防御力再提高12%"), ("Guarded+", "Defence +12% more"), ("守りの構え・極", "防御力さらに+12%"))),
    (_p(2004, "steady", PERC, [100], [POISE], 3004,
        ("稳足", "韧性上限提高10%，完美格挡削韧更多"), ("Steady Feet", "Max poise +10%; perfect blocks break more poise"),
        ("不動の足", "体幹上限+10%、ジャスト防御の体幹ダメージ増加")),
     _p(3004, "steady_plus", PERC, [100], [POISE], 0,
        ("稳足·极", "韧性上限再提高10%"), ("Steady Feet+", "Max poise +10% more"), ("不動の足・極", "体幹上限さらに+10%"))),
    (_p(2005, "keen_eye", FLAT, [50], [CRIT_RATE], 3005,
        ("锐眼", "暴击率提高5%"), ("Keen Eye", "Critical rate +5%"), ("鋭眼", "会心率+5%")),
     _p(3005, "keen_eye_plus", FLAT, [50], [CRIT_RATE], 0,
        ("锐眼·极", "暴击率再提高5%"), ("Keen Eye+", "Critical rate +5% more"), ("鋭眼・極", "会心率さらに+5%"))),
    (_p(2006, "brutal", FLAT, [200], [CRIT_DMG], 3006,
        ("残暴", "暴击伤害提高20%"), ("Brutal", "Critical damage +20%"), ("残虐", "会心ダメージ+20%")),
     _p(3006, "brutal_plus", FLAT, [200], [CRIT_DMG], 0,
        ("残暴·极", "暴击伤害再提高20%"), ("Brutal+", "Critical damage +20% more"), ("残虐・極", "会心ダメージさらに+20%"))),
    (_p(2007, "quick_hands", FLAT, [100], [ATK_SPEED], 3007,
        ("快手", "攻击速度提高10%"), ("Quick Hands", "Attack speed +10%"), ("早業", "攻撃速度+10%")),
     _p(3007, "quick_hands_plus", FLAT, [100], [ATK_SPEED], 0,
        ("快手·极", "攻击速度再提高10%"), ("Quick Hands+", "Attack speed +10% more"), ("早業・極", "攻撃速度さらに+10%"))),
    (_p(2008, "parry", FLAT, [20], [PERFECT_DELAY], 3008,
        ("见切", "完美格挡判定时间延长20毫秒"), ("Parry Master", "Perfect-block window +20 ms"),
        ("見切り", "ジャスト防御の受付時間+20ミリ秒")),
     _p(3008, "parry_plus", FLAT, [20], [PERFECT_DELAY], 0,
        ("见切·极", "完美格挡判定时间再延长20毫秒"), ("Parry Master+", "Perfect-block window +20 ms more"),
        ("見切り・極", "ジャスト防御の受付時間さらに+20ミリ秒"))),
    (_p(2009, "shake_off", FLAT, [400], [STUN_DELAY], 3009,
        ("挣脱", "被击破后的眩晕时间缩短0.4秒"), ("Shake It Off", "Stuns on you last 0.4 s less"),
        ("振り払い", "体幹を崩された時の気絶時間-0.4秒")),
     _p(3009, "shake_off_plus", FLAT, [400], [STUN_DELAY], 0,
        ("挣脱·极", "眩晕时间再缩短0.4秒"), ("Shake It Off+", "Stuns on you last 0.4 s less again"),
        ("振り払い・極", "気絶時間さらに-0.4秒"))),
    (_p(2010, "evasion", FLAT, [40], [DODGE], 3010,
        ("身法", "闪避率提高4%"), ("Light Step", "Dodge rate +4%"), ("身のこなし", "回避率+4%")),
     _p(3010, "evasion_plus", FLAT, [40], [DODGE], 0,
        ("身法·极", "闪避率再提高4%"), ("Light Step+", "Dodge rate +4% more"), ("身のこなし・極", "回避率さらに+4%"))),
    (_p(2011, "heavy_hand", FLAT, [80], [PHYS_PLUS], 3011,
        ("重手", "物理伤害提高8%"), ("Heavy Hand", "Physical damage +8%"), ("剛腕", "物理ダメージ+8%")),
     _p(3011, "heavy_hand_plus", FLAT, [80], [PHYS_PLUS], 0,
        ("重手·极", "物理伤害再提高8%"), ("Heavy Hand+", "Physical damage +8% more"), ("剛腕・極", "物理ダメージさらに+8%"))),
    (_p(2012, "thick_hide", FLAT, [80], [PHYS_RES], 3012,
        ("厚甲", "受到的物理伤害降低8%"), ("Thick Hide", "Physical damage taken -8%"), ("厚い皮", "受ける物理ダメージ-8%")),
     _p(3012, "thick_hide_plus", FLAT, [80], [PHYS_RES], 0,
        ("厚甲·极", "受到的物理伤害再降低8%"), ("Thick Hide+", "Physical damage taken -8% more"),
        ("厚い皮・極", "受ける物理ダメージさらに-8%"))),
    (_p(2013, "vampire", BUFF, [60], [10101], 3013,
        ("饮血之刃", "攻击伤害的6%转化为生命"), ("Blood Edge", "Heal 6% of the attack damage you deal"),
        ("血吸いの刃", "与えた攻撃ダメージの6%を回復")),
     _p(3013, "vampire_plus", BUFF, [40], [10102], 0,
        ("饮血之刃·极", "再额外回复攻击伤害的4%"), ("Blood Edge+", "Heal a further 4% of attack damage"),
        ("血吸いの刃・極", "さらに攻撃ダメージの4%を回復"))),
    (_p(2014, "second_wind", BUFF, [], [10103], 3014,
        ("不屈", "本次挑战中倒下时立即满血复活一次（消耗一次复活机会）"),
        ("Second Wind", "Once this run, rise at full health when you fall (uses a revive)"),
        ("不屈", "倒れた時に一度だけHP全快で復活（復活回数を1消費）")),
     _p(3014, "second_wind_plus", PERC, [100], [HP], 0,
        ("不屈·极", "生命上限提高10%"), ("Second Wind+", "Max health +10%"), ("不屈・極", "最大HP+10%"))),
    (_p(2015, "frost_counter", BUFF, [], [10104], 3015,
        ("霜之反击", "完美格挡后0.3秒，对敌人造成攻击力120%的魔法伤害"),
        ("Frost Riposte", "0.3 s after a perfect block, deal 120% of attack as magic damage"),
        ("氷の反撃", "ジャスト防御の0.3秒後、攻撃力120%の魔法ダメージ")),
     _p(3015, "frost_counter_plus", FLAT, [15], [PERFECT_DELAY], 0,
        ("霜之反击·极", "完美格挡判定时间延长15毫秒"), ("Frost Riposte+", "Perfect-block window +15 ms"),
        ("氷の反撃・極", "ジャスト防御の受付時間+15ミリ秒"))),
    (_p(2016, "storm", BUFF, [], [10105], 3016,
        ("风暴蓄能", "每次完美格挡积蓄一层（最多3层），下次攻击消耗一层追加攻击力100%的魔法伤害"),
        ("Storm Charge", "Each perfect block stores a charge (max 3); your next attack spends one for 100% attack as magic damage"),
        ("嵐の蓄積", "ジャスト防御ごとに1段蓄積（最大3）、次の攻撃で消費し攻撃力100%の魔法ダメージ")),
     _p(3016, "storm_plus", PERC, [60], [ATK], 0,
        ("风暴蓄能·极", "攻击力提高6%"), ("Storm Charge+", "Attack +6%"), ("嵐の蓄積・極", "攻撃力+6%"))),
    (_p(2017, "thunder", BUFF, [], [10106], 3017,
        ("雷鸣", "3秒未攻击后，下一击追加攻击力300%的魔法伤害，且无视格挡"),
        ("Thunderclap", "After 3 s without attacking, your next blow adds 300% attack as magic damage and ignores blocks"),
        ("雷鳴", "3秒攻撃しないと、次の一撃に攻撃力300%の魔法ダメージ、防御無視")),
     _p(3017, "thunder_plus", PERC, [60], [ATK], 0,
        ("雷鸣·极", "攻击力提高6%"), ("Thunderclap+", "Attack +6%"), ("雷鳴・極", "攻撃力+6%"))),
    (_p(2018, "hellfire", BUFF, [], [10107], 3018,
        ("狱火", "每第5次未被格挡的攻击，0.2秒后追加攻击力100%的魔法伤害"),
        ("Hellfire", "Every 5th unblocked attack adds 100% attack as magic damage 0.2 s later"),
        ("獄炎", "防がれなかった攻撃5回ごとに、0.2秒後攻撃力100%の魔法ダメージ")),
     _p(3018, "hellfire_plus", FLAT, [40], [CRIT_RATE], 0,
        ("狱火·极", "暴击率提高4%"), ("Hellfire+", "Critical rate +4%"), ("獄炎・極", "会心率+4%"))),
    (_p(2019, "dragon_heart", BUFF, [], [10108], 3019,
        ("龙心", "未被格挡的攻击追加自身生命上限1%的魔法伤害"),
        ("Dragon Heart", "Unblocked attacks add 1% of your max health as magic damage"),
        ("竜の心", "防がれなかった攻撃に最大HPの1%の魔法ダメージを追加")),
     _p(3019, "dragon_heart_plus", PERC, [100], [HP], 0,
        ("龙心·极", "生命上限提高10%"), ("Dragon Heart+", "Max health +10%"), ("竜の心・極", "最大HP+10%"))),
    (_p(2020, "blade_heart", BUFF, [], [10109], 3020,
        ("刃心", "连击数不超过5时，攻击伤害提高35%"),
        ("Blade Heart", "Attack damage +35% while your combo is 5 or less"),
        ("刃の心", "コンボ5以下の間、攻撃ダメージ+35%")),
     _p(3020, "blade_heart_plus", FLAT, [100], [CRIT_DMG], 0,
        ("刃心·极", "暴击伤害提高10%"), ("Blade Heart+", "Critical damage +10%"), ("刃の心・極", "会心ダメージ+10%"))),
    (_p(2021, "blade_hit", BUFF, [], [10110], 3021,
        ("坚刃", "攻击伤害增加自身防御力的一半"),
        ("Bulwark Blade", "Attack damage + half your defence"),
        ("堅刃", "攻撃ダメージに防御力の半分を加算")),
     _p(3021, "blade_hit_plus", PERC, [150], [DEF], 0,
        ("坚刃·极", "防御力提高15%"), ("Bulwark Blade+", "Defence +15%"), ("堅刃・極", "防御力+15%"))),
    (_p(2022, "samurai", BUFF, [], [10111], 3022,
        ("武士道", "攻击伤害提高20%"), ("Bushido", "Attack damage +20%"), ("武士道", "攻撃ダメージ+20%")),
     _p(3022, "samurai_plus", FLAT, [150], [CRIT_DMG], 0,
        ("武士道·极", "暴击伤害提高15%"), ("Bushido+", "Critical damage +15%"), ("武士道・極", "会心ダメージ+15%"))),
    # Values: combo it starts after, per mille per extra hit, cap per mille. A combo
    # carries from foe to foe, so the cap comes within one fight.
    (_p(2023, "battle_spirit", BUFF, [5, 10, 300], [10112], 3023,
        ("战意", "连击超过5后，每多1击攻击伤害提高1%，最多30%"),
        ("Battle Spirit", "Past a 5-hit combo, attack damage +1% per extra hit, up to +30%"),
        ("戦意", "5コンボを超えると1ヒットごとに攻撃ダメージ+1%（最大30%）")),
     _p(3023, "battle_spirit_plus", FLAT, [80], [ATK_SPEED], 0,
        ("战意·极", "攻击速度提高8%"), ("Battle Spirit+", "Attack speed +8%"), ("戦意・極", "攻撃速度+8%"))),
    # Values: every N-th combo hit, per mille of that hit's damage healed.
    (_p(2024, "red_demon", BUFF, [10, 1000], [10113], 3024,
        ("赤鬼", "连击数每达到10的倍数时，回复等同该次伤害的生命"),
        ("Red Demon", "On every 10th combo hit, heal as much as that hit deals"),
        ("赤鬼", "コンボが10の倍数に達するたび、そのダメージと同じだけHPを回復")),
     _p(3024, "red_demon_plus", PERC, [60], [ATK], 0,
        ("赤鬼·极", "攻击力提高6%"), ("Red Demon+", "Attack +6%"), ("赤鬼・極", "攻撃力+6%"))),
    (_p(2025, "warrior", BUFF, [], [10114], 3025,
        ("战士之渴", "暴击的攻击伤害10%转化为生命"),
        ("Warrior's Thirst", "Critical attack damage heals you for 10% of it"),
        ("戦士の渇き", "会心の攻撃ダメージの10%を回復")),
     _p(3025, "warrior_plus", FLAT, [50], [CRIT_RATE], 0,
        ("战士之渴·极", "暴击率提高5%"), ("Warrior's Thirst+", "Critical rate +5%"), ("戦士の渇き・極", "会心率+5%"))),
    (_p(2026, "serenity", BUFF, [], [10115], 3026,
        ("静心", "完美格挡时回复已损失生命的5%"),
        ("Serenity", "A perfect block heals 5% of your missing health"),
        ("静心", "ジャスト防御で失ったHPの5%を回復")),
     _p(3026, "serenity_plus", FLAT, [15], [PERFECT_DELAY], 0,
        ("静心·极", "完美格挡判定时间延长15毫秒"), ("Serenity+", "Perfect-block window +15 ms"),
        ("静心・極", "ジャスト防御の受付時間+15ミリ秒"))),
    (_p(2027, "focus", BUFF, [], [10116], 3027,
        ("专注", "每8秒，下一次普通格挡自动变为完美格挡"),
        ("Focus", "Every 8 s, your next normal block becomes a perfect block"),
        ("集中", "8秒ごとに、次の通常防御がジャスト防御になる")),
     _p(3027, "focus_plus", PERC, [100], [POISE], 0,
        ("专注·极", "韧性上限提高10%"), ("Focus+", "Max poise +10%"), ("集中・極", "体幹上限+10%"))),
    (_p(2028, "rock", BUFF, [], [10117], 3028,
        ("磐石", "你的命中和被敌人挡下的攻击，削韧提高30%"),
        ("Bedrock", "Your hits, and your blows the foe blocks, deal 30% more poise damage"),
        ("磐石", "命中や防がれた攻撃で与える体幹ダメージ+30%")),
     _p(3028, "rock_plus", PERC, [100], [POISE], 0,
        ("磐石·极", "韧性上限提高10%"), ("Bedrock+", "Max poise +10%"), ("磐石・極", "体幹上限+10%"))),
    (_p(2029, "stalwart", BUFF, [], [10118], 3029,
        ("稳固架势", "普通格挡受到的削韧减半"),
        ("Stalwart Guard", "Poise lost to normal blocks is halved"),
        ("堅固な構え", "通常防御で受ける体幹ダメージ半減")),
     _p(3029, "stalwart_plus", PERC, [120], [DEF], 0,
        ("稳固架势·极", "防御力提高12%"), ("Stalwart Guard+", "Defence +12%"), ("堅固な構え・極", "防御力+12%"))),
    (_p(2030, "yanfan", BUFF, [], [10119], 3030,
        ("炎返", "暴击后，下一次攻击追加攻击力100%的魔法伤害"),
        ("Ember Return", "After a critical hit, your next attack adds 100% attack as magic damage"),
        ("炎返し", "会心の後、次の攻撃に攻撃力100%の魔法ダメージ")),
     _p(3030, "yanfan_plus", FLAT, [50], [CRIT_RATE], 0,
        ("炎返·极", "暴击率提高5%"), ("Ember Return+", "Critical rate +5%"), ("炎返し・極", "会心率+5%"))),
    (_p(2031, "fortune", BUFF, [], [10120], 3031,
        ("财运", "击败敌人获得的金币提高30%"), ("Fortune", "Gold from defeated foes +30%"),
        ("金運", "敵を倒して得るゴールド+30%")),
     _p(3031, "fortune_plus", PERC, [50], [HP], 0,
        ("财运·极", "生命上限提高5%"), ("Fortune+", "Max health +5%"), ("金運・極", "最大HP+5%"))),
    (_p(2032, "bloodlust", BUFF, [150], [10121], 3032,
        ("嗜杀", "每击败一名敌人，回复15%生命上限"),
        ("Bloodlust", "Each foe you defeat heals 15% of your max health"),
        ("殺戮の渇望", "敵を倒すたび最大HPの15%を回復")),
     _p(3032, "bloodlust_plus", BUFF, [100], [10124], 0,
        ("嗜杀·极", "每击败一名敌人，再回复10%生命上限"),
        ("Bloodlust+", "Each defeated foe heals a further 10% of max health"),
        ("殺戮の渇望・極", "敵を倒すたびさらに最大HPの10%を回復"))),
    (_p(2033, "calm", BUFF, [], [10122], 3033,
        ("不动心", "受到的所有伤害降低10%"), ("Unmoved Mind", "All damage taken -10%"),
        ("不動心", "受ける全ダメージ-10%")),
     _p(3033, "calm_plus", PERC, [100], [DEF], 0,
        ("不动心·极", "防御力提高10%"), ("Unmoved Mind+", "Defence +10%"), ("不動心・極", "防御力+10%"))),
    # Values: every N-th combo hit, damage multiplier.
    (_p(2034, "asura", BUFF, [20, 4], [10123], 3034,
        ("修罗", "连击数每达到20的倍数时，该次伤害变为4倍"),
        ("Asura", "Every 20th combo hit deals four times its damage"),
        ("修羅", "コンボが20の倍数に達した一撃のダメージが4倍")),
     _p(3034, "asura_plus", FLAT, [100], [ATK_SPEED], 0,
        ("修罗·极", "攻击速度提高10%"), ("Asura+", "Attack speed +10%"), ("修羅・極", "攻撃速度+10%"))),
    (_p(2035, "eagle_eye", FLAT, [60], [ACCURACY], 3035,
        ("鹰眼", "命中率提高6%，抵消敌人的闪避"), ("Eagle Eye", "Accuracy +6%, cancels foes' dodge"),
        ("鷹の目", "命中率+6%、敵の回避を打ち消す")),
     _p(3035, "eagle_eye_plus", FLAT, [50], [CRIT_RATE], 0,
        ("鹰眼·极", "暴击率提高5%"), ("Eagle Eye+", "Critical rate +5%"), ("鷹の目・極", "会心率+5%"))),
]

# Talents unlocked as the run level rises: each level's offer draws from all
# tiers unlocked so far, so a pool at level L always holds at least L + 2
# skills that cannot all have been taken on the way there.
TIERS = {
    1: [2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011, 2012],
    2: [2013, 2026, 2029, 2031],
    3: [2020, 2021, 2022, 2035],
    4: [2015, 2027, 2028, 2032],
    5: [2018, 2019, 2025, 2033],
    6: [2014, 2016, 2030],
    7: [2017, 2023, 2024],
    9: [2034],
}

NORMAL_BLESSING = _p(
    1009, "blessing", PERC, [200, 100], [HP, DEF], 0,
    ("普通难度庇护", "普通难度下生命上限提高20%，防御力提高10%"),
    ("Normal Mode Blessing", "On Normal: max health +20%, defence +10%"),
    ("ノーマルの加護", "ノーマル難易度で最大HP+20%、防御力+10%"))

# Auras carry the values their kinds keep (dodge and magic bonus, magic
# resistance and critical modifier, poise-damage rate, damage rate and buff
# id); the kinds have no battle rule, so the numbers only describe the look.
MONSTER_PASSIVES = [
    _p(4001, "foe_block", BUFF, [150, 60], [10201], 0,
       ("招架", "有15%几率格挡你的攻击，6%几率完美格挡（削你的韧性）"),
       ("Parry", "Blocks 15% of your attacks and perfectly parries 6% (costing your poise)"),
       ("受け流し", "攻撃の15%を防ぎ、6%をジャスト防御する（体幹を削られる）")),
    _p(4002, "foe_force", BUFF, [300], [10202], 0,
       ("破势", "30%的攻击会击穿你的普通格挡"),
       ("Overpower", "30% of its blows crash through a normal block"),
       ("崩し", "攻撃の30%が通常防御を貫く")),
    _p(4003, "foe_iron", BUFF, [], [10203], 0,
       ("金刚身", "未被击破时，物理攻击只能造成1点伤害"),
       ("Iron Body", "Physical attacks deal only 1 damage until it is broken"),
       ("金剛身", "体幹を崩すまで物理攻撃は1ダメージしか与えられない")),
    _p(4004, "foe_thunder", BUFF, [], [10204], 0,
       ("雷霆之主", "普通格挡挡不住它的攻击，只有完美格挡有效；停顿3秒后的一击附带雷霆"),
       ("Lord of Storms", "Normal blocks do not stop its blows, only perfect blocks do; its first blow after a 3 s lull carries thunder"),
       ("嵐の主", "通常防御は効かずジャスト防御のみ有効。3秒の間の後の一撃は雷を帯びる")),
    _p(4005, "foe_rock", BUFF, [], [10205], 0,
       ("蛮力", "它的命中和被格挡的攻击，削韧提高30%"), ("Brute Force", "Its hits and guarded blows cost you 30% more poise"), ("怪力", "命中や防御された攻撃の体幹ダメージ+30%")),
    _p(4006, "foe_monk", BUFF, [], [10206], 0,
       ("坚忍", "受到的伤害降低10%"), ("Endurance", "Takes 10% less damage"), ("忍耐", "受けるダメージ-10%")),
    _p(4007, "foe_samurai", BUFF, [], [10207], 0,
       ("狂刃", "攻击伤害提高20%"), ("Frenzied Blade", "Its attack damage +20%"), ("狂刃", "攻撃ダメージ+20%")),
    _p(4008, "foe_leech", BUFF, [200], [10208], 0,
       ("汲魂", "攻击伤害的20%转化为生命"), ("Soul Leech", "Heals 20% of the attack damage it deals"),
       ("魂吸い", "与えた攻撃ダメージの20%を回復")),
    _p(4009, "foe_hell", BUFF, [], [10209], 0,
       ("地狱之火", "每第5次命中追加魔法伤害"), ("Hellborn", "Every 5th hit that lands adds magic damage"),
       ("地獄の炎", "5回命中するごとに魔法ダメージを追加")),
    _p(4010, "foe_dragon", BUFF, [], [10210], 0,
       ("龙血", "命中时追加其生命上限1%的魔法伤害"), ("Dragon Blood", "Its hits add 1% of its max health as magic damage"),
       ("竜の血", "命中時に最大HPの1%の魔法ダメージを追加")),
    _p(4011, "foe_true_monk", BUFF, [], [10402], 0,
       ("武僧真身", "未被击破时物理攻击只造成1点伤害；被击破时任何一击都会将其击倒"),
       ("True Iron Body", "Physical attacks deal 1 damage until it is broken; while broken, any blow fells it"),
       ("真・金剛身", "崩すまで物理攻撃は1ダメージ、崩れている間はどの一撃でも倒せる")),
    _p(4101, "aura_fire", BUFF, [], [10301], 0,
       ("火焰光环", "被火焰缠绕的敌人"), ("Wreathed in Fire", "Marks a foe wrapped in flame"), ("炎の衣", "炎をまとった敵の印")),
    _p(4102, "aura_curse", BUFF, [], [10302], 0,
       ("诅咒光环", "身负诅咒的敌人"), ("Cursed", "Marks a foe bearing a curse"), ("呪い", "呪いを背負う敵の印")),
    _p(4103, "aura_ghost", BUFF, [100, 100], [10303], 0,
       ("幽魂光环", "半透明的怨灵"), ("Spectral", "Marks a wraith half out of this world"), ("霊体", "半ば霊体の敵の印")),
    _p(4104, "aura_bone", BUFF, [100, 0], [10304], 0,
       ("枯骨光环", "古老的亡骸"), ("Ancient Bones", "Marks one of the ancient dead"), ("古骨", "古き亡骸の印")),
    _p(4105, "aura_rust", BUFF, [], [10305], 0,
       ("锈蚀光环", "兵刃锈迹斑斑"), ("Rusted Steel", "Marks a foe with rusted arms"), ("錆びた刃", "錆びた武器を持つ敵の印")),
    _p(4106, "aura_heavy", BUFF, [200], [10306], 0,
       ("重压光环", "沉重的兵器"), ("Great Weapon", "Marks a foe with a massive weapon"), ("重圧", "巨大な武器を持つ敵の印")),
    _p(4107, "aura_rage", BUFF, [100, 0], [10307], 0,
       ("怒火光环", "怒火中烧"), ("Enraged", "Marks a foe burning with rage"), ("激昂", "怒りに燃える敵の印")),
    _p(4108, "aura_swift", BUFF, [], [10308], 0,
       ("疾风光环", "身形如风"), ("Swift", "Marks a foe quick as the wind"), ("疾風", "風のように素早い敵の印")),
]

CHARACTER_PASSIVES = [
    _p(5001, "knight", BUFF, [], [10127], 0,
       ("骑士之心", "完美格挡时回复已损失生命的5%"),
       ("Knight's Resolve", "A perfect block heals 5% of your missing health"),
       ("騎士の決意", "ジャスト防御で失ったHPの5%を回復")),
    _p(5002, "duelist", FLAT, [80, 150], [CRIT_RATE, CRIT_DMG], 0,
       ("决斗者", "暴击率提高8%，暴击伤害提高15%"),
       ("Duelist's Eye", "Critical rate +8%, critical damage +15%"),
       ("決闘者の目", "会心率+8%、会心ダメージ+15%")),
    _p(5003, "juggernaut", BUFF, [], [10128], 0,
       ("巨像", "你的命中和被敌人挡下的攻击，削韧提高30%"),
       ("Juggernaut", "Your hits, and your blows the foe blocks, deal 30% more poise damage"),
       ("巨躯", "命中や防がれた攻撃で与える体幹ダメージ+30%")),
    _p(5004, "monk", BUFF, [], [10129], 0,
       ("禅定", "受到的所有伤害降低10%"), ("Stillness", "All damage taken -10%"), ("禅定", "受ける全ダメージ-10%")),
    _p(5005, "monk_window", FLAT, [25], [PERFECT_DELAY], 0,
       ("心眼", "完美格挡判定时间延长25毫秒"), ("Mind's Eye", "Perfect-block window +25 ms"),
       ("心眼", "ジャスト防御の受付時間+25ミリ秒")),
]


def all_passives():
    rows = [NORMAL_BLESSING]
    for base, plus in TALENTS:
        rows += [base, plus]
    return rows + MONSTER_PASSIVES + CHARACTER_PASSIVES


# Experience from run level L to L + 1. Level 10 is the cap: its row must
# never be reached, so the code's level-up check stays false there.
LEVEL_EXP = [15, 20, 25, 30, 35, 45, 50, 60, 65, 75, 999999]


def level_rows():
    rows = []
    pool = []
    for level in range(0, 11):
        pool = pool + TIERS.get(level, [])
        # Level 0 is where a run starts; nothing is offered there, but the
        # row carries the first tier so the table reads uniformly.
        offer = pool if pool else TIERS[1]
        rows.append({"ID": level, "Exp": LEVEL_EXP[level], "TalentPool": list(offer)})
    return rows
