"""Roles (player characters and enemies) and their models.

Hp/Atk/Def/Defm/Blk of a role are per-mille modifiers on values that come
from elsewhere (training and equipment for the player, the wave's monster
row for an enemy); every role starts from 1000 poise. Enemies carry a strong
negative poise modifier so that a handful of perfect blocks (each costs the
attacker 8% of the blocker's poise) breaks them.

Text ids: name 200000 + 10 * id, description one above. Model rows:
10 * role id + variant, one variant per wave type (minion, regular, elite,
boss); the player always uses variant 1.
"""

from .common import DOUBLE, FIST, HEAVY, HUMAN, SINGLE, SKELETON, SPEAR

ELITE_MATERIAL = "Materials/Role_Elite"
BOSS_MATERIAL = "Materials/Role_Boss"
# Minion, regular, elite and boss builds of one body.
VARIANTS = [(920, ""), (1000, ""), (1080, ELITE_MATERIAL), (1200, BOSS_MATERIAL)]


def name_id(role_id):
    return 200000 + 10 * role_id


def _role(rid, model, weapon, body, volume, mods, block, attacks, passives,
          stagger, icon, show_up, cn, en, jp):
    hp, atk, de, dm, blk = mods
    hurt, block_st, brk = stagger
    return {"ID": rid, "Volume": volume, "Weapon": weapon, "RoleType": body,
            "Hp": hp, "Atk": atk, "Def": de, "Defm": dm, "Blk": blk,
            "BlockSkill": block, "AttackSkill": attacks, "PassiveSkill": passives,
            "HurtStaggerTime": hurt, "BlockStaggerTime": block_st,
            "BreakStaggerTime": brk, "Model": [10 * rid + v for v in range(4)],
            "Icon": "Role/" + icon, "ShowUp": show_up, "_model": model,
            "_text": (cn, en, jp)}


PLAYER_ROLES = [
    _role(10, "Models/Roles/Knight", 100, HUMAN, 500, (0, 0, 0, 0, 0), 110, [], [5001],
          (200, 250, 1800), "knight", False,
          ("骑士", "攻守均衡的老兵。完美格挡时会回复伤势。"),
          ("Knight", "A balanced veteran. Perfect blocks mend their wounds."),
          ("騎士", "攻守の均衡が取れた古参兵。ジャスト防御で傷を癒やす。")),
    # Duelist: the most damage (+15 % attack, criticals), paid for in health and defence;
    # poise close to the Knight's, since a game won by poise breaks needs it.
    _role(11, "Models/Roles/Duelist", 110, HUMAN, 450, (-120, 150, -100, 0, -50), 110, [], [5002],
          (200, 200, 2000), "duelist", False,
          ("决斗者", "攻击凌厉、暴击致命，但身板单薄，容易被击破。"),
          ("Duelist", "Sharp, deadly criticals, but frail and easy to break."),
          ("決闘者", "鋭い攻めと致命の会心。ただし打たれ弱く崩れやすい。")),
    # Juggernaut: lasts longest and breaks poise 30 % faster with its hits (the signature),
    # but hits softer and has no extra poise, so its perfect blocks break no more than the
    # Knight's.
    _role(12, "Models/Roles/Juggernaut", 130, HUMAN, 600, (250, -120, 150, 50, 0), 110, [], [5003],
          (200, 350, 1400), "juggernaut", False,
          ("重甲勇士", "厚重的铠甲与韧性，每一击都能撼动敌人的架势。"),
          ("Juggernaut", "Heavy armour and poise; every blow shakes the foe's stance."),
          ("重装闘士", "重厚な鎧と体幹。一撃ごとに敵の構えを揺さぶる。")),
    _role(13, "Models/Roles/Monk", 140, HUMAN, 480, (0, 0, -100, 100, 0), 110, [], [5004, 5005],
          (200, 200, 1600), "monk", False,
          ("武僧", "以静制动。伤害减免与更宽的完美格挡窗口。"),
          ("Monk", "Stillness over strength: less damage taken and a wider perfect-block window."),
          ("武僧", "静をもって動を制す。被ダメージ軽減と広いジャスト防御受付。")),
]

# Enemy stagger: short hurt, block stagger used when a parry buff blocks,
# stun after a poise break (the player's reward window).
FOE = (200, 300, 3000)
FOE_ELITE = (200, 300, 2600)
FOE_BOSS = (200, 300, 2200)

ENEMY_ROLES = [
    _role(1001, "Models/Roles/Bandit_Cutthroat", 150, HUMAN, 450, (-200, -100, -200, 0, -700), 110,
          [201], [], FOE, "bandit_cutthroat", True,
          ("强盗刺客", "成群结伙的亡命徒，擅长短刀连斩。"),
          ("Bandit Cutthroat", "A desperate knife-fighter who strikes in quick bursts."),
          ("盗賊の刺客", "群れをなすならず者。短刀の連撃が得意。")),
    _role(1002, "Models/Roles/Militia_Swordsman", 151, HUMAN, 500, (0, 0, 0, 0, -680), 110,
          [202, 203], [], FOE, "militia_swordsman", True,
          ("民兵剑士", "受过训练的剑士，盾击能撞开你的格挡。"),
          ("Militia Swordsman", "A trained blade; his shield bash breaks through a guard."),
          ("民兵の剣士", "訓練を受けた剣士。盾撃は防御を崩す。")),
    _role(1003, "Models/Roles/Pike_Guard", 152, HUMAN, 520, (50, 0, 100, 0, -680), 110,
          [204, 205], [], FOE, "pike_guard", True,
          ("长枪卫兵", "守卫牢狱的长枪兵，穿刺会无视格挡。"),
          ("Pike Guard", "A prison guard whose skewer ignores your block."),
          ("長槍の衛兵", "牢を守る槍兵。刺突は防御を無視する。")),
    _role(1004, "Models/Roles/Brute", 153, HUMAN, 650, (300, 200, 100, 0, -550), 110,
          [206, 207], [4106], FOE_ELITE, "brute", True,
          ("狱卒蛮汉", "挥舞重锤的巨汉。蓄力冲撞时要趁机击破他的架势。"),
          ("Brute Jailer", "A hulking maul-wielder. Break his stance while he charges."),
          ("牢番の巨漢", "大槌を振るう巨漢。溜めの間に体幹を崩せ。")),
    _role(1005, "Models/Roles/Pit_Brawler", 154, HUMAN, 480, (-100, -150, -100, 0, -720), 110,
          [208, 209], [], FOE, "pit_brawler", True,
          ("角斗拳手", "出拳极快，连拳两下一套，抓住两套之间的空隙。"),
          ("Pit Brawler", "Fast fists that land in pairs; strike between the flurries."),
          ("闘技場の拳士", "拳が速く、二連打を繰り出す。連打の合間を突け。")),
    _role(1006, "Models/Roles/Forest_Huntress", 156, HUMAN, 500, (100, 150, 0, 100, -600), 110,
          [405, 205], [4108], FOE_ELITE, "forest_huntress", True,
          ("林地女猎手", "灰烬森林的守护者，长枪连刺迅捷如风。"),
          ("Forest Huntress", "Warden of the Ashen Woods; her lance thrusts come like wind."),
          ("森の女狩人", "灰の森の守り手。槍の連突きは風のよう。")),
    _role(1007, "Models/Roles/Blade_Dancer", 155, HUMAN, 460, (50, 100, 0, 0, -650), 110,
          [407, 201], [4001], FOE_ELITE, "blade_dancer", True,
          ("剑舞者", "双刀翻飞，还会招架你的攻击。"),
          ("Blade Dancer", "Twin blades that dance, and parry your own strikes."),
          ("剣舞士", "二刀が舞い、こちらの攻撃も受け流す。")),
    _role(1008, "Models/Roles/Bandit_Chief", 153, HUMAN, 680, (400, 250, 150, 100, -450), 110,
          [401, 207], [4005, 4107], FOE_BOSS, "bandit_chief", True,
          ("强盗首领", "营地的主人。劈刀沉重，冲撞能撞碎任何防御。"),
          ("Bandit Chief", "Master of the camp. Heavy cleaver, a charge that shatters any guard."),
          ("盗賊の頭領", "野営地の主。重い大鉈と、あらゆる防御を砕く突進。")),
    # Only hurt while broken: little health, a long stun, so a fight is a
    # handful of break-and-punish cycles.
    _role(1009, "Models/Roles/Iron_Monk", 154, HUMAN, 520, (-600, 50, 200, 200, -650), 110,
          [403, 209], [4003], FOE, "iron_monk", True,
          ("铁衣僧", "刀剑难伤的苦修者。唯有击破其架势，才能真正伤到他。"),
          ("Iron Monk", "An ascetic blades cannot hurt. Only once his stance breaks does steel bite."),
          ("鉄衣の僧", "刃の通らぬ苦行者。体幹を崩した時だけ刃が届く。")),
    _role(1010, "Models/Roles/Warden_Knight", 151, HUMAN, 560, (350, 150, 250, 100, -500), 110,
          [402, 202], [4001, 4002], FOE_BOSS, "warden_knight", True,
          ("典狱骑士", "地牢之主，会招架，也会破开你的格挡。"),
          ("Warden Knight", "Lord of the dungeon: he parries, and he crashes through your guard."),
          ("典獄の騎士", "地下牢の主。受け流し、こちらの防御も崩してくる。")),
    _role(1011, "Models/Roles/Skeleton_Soldier", 161, SKELETON, 480, (-100, 0, 0, 0, -680), 111,
          [301], [], FOE, "skeleton_soldier", True,
          ("骷髅士兵", "地下墓穴里游荡的亡骸，仍记得剑术。"),
          ("Skeleton Soldier", "The restless dead of the catacombs, still versed in the sword."),
          ("骸骨兵", "地下墓所をさまよう亡骸。剣の型は忘れていない。")),
    _role(1012, "Models/Roles/Skeleton_Twinblade", 160, SKELETON, 460, (-150, 0, -100, 0, -700), 111,
          [302], [], FOE, "skeleton_twinblade", True,
          ("双刃骷髅", "骨手握着两把锈刀，攻势连绵。"),
          ("Skeleton Twinblade", "Two rusted blades in bony hands, striking without pause."),
          ("双刃の骸骨", "骨の手に錆びた二刀。攻めが途切れない。")),
    _role(1013, "Models/Roles/Skeleton_Lancer", 162, SKELETON, 520, (0, 50, 50, 0, -680), 111,
          [303], [4105], FOE, "skeleton_lancer", True,
          ("骷髅枪兵", "锈蚀长枪的古代卫士。"),
          ("Skeleton Lancer", "An ancient guard with a rusted lance."),
          ("骸骨の槍兵", "錆びた槍を持つ古の衛士。")),
    _role(1014, "Models/Roles/Bone_Crusher", 163, SKELETON, 640, (250, 200, 100, 0, -560), 111,
          [304, 206], [4106], FOE_ELITE, "bone_crusher", True,
          ("碎骨者", "拖着坟土巨锤的骷髅巨人，重锤会砸穿格挡。"),
          ("Bone Crusher", "A skeletal giant dragging a grave-earth maul that smashes through a guard."),
          ("骨砕き", "墓土の大槌を引きずる骸骨の巨人。防御ごと叩き潰す。")),
    _role(1015, "Models/Roles/Skeleton_Pugilist", 164, SKELETON, 470, (-100, -100, -100, 0, -720), 111,
          [305], [], FOE, "skeleton_pugilist", True,
          ("骷髅拳师", "骨拳咔咔作响，一口气能打出好几拳。"),
          ("Skeleton Pugilist", "Rattling bone fists, several blows in one breath."),
          ("骸骨の拳士", "骨の拳が鳴り、一息に何発も打ち込む。")),
    _role(1016, "Models/Roles/Grave_Knight", 161, SKELETON, 560, (350, 150, 200, 150, -500), 111,
          [301, 306], [4006, 4102], FOE_BOSS, "grave_knight", True,
          ("墓园骑士", "身负诅咒的亡者骑士。诅咒劈砍蓄力时看准松手的瞬间。"),
          ("Grave Knight", "A cursed dead knight. Watch for the release of his charged overhead."),
          ("墓所の騎士", "呪いを背負う亡者の騎士。溜め斬りは放たれる瞬間を見極めよ。")),
    _role(1017, "Models/Roles/Bone_Colossus", 163, SKELETON, 760, (600, 250, 200, 100, -550), 111,
          [404, 206], [4005, 4104], FOE_BOSS, "bone_colossus", True,
          ("白骨巨像", "由千具骸骨堆成的巨像。震地一击无法格挡，只能在蓄力时击破它。"),
          ("Bone Colossus", "A colossus of a thousand skeletons. Its quake cannot be blocked; break it while it charges."),
          ("白骨の巨像", "千の骸で組まれた巨像。地震の一撃は防げない。溜めの間に崩せ。")),
    # Thunder adds three times his attack to the first blow after a lull, so
    # his own attack is kept low.
    _role(1018, "Models/Roles/Lich_Lord", 162, SKELETON, 560, (500, -250, 200, 300, -450), 111,
          [405, 406], [4004, 4101], FOE_BOSS, "lich_lord", True,
          ("巫妖王", "黑色城塞的主人。普通格挡挡不住他的枪，只有完美格挡才行。"),
          ("Lich Lord", "Master of the Black Citadel. A normal block will not stop his lance; only a perfect one will."),
          ("リッチロード", "黒き城塞の主。通常防御では槍を止められない。ジャスト防御のみが通じる。")),
    _role(1019, "Models/Roles/Wraith_Reaver", 160, SKELETON, 470, (100, 150, 0, 200, -620), 111,
          [302, 201], [4008, 4103], FOE_ELITE, "wraith_reaver", True,
          ("怨灵收割者", "吸食生命的幽魂，攻击会为它回复生命。"),
          ("Wraith Reaver", "A life-drinking spirit; its hits heal it."),
          ("怨霊の刈り手", "命を啜る霊。攻撃が当たるたびに回復する。")),
]

ROLES = PLAYER_ROLES + ENEMY_ROLES


def model_rows():
    rows = []
    for role in ROLES:
        for variant, (scale, material) in enumerate(VARIANTS):
            if role["ID"] < 1000:
                scale, material = 1000, ""
            rows.append({"ID": 10 * role["ID"] + variant, "Model": role["_model"],
                         "Scale": scale, "Material": material})
    return rows
