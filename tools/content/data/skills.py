"""Active skills: weapon basics, blocks, enemy attacks.

Timing rules the checks in generate.py hold us to:
- every blow an enemy can throw has a wind-up of at least 350 ms, so the
  100 ms pre-notice and the 100 ms perfect-block window sit inside a wind-up
  a person can read;
- charged enemy skills have no wind-up after the hold: the brain releases a
  hold by requesting its next blow, which would cancel a wind-up, so the
  hold itself (recovery + AI delay, then the wait) is the telegraph. A
  poise break during the hold cancels the blow, so the counter is to wear
  the foe's poise down and finish the break while it charges; the blows
  are moderate (180-230 %) so a failed attempt is survivable;
- break-block skills are single blows (series cap 1 for every class) with a
  long wind-up, so the player can break the enemy's poise before it lands
  or brace for the hit.
"""

from .common import ATTACK, BLOCK, BREAK_BLOCK, CHARGE

# AtkCount is indexed by monster class: minion, regular, elite, boss.


def _attack(sid, name, desc, kind, damage, trigger, rd, prep, rec, delay,
            atk_count, cast_vfx, cast_se, hit_vfx, hit_se):
    rd_n = max(rd, 1)
    return {
        "ID": sid, "Name": name, "Desc": desc, "Handler": "AttackHandler",
        "skillType": kind, "Damage": damage, "CastTrigger": trigger, "Rd": rd,
        "CastVFX": cast_vfx[:rd_n],
        "CastSE": [cast_se[i % len(cast_se)] for i in range(rd_n)],
        "PrepareTime": prep, "RecoverTime": rec, "AIDelay": delay,
        "HitVFX": hit_vfx,
        "HitSE": [hit_se[i % len(hit_se)] for i in range(rd_n)],
        "AtkCount": atk_count,
    }


def _block(sid, name, desc, se, hit):
    return {
        "ID": sid, "Name": name, "Desc": desc, "Handler": "BlockHandler",
        "skillType": BLOCK, "Damage": 0, "CastTrigger": "", "Rd": 0,
        "CastVFX": [], "CastSE": [se], "PrepareTime": 0, "RecoverTime": 0,
        "AIDelay": 0, "HitVFX": "", "HitSE": [hit], "AtkCount": [1, 1, 1, 1],
    }


SWING_LIGHT = ["Attack/Swing_Light_1", "Attack/Swing_Light_2", "Attack/Swing_Light_3"]
SWING_HEAVY = ["Attack/Swing_Heavy_1", "Attack/Swing_Heavy_2"]
SWING_THRUST = ["Attack/Thrust_1", "Attack/Thrust_2"]
PUNCH = ["Attack/Punch_1", "Attack/Punch_2", "Attack/Punch_3"]
HIT_BLADE = ["Hit/Hit_Blade_1", "Hit/Hit_Blade_2", "Hit/Hit_Blade_3"]
HIT_BLUNT = ["Hit/Hit_Blunt_1", "Hit/Hit_Blunt_2"]
HIT_PIERCE = ["Hit/Hit_Pierce_1", "Hit/Hit_Pierce_2"]
HIT_BONE = ["Hit/Hit_Bone_1", "Hit/Hit_Bone_2"]
CHARGE_SE = ["Attack/Charge_Roar"]
BONE_SE = ["Attack/Bone_Rattle_1", "Attack/Bone_Rattle_2"]

A = ATTACK
AB = ATTACK | BREAK_BLOCK
AC = ATTACK | CHARGE
ACB = ATTACK | CHARGE | BREAK_BLOCK


def skill_rows():
    rows = [
        # Weapon basics: the player's attack button and every enemy's jab.
        _attack(100, "双刃连斩", "Double basic: quick twin cuts", A, 70, "Attack", 3,
                400, 150, 650, [1, 2, 2, 3],
                ["Effects/Cast_Double_1", "Effects/Cast_Double_2", "Effects/Cast_Double_3"],
                SWING_LIGHT, "Effects/Hit_Slash", HIT_BLADE),
        _attack(101, "长剑斩", "Single basic: balanced sword cut", A, 100, "Attack", 3,
                450, 250, 650, [1, 1, 2, 2],
                ["Effects/Cast_Single_1", "Effects/Cast_Single_2", "Effects/Cast_Single_3"],
                SWING_LIGHT, "Effects/Hit_Slash", HIT_BLADE),
        _attack(102, "长枪突刺", "Spear basic: reaching thrust", A, 110, "Attack", 2,
                500, 250, 700, [1, 1, 2, 2],
                ["Effects/Cast_Spear_1", "Effects/Cast_Spear_2"],
                SWING_THRUST, "Effects/Hit_Pierce", HIT_PIERCE),
        _attack(103, "重武器挥击", "Heavy basic: slow crushing swing", A, 170, "Attack", 2,
                650, 400, 800, [1, 1, 1, 2],
                ["Effects/Cast_Heavy_1", "Effects/Cast_Heavy_2"],
                SWING_HEAVY, "Effects/Hit_Blunt", HIT_BLUNT),
        _attack(104, "拳击", "Fist basic: fast jab, strong on poise", A, 60, "Attack", 3,
                350, 120, 550, [1, 2, 3, 3],
                ["Effects/Cast_Fist_1", "Effects/Cast_Fist_2", "Effects/Cast_Fist_3"],
                PUNCH, "Effects/Hit_Blunt", HIT_BLUNT),
        # Blocks.
        _block(110, "格挡", "Raised guard of flesh-and-blood fighters", "Block/OnBlock", "Block/Block_1"),
        _block(111, "骨盾格挡", "Rattling guard of the dead", "Block/OnBlock", "Block/Block_2"),
        # Human enemy attacks.
        _attack(201, "交叉斩", "Cutthroat's crossing cuts, comes in bursts", A, 75, "Skill", 2,
                600, 300, 500, [1, 2, 3, 3],
                ["Effects/Cast_Cross_1", "Effects/Cast_Cross_2"], SWING_LIGHT,
                "Effects/Hit_Slash", HIT_BLADE),
        _attack(202, "突进斩", "Swordsman's lunge", A, 130, "Skill", 2,
                650, 300, 600, [1, 1, 2, 2],
                ["Effects/Cast_Lunge_1", "Effects/Cast_Lunge_2"], SWING_LIGHT,
                "Effects/Hit_Slash", HIT_BLADE),
        _attack(203, "盾击", "Shield bash that ignores a guard", AB, 90, "SkillBreak", 1,
                800, 400, 700, [1, 1, 1, 1],
                ["Effects/Cast_BreakBlock"], ["Attack/Bash_Windup"],
                "Effects/Hit_Blunt", ["Hit/Hit_GuardBreak"]),
        _attack(204, "横扫", "Pike sweep", A, 120, "Skill", 2,
                700, 350, 600, [1, 1, 2, 2],
                ["Effects/Cast_Sweep_1", "Effects/Cast_Sweep_2"], SWING_THRUST,
                "Effects/Hit_Pierce", HIT_PIERCE),
        _attack(205, "穿刺", "Skewering thrust that pierces a guard", AB, 150, "SkillBreak", 1,
                900, 400, 700, [1, 1, 1, 1],
                ["Effects/Cast_BreakBlock"], ["Attack/Thrust_Windup"],
                "Effects/Hit_Pierce", ["Hit/Hit_GuardBreak"]),
        _attack(206, "地裂重击", "Overhead smash", A, 210, "Skill", 2,
                850, 450, 700, [1, 1, 1, 2],
                ["Effects/Cast_Smash_1", "Effects/Cast_Smash_2"], SWING_HEAVY,
                "Effects/Hit_Blunt", HIT_BLUNT),
        _attack(207, "蓄力冲撞", "Held charge; breaks guards; interrupt it by breaking poise", ACB, 180,
                "Charge", 1, 0, 1500, 700, [1, 1, 1, 1],
                ["Effects/Cast_Charge"], CHARGE_SE, "Effects/Hit_Blunt", ["Hit/Hit_GuardBreak"]),
        _attack(208, "连环拳", "Brawler's flurry, long series of light blows", A, 55, "Skill", 3,
                450, 100, 350, [2, 3, 4, 5],
                ["Effects/Cast_Flurry_1", "Effects/Cast_Flurry_2", "Effects/Cast_Flurry_3"], PUNCH,
                "Effects/Hit_Blunt", HIT_BLUNT),
        _attack(209, "崩掌", "Palm strike that breaks a guard", AB, 90, "SkillBreak", 1,
                700, 300, 600, [1, 1, 1, 1],
                ["Effects/Cast_BreakBlock"], ["Attack/Palm_Windup"],
                "Effects/Hit_Blunt", ["Hit/Hit_GuardBreak"]),
        # Skeleton attacks.
        _attack(301, "碎骨斩", "Bone cleave", A, 140, "Skill", 2,
                700, 350, 650, [1, 1, 2, 2],
                ["Effects/Cast_Bone_1", "Effects/Cast_Bone_2"], BONE_SE,
                "Effects/Hit_Slash", HIT_BONE),
        _attack(302, "骸骨乱舞", "Rattling rend, fast series", A, 70, "Skill", 3,
                550, 250, 500, [1, 2, 3, 4],
                ["Effects/Cast_Bone_1", "Effects/Cast_Bone_2", "Effects/Cast_Bone_3"], BONE_SE,
                "Effects/Hit_Slash", HIT_BONE),
        _attack(303, "髓刺", "Marrow pierce", A, 130, "Skill", 2,
                700, 300, 650, [1, 1, 2, 2],
                ["Effects/Cast_Bone_1", "Effects/Cast_Bone_2"], BONE_SE,
                "Effects/Hit_Pierce", HIT_PIERCE),
        _attack(304, "坟土重锤", "Grave slam that breaks a guard", AB, 200, "SkillBreak", 1,
                950, 500, 700, [1, 1, 1, 1],
                ["Effects/Cast_BreakBlock"], ["Attack/Bone_Windup"],
                "Effects/Hit_Blunt", ["Hit/Hit_GuardBreak"]),
        _attack(305, "骨拳乱打", "Knuckle rattle", A, 60, "Skill", 3,
                450, 120, 400, [2, 3, 3, 4],
                ["Effects/Cast_Bone_1", "Effects/Cast_Bone_2", "Effects/Cast_Bone_3"], BONE_SE,
                "Effects/Hit_Blunt", HIT_BONE),
        _attack(306, "诅咒劈砍", "Held cursed overhead; blockable, time the release", AC, 220,
                "Charge", 1, 0, 1300, 600, [1, 1, 1, 1],
                ["Effects/Cast_CurseCharge"], CHARGE_SE, "Effects/Hit_Curse", ["Hit/Hit_Curse"]),
        # Boss attacks.
        _attack(401, "首领劈刀", "Chief's cleaver", A, 240, "Skill", 2,
                900, 450, 500, [1, 1, 1, 2],
                ["Effects/Cast_Smash_1", "Effects/Cast_Smash_2"], SWING_HEAVY,
                "Effects/Hit_Blunt", HIT_BLUNT),
        _attack(402, "典狱审判", "Warden's judgment, breaks a guard", AB, 180, "SkillBreak", 1,
                1000, 400, 600, [1, 1, 1, 1],
                ["Effects/Cast_BreakBlock"], ["Attack/Bash_Windup"],
                "Effects/Hit_Slash", ["Hit/Hit_GuardBreak"]),
        _attack(403, "铁掌连打", "Iron palm flurry", A, 60, "Skill", 3,
                450, 100, 300, [3, 3, 4, 5],
                ["Effects/Cast_Flurry_1", "Effects/Cast_Flurry_2", "Effects/Cast_Flurry_3"], PUNCH,
                "Effects/Hit_Blunt", HIT_BLUNT),
        _attack(404, "巨像震地", "Colossus quake: held, breaks guards", ACB, 120, "Charge", 1,
                0, 1700, 800, [1, 1, 1, 1],
                ["Effects/Cast_Charge"], CHARGE_SE, "Effects/Hit_Quake", ["Hit/Hit_GuardBreak"]),
        _attack(405, "巫妖之枪", "Lich's lance, series of thrusts", A, 160, "Skill", 3,
                750, 300, 500, [1, 2, 2, 3],
                ["Effects/Cast_Soul_1", "Effects/Cast_Soul_2", "Effects/Cast_Soul_3"], SWING_THRUST,
                "Effects/Hit_Soul", HIT_PIERCE),
        _attack(406, "灵魂撕裂", "Soul rend: slow, heavy thrust made to be perfect-blocked", A, 200, "Skill", 1,
                900, 400, 600, [1, 1, 1, 1],
                ["Effects/Cast_SoulCharge"], ["Attack/Soul_Windup"], "Effects/Hit_Soul", ["Hit/Hit_Soul"]),
        _attack(407, "双牙之舞", "Blade dancer's twin-fang dance", A, 65, "Skill", 3,
                500, 200, 400, [2, 3, 4, 4],
                ["Effects/Cast_Cross_1", "Effects/Cast_Cross_2", "Effects/Cast_Cross_1"], SWING_LIGHT,
                "Effects/Hit_Slash", HIT_BLADE),
    ]
    return rows
