"""Buff notices: the small icons the battle status screen shows while the
player holds a buff (BuffCfg.MsgObj). Each is the buff's icon on a plate,
with a CanvasGroup the screen dims when the buff is idle and a Slider the
screen fills with the buff's value.
"""

NOTICES = {
    "Buff_Stun": "Training/stun", "Buff_SuckBlood": "Skill/vampire", "Buff_Reborn": "Skill/blessing",
    "Buff_Snow": "Skill/frost_counter", "Buff_Storm": "Skill/storm", "Buff_Thunder": "Skill/thunder",
    "Buff_Hell": "Skill/hellfire", "Buff_DragonHeart": "Skill/dragon_heart",
    "Buff_BladeHeart": "Skill/blade_heart", "Buff_BladeHit": "Skill/blade_hit",
    "Buff_Samurai": "Skill/samurai", "Buff_BattleSpirit": "Skill/battle_spirit",
    "Buff_RedDemon": "Skill/red_demon", "Buff_Warrior": "Skill/warrior", "Buff_Self": "Skill/knight",
    "Buff_Focus": "Skill/focus", "Buff_Rock": "Skill/rock", "Buff_DefensePoise": "Skill/stalwart",
    "Buff_Yanfan": "Skill/yanfan", "Buff_ExtraGold": "Skill/fortune", "Buff_KillHeal": "Skill/bloodlust",
    "Buff_Monk": "Skill/monk", "Buff_Xiuluo": "Skill/asura", "Buff_Execute": "Skill/brutal",
}
SIZE = 88  # a touch target at the reference size (docs/art.md)


def rect(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "anchoredPosition": list(pos),
            "sizeDelta": list(size), "pivot": list(pivot)}


def notice(name, icon):
    return {
        "type": "prefab", "name": name, "layer": 5,
        "rectTransform": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (SIZE, SIZE)),
        "components": [{"class": "CanvasGroup", "fields": {"alpha": 1}},
                       {"class": "Image", "fields": {"sprite": icon, "raycastTarget": False}}],
        "children": [{
            "name": "Slider", "layer": 5,
            "rectTransform": rect((0, 0), (1, 0), (0, -4), (-8, 10), (0.5, 1)),
            "components": [{"class": "Image", "fields": {"raycastTarget": False,
                                                         "color": [0.1, 0.06, 0.06, 0.85]}},
                           {"class": "Slider", "fields": {"fillRect": "Slider/Fill", "interactable": False,
                                                          "value": 1}}],
            "children": [{"name": "Fill", "layer": 5,
                          "rectTransform": rect((0, 0), (1, 1), (0, 0), (-2, -2)),
                          "components": [{"class": "Image", "fields": {"raycastTarget": False,
                                                                       "color": [0.94, 0.76, 0.31, 1]}}]}],
        }],
    }


OWNED_DIRS = ["System/UI/BuffNotice"]


def files():
    return {f"System/UI/BuffNotice/{n}.json": notice(n, icon) for n, icon in NOTICES.items()}
