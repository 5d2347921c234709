"""Buff configurations.

Player buffs come from talents (passive skills of type AddBuff) and story
lines; enemy buffs from monster and role passives. Auras (the kinds whose
battle rule has no effect) are the visual identity of some foes: they carry
a lasting effect on the body and nothing else.
"""

from .common import POINT_BODY, POINT_HPBAR, POINT_NODE

HEAL = "Effects/Buff_Heal"
NOTICE = "System/UI/BuffNotice/"


def _buff(bid, name, group, cls, life=0, base=(), start="", start_point=0,
          vfx="", vfx_point=0, vfxs=(), audios=(), notice=""):
    return {"ID": bid, "Name": name, "Group": group, "Class": cls, "Life": life,
            "BaseValues": list(base), "StartVFX": start,
            "StartVfxPoint": start_point, "VFX": vfx, "VfxPoint": vfx_point,
            "VFXs": list(vfxs), "Audios": list(audios),
            "MsgObj": NOTICE + notice if notice else ""}


BUFFS = [
    # The stun marker a poise break puts on every role.
    _buff(10002, "眩晕", "DizBuff", "DizBuff", 0, start="Effects/Buff_StunStart",
          start_point=POINT_HPBAR, vfx="Effects/Buff_Stun", vfx_point=POINT_HPBAR,
          notice="Buff_Stun"),
    # Talent buffs of the player.
    _buff(10101, "吸血", "SuckBlood", "SuckBloodBuff", vfxs=[HEAL], notice="Buff_SuckBlood"),
    _buff(10102, "吸血强化", "SuckBloodPlus", "SuckBloodBuff", vfxs=[HEAL]),
    _buff(10103, "重生", "Reborn", "RebornBuff", start="Effects/Buff_RebornStart",
          start_point=POINT_BODY, vfxs=["Effects/Buff_Reborn"], audios=["Buff/Buff_Reborn"],
          notice="Buff_Reborn"),
    _buff(10104, "寒霜反击", "Snow", "SnowBuff", vfx="Effects/Aura_Frost", vfx_point=POINT_NODE,
          vfxs=["Effects/Buff_FrostHit"], audios=["Buff/Buff_Frost"], notice="Buff_Snow"),
    _buff(10105, "风暴蓄能", "Storm", "StormBuff", vfxs=["Effects/Buff_StormHit"],
          audios=["Buff/Buff_Storm"], notice="Buff_Storm"),
    _buff(10106, "雷鸣", "Thunder", "ThunderBuff", vfxs=["Effects/Buff_ThunderHit"],
          audios=["Buff/Buff_Thunder"], notice="Buff_Thunder"),
    _buff(10107, "狱火", "Hell", "HellBuff", vfxs=["Effects/Buff_HellFire"],
          audios=["Buff/Buff_HellFire"], notice="Buff_Hell"),
    _buff(10108, "龙心", "DragonHeart", "DraonHeartBuff", vfx="Effects/Aura_Dragon",
          vfx_point=POINT_NODE, notice="Buff_DragonHeart"),
    _buff(10109, "刃心", "BladeHeart", "BladeHeartBuff", notice="Buff_BladeHeart"),
    _buff(10110, "坚刃", "BladeHit", "BladeHitBuff", notice="Buff_BladeHit"),
    _buff(10111, "武士道", "Samurai", "SamuraiBuff", notice="Buff_Samurai"),
    _buff(10112, "战意", "BattleSpirit", "BattleSpriteBuff", notice="Buff_BattleSpirit"),
    _buff(10113, "赤鬼", "RedDemon", "RedDemonBuff", vfxs=[HEAL], notice="Buff_RedDemon"),
    _buff(10114, "战士之渴", "Warrior", "WarriorBuff", vfxs=[HEAL], notice="Buff_Warrior"),
    _buff(10115, "静心", "Self", "SelfBuff", vfxs=[HEAL], notice="Buff_Self"),
    _buff(10116, "专注", "Focus", "FocusBuff", notice="Buff_Focus"),
    _buff(10117, "磐石", "Rock", "RockBuff", notice="Buff_Rock"),
    _buff(10118, "稳固架势", "DefensePoise", "DefensePoiseBuff", notice="Buff_DefensePoise"),
    _buff(10119, "炎返", "Yanfan", "YanfanBuff", vfxs=["Effects/Buff_Flame"], notice="Buff_Yanfan"),
    _buff(10120, "财运", "ExtraGold", "ExtraGoldBuff", notice="Buff_ExtraGold"),
    _buff(10121, "嗜杀", "KillHeal", "KillHealBuff", vfxs=[HEAL], notice="Buff_KillHeal"),
    _buff(10122, "不动心", "Monk", "MonkBuff", notice="Buff_Monk"),
    _buff(10123, "修罗", "Xiuluo", "XiuluoBuff", vfxs=["Effects/Buff_Xiuluo"],
          audios=["Buff/Buff_Xiuluo"], notice="Buff_Xiuluo"),
    _buff(10124, "嗜杀强化", "KillHealPlus", "KillHealBuff", vfxs=[HEAL]),
    # Character signatures: own groups, so the matching talent still stacks.
    _buff(10127, "骑士之心", "KnightResolve", "SelfBuff", vfxs=[HEAL], notice="Buff_Self"),
    _buff(10128, "巨像", "JuggernautRock", "RockBuff", notice="Buff_Rock"),
    _buff(10129, "禅定", "MonkStillness", "MonkBuff", notice="Buff_Monk"),
    # Story gifts (dialogue AddBuff); they run out.
    _buff(10125, "神龛庇佑", "ShrineFocus", "FocusBuff", 90, start="Effects/Buff_Blessing",
          start_point=POINT_BODY, notice="Buff_Focus"),
    _buff(10126, "商队谢礼", "CaravanGold", "ExtraGoldBuff", 120, start="Effects/Buff_Blessing",
          start_point=POINT_BODY, notice="Buff_ExtraGold"),
    # Enemy buffs.
    _buff(10201, "招架", "FoeBlock", "BlockBuff", vfx="Effects/Aura_Guard", vfx_point=POINT_NODE),
    _buff(10202, "破势", "FoeForce", "ForceAttackBuff"),
    _buff(10203, "金刚身", "FoeIronBody", "WuSengTBuff", vfx="Effects/Aura_Iron", vfx_point=POINT_BODY),
    _buff(10204, "雷霆之主", "FoeThunder", "ThunderBuff", vfx="Effects/Aura_Storm",
          vfx_point=POINT_BODY, vfxs=["Effects/Buff_ThunderHit"], audios=["Buff/Buff_Thunder"]),
    _buff(10205, "蛮力", "FoeRock", "RockBuff"),
    _buff(10206, "坚忍", "FoeMonk", "MonkBuff"),
    _buff(10207, "狂刃", "FoeSamurai", "SamuraiBuff"),
    _buff(10208, "汲魂", "FoeSuckBlood", "SuckBloodBuff", vfxs=[HEAL]),
    _buff(10209, "地狱之火", "FoeHell", "HellBuff", vfxs=["Effects/Buff_HellFire"],
          audios=["Buff/Buff_HellFire"]),
    _buff(10210, "龙血", "FoeDragonHeart", "DraonHeartBuff"),
    # Auras: look only.
    _buff(10301, "火焰光环", "AuraFire", "FireBuff", base=[0], vfx="Effects/Aura_Fire", vfx_point=POINT_BODY),
    _buff(10302, "诅咒光环", "AuraCurse", "CurseBuff", base=[0], vfx="Effects/Aura_Curse", vfx_point=POINT_BODY),
    _buff(10303, "幽魂光环", "AuraGhost", "GhostBuff", vfx="Effects/Aura_Ghost", vfx_point=POINT_BODY),
    _buff(10304, "枯骨光环", "AuraBone", "SkeletonBuff", vfx="Effects/Aura_Bone", vfx_point=POINT_BODY),
    _buff(10305, "锈蚀光环", "AuraRust", "RustyWeaponEffectBuff", base=[0], vfx="Effects/Aura_Rust",
          vfx_point=POINT_NODE),
    _buff(10306, "重压光环", "AuraHeavy", "HeavyWeaponBuff", vfx="Effects/Aura_Heavy", vfx_point=POINT_NODE),
    _buff(10307, "怒火光环", "AuraRage", "DamageAddBuff", vfx="Effects/Aura_Rage", vfx_point=POINT_BODY),
    _buff(10308, "疾风光环", "AuraSwift", "AttackEffectBuff", vfx="Effects/Aura_Swift", vfx_point=POINT_NODE),
]

# Every buff kind the game registers by class name.
ALL_KINDS = [
    "AttackEffectBuff", "BattleSpriteBuff", "BladeHeartBuff", "BladeHitBuff",
    "BlockBuff", "CurseBuff", "DamageAddBuff", "DefensePoiseBuff", "DizBuff",
    "DraonHeartBuff", "ExtraGoldBuff", "FireBuff", "FocusBuff",
    "ForceAttackBuff", "GhostBuff", "HeavyWeaponBuff", "HellBuff",
    "HellKillBuff", "KillHealBuff", "MonkBuff", "RebornBuff", "RedDemonBuff",
    "RockBuff", "RustyWeaponEffectBuff", "SamuraiBuff", "SelfBuff",
    "SkeletonBuff", "SnowBuff", "StormBuff", "SuckBloodBuff", "ThunderBuff",
    "WarriorBuff", "WuSengBuff", "WuSengTBuff", "XiuluoBuff", "YanfanBuff",
]

# Set pieces: the execution window the final story grants after ten perfect
# blocks, and the true iron body of the late monks (immune until broken,
# then any blow ends them).
BUFFS += [
    _buff(10401, "斩杀", "Execute", "HellKillBuff", 6, start="Effects/Buff_Blessing",
          start_point=POINT_BODY, vfx="Effects/Aura_Execute", vfx_point=POINT_NODE,
          notice="Buff_Execute"),
    _buff(10402, "武僧真身", "TrueMonk", "WuSengBuff", vfx="Effects/Aura_Iron", vfx_point=POINT_BODY),
]

# How many passive-skill values each kind reads through SetValue.
VALUES_READ = {
    "BlockBuff": 2, "ForceAttackBuff": 1, "GhostBuff": 2, "HeavyWeaponBuff": 1,
    "KillHealBuff": 1, "SuckBloodBuff": 1, "DamageAddBuff": 2, "SkeletonBuff": 2,
    "BattleSpriteBuff": 3, "XiuluoBuff": 2, "RedDemonBuff": 2,
}
