#!/usr/bin/env python3
"""Writes the battle HUD prefabs into assets/System/UI/: the control and information screens,
the life bars, the floating numbers and the pop-up information list. Run after changing a
layout; the JSON files are the game's data.

    python3 tools/ui/battle_hud.py            write them
    python3 tools/ui/battle_hud.py --check    exit 1 naming the files that differ
"""
import json, os, sys
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets")
CHECK = "--check" in sys.argv[1:]
DIFFERENT = []

def rect(amin=(0.5,0.5), amax=None, pos=(0,0), size=(100,100), pivot=None):
    amax = amax or amin
    r = {"anchorMin": list(amin), "anchorMax": list(amax), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot: r["pivot"] = list(pivot)
    return r
FULL = rect((0,0),(1,1),(0,0),(0,0))

def node(name, r, comps=None, children=None, active=True, tag=None):
    n = {"name": name, "layer": 5, "rectTransform": r}
    if tag: n["tag"] = tag
    if not active: n["active"] = False
    if comps: n["components"] = comps
    if children: n["children"] = children
    return n

def comp(cls, **fields):
    c = {"class": cls}
    if fields: c["fields"] = fields
    return c

def img(color=(1,1,1,1), sprite=None, ray=False):
    f = {"color": list(color), "raycastTarget": ray}
    if sprite: f["sprite"] = sprite
    return comp("Image", **f)

def text(t="", size=30, color=(1,1,1,1), align=4, overflow=None):
    f = {"text": t, "fontSize": size, "alignment": align, "color": list(color), "raycastTarget": False}
    if overflow is not None: f["horizontalOverflow"] = overflow
    return comp("Text", **f)

def tint(entry, children=False):
    return comp("ColorAssistTint", entry=entry, children=children) if children else comp("ColorAssistTint", entry=entry)

def slider(name, r, fill_entry, fill_color, value, path, back=None):
    fill = node("Fill", FULL, [img(fill_color)] + ([tint(fill_entry)] if fill_entry else []))
    comps = [comp("Slider", fillRect=path + "/Fill", value=value, interactable=False)]
    return node(name, r, comps, [fill])

def prefab(name, root_rect, comps, children, active=True):
    p = {"type": "prefab", "name": name, "layer": 5, "rectTransform": root_rect, "components": comps, "children": children}
    if not active: p["active"] = False
    return p

def write(path, doc):
    full = os.path.join(OUT, path + ".json")
    text = json.dumps(doc, indent=1, ensure_ascii=False) + "\n"
    old = open(full, encoding="utf-8").read() if os.path.exists(full) else None
    if old == text:
        return
    if CHECK:
        DIFFERENT.append(path)
        return
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)

DARK = (0.06, 0.05, 0.07, 0.8)

def bar_children(width, hp_entry, player):
    h = 36
    kids = [
        node("Name", rect((0.5,1),(0.5,1),(0,-4),(width,40),(0.5,1)), [text("", 30, (1,0.95,0.85,1))]),
        node("HpBack", rect((0.5,0.5),(0.5,0.5),(0,4),(width,h)), [img(DARK)], [
            slider("Follow", FULL, "HpTrail", (0.95,0.83,0.42,1), 0, "HpBack/Follow"),
            slider("Hp", FULL, hp_entry, (0.3,0.79,0.3,1), 1, "HpBack/Hp"),
            node("HpCount", FULL, [text("", 28, (1,1,1,1))]),
        ]),
        node("PoiseBack", rect((0.5,0.5),(0.5,0.5),(14,-26),(width-28,16)), [img(DARK)], [
            slider("Poise", FULL, "Poise", (0.91,0.64,0.23,1), 0, "PoiseBack/Poise"),
        ]),
        node("PoiseIcon", rect((0.5,0.5),(0.5,0.5),(-width/2+10,-26),(30,30)), [img(sprite="UI/Battle/icon_poise")]),
        node("Stun", rect((0.5,0.5),(0.5,0.5),(width/2+40,4),(64,64)), [img(sprite="UI/Battle/icon_stun")], [
            slider("Left", rect((0.5,0),(0.5,0),(0,-8),(64,8)), None, (1,0.88,0.54,1), 0, "Stun/Left"),
        ], active=False),
    ]
    if not player:
        kids.append(node("AttackBack", rect((0.5,0.5),(0.5,0.5),(0,-42),(width,8)), [img(DARK)], [
            slider("Attack", FULL, None, (1,1,1,0.85), 0, "AttackBack/Attack")]))
    else:
        kids.append(node("ExpBack", rect((0.5,0.5),(0.5,0.5),(0,-44),(width,10)), [img(DARK)], [
            slider("ExpLate", FULL, None, (0.55,0.75,1,0.5), 0, "ExpBack/ExpLate"),
            slider("Exp", FULL, None, (0.55,0.75,1,1), 0, "ExpBack/Exp")]))
        kids.append(node("Level", rect((0.5,0.5),(0.5,0.5),(-width/2-40,4),(64,48)), [img((0.54,0.13,0.13,1))], [
            node("Text", FULL, [text("0", 32, (1,0.95,0.85,1))])]))
    return kids

def bar_fields(player):
    f = {"hpSlider": "HpBack/Hp", "followSlider": "HpBack/Follow", "poiseSlider": "PoiseBack/Poise",
         "StunSlider": "Stun/Left", "Name": "Name", "HpCount": "HpBack/HpCount", "StunObj": "Stun"}
    if player:
        f.update({"ExpBar": "ExpBack/Exp", "ExpBarLate": "ExpBack/ExpLate", "Level": "Level/Text", "ExpBarSpeed": 3})
    else:
        f["AttackSlider"] = "AttackBack/Attack"
    return f

# The bars' own rect spans the level badge and the stun mark on either side, so the clamp that
# keeps a bar on screen keeps all of it there.
BAR_SPAN = 420 + 2 * 72

write("System/UI/EnemyHPBar", prefab("EnemyHPBar", rect(size=(BAR_SPAN,110)), [comp("Animator", controller="UI/Battle/HPBarAnim"), comp("HPBarInfo", Animator=".", **bar_fields(False))], bar_children(420, "EnemyHp", False)))
write("System/UI/PlayerHPBar", prefab("PlayerHPBar", rect(size=(BAR_SPAN,110)), [comp("Animator", controller="UI/Battle/HPBarAnim"), comp("HPBarInfoPlayer", Animator=".", **bar_fields(True))], bar_children(420, "PlayerHp", True)))

def info(name, size, entry, color, mark=None):
    kids = [node("Text", FULL, [text("", size, color, 4, 1), tint(entry)])]
    if mark:
        kids.append(node("Mark", rect((0.5,0.5),(0.5,0.5),(-150,0),(size*0.8,size*0.8)), [img(color, mark), tint(entry)]))
    return prefab(name, rect(size=(320, size+20)), [comp("PopInfo", infoTxt="Text", rise=90, riseTime=0.5, fadeStart=0.5, fadeTime=0.4)], kids)

write("System/UI/Info_Damage", info("Info_Damage", 56, "DamagePhysical", (1,1,1,1)))
write("System/UI/Info_Damage_C", info("Info_Damage_C", 80, "DamageCritical", (1,0.23,0.19,1), "UI/Battle/mark_critical"))
write("System/UI/Info_Damage_M", info("Info_Damage_M", 56, "DamageMagical", (0.61,0.42,1,1), "UI/Battle/mark_magical"))
write("System/UI/Info_Damage_R", info("Info_Damage_R", 56, "DamageTrue", (1,0.35,0.63,1), "UI/Battle/mark_true"))
write("System/UI/Info_Miss", info("Info_Miss", 44, "Miss", (0.75,0.75,0.75,1)))
write("System/UI/Info_Gold", info("Info_Gold", 48, "Gold", (1,0.84,0.25,1), "UI/Battle/icon_gold"))

write("System/UI/BattleInfoUI", prefab("BattleInfoUI", FULL,
    [comp("Canvas"), comp("BattleInfoUI", UIStack=1, UIType=0, zDeep=40, infoParent="Frame")],
    [node("Frame", FULL)]))

def block_timing_label():
    # Over the block button: how each block was timed, and the practice tally under it.
    return node("Timing", rect((0.5,0), (0.5,0), (0, 620), (700, 150)), [comp("BlockTimingLabel")], [
        node("Label", rect((0,1), (1,1), (0,-40), (0,80)), [text("", 48, (1,0.86,0.45,1), 4)]),
        node("Tally", rect((0,0), (1,0), (0,25), (0,50)), [text("", 32, (1,0.95,0.85,1), 4)])])

def button(name, amin, pos, sprite):
    return node(name, rect(amin, amin, pos, (300,300)), [img(sprite=sprite, ray=True), comp("TouchButton", longTouchTime=0.1)])

write("System/UI/BattleControllUI", prefab("BattleControllUI", FULL,
    [comp("Canvas"), comp("BattleControllUI", UIStack=1, UIType=0, zDeep=30, blockBtn="Frame/Block", attackBtn="Frame/Attack")],
    [node("Frame", FULL, None, [
        button("Block", (0,0), (230, 330), "UI/Battle/btn_block"),
        button("Attack", (1,0), (-230, 330), "UI/Battle/btn_attack"),
        block_timing_label()])]))

write("System/UI/PopInfoUI", prefab("PopInfoUI", FULL,
    [comp("Canvas"), comp("PopInfoUI", UIStack=3, UIType=0, zDeep=10, Path="System/UI/PopInfoUIItem", Node="Frame/Lines",
                          Padding=76, PopDelay=0.1, InfoLife=0.25)],
    [node("Frame", FULL, None, [node("Lines", rect((0.5,0.5),(0.5,0.5),(0,300),(10,10)))])]))

write("System/UI/PopInfoUIItem", prefab("PopInfoUIItem", rect(size=(700,68)),
    [img((0.06,0.05,0.07,0.75)), comp("PopInfoUIItem", Delay=1.6, Icon="Icon", Str="Str")],
    [node("Icon", rect((0,0.5),(0,0.5),(44,0),(52,52)), [img()]),
     node("Str", rect((0,0),(1,1),(40,0),(-100,0)), [text("", 34, (1,0.95,0.85,1), 4)])]))

if DIFFERENT:
    print("battle_hud: differ from the generator: " + ", ".join(DIFFERENT))
    sys.exit(1)
