#!/usr/bin/env python3
"""Writes the lobby-side screen prefabs into assets/System/UI/ (and their list items into
assets/System/UI/Items/). Run after changing a layout; the JSON files are the game's data.

    python3 tools/ui/screens.py            write them
    python3 tools/ui/screens.py --check    exit 1 naming the files that differ
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from kit import *  # noqa: E402,F401,F403

ROOT = Path(__file__).resolve().parents[2]
UI_DIR = ROOT / "assets/System/UI"
ITEM_DIR = UI_DIR / "Items"

STACK_BOTTOM, STACK_NORMAL, STACK_TOP, STACK_SYSTEM = 0, 1, 2, 3
NORMAL, FULL, MODEL, MODEL_STAY, GUIDE = 0, 1, 2, 3, 4

TOP_BAR = 180   # the lobby's currency bar
TAB_BAR = 210   # the lobby's tab bar

# Tab pages sit between the lobby's two bars.
PAGE = fill(0, top=TOP_BAR, bottom=TAB_BAR)

ICON_GOLD = "UI/Lobby/icon_gold"
ICON_DIAMOND = "UI/Lobby/icon_diamond"
ICON_STAMINA = "UI/Lobby/icon_stamina"


def title(tid, y=40, size=56, name="Title", height=90):
    return label(name, top_strip(height, y, 40), tid=tid, size=size, color=GOLD)


def popup_panel(w, h, children, name="Panel", pos=(0, 0)):
    """A centred modal panel with a double gold rim."""
    inner = node("Inner", fill(14), [image(GOLD_DIM)], [node("Body", fill(3), [image(INK)])])
    return node(name, rect((0.5, 0.5), pos, (w, h)), [image(GOLD, ray=True)],
                [node("Body", fill(5), [image(INK_DEEP)]), inner, *children])


# ---------------------------------------------------------------- new player, loading

def newer_warning():
    panel = popup_panel(900, 980, [
        title(180054, y=70, size=60),
        node("Rule", rect((0.5, 1), (0, -190), (700, 4)), [image(GOLD_DIM)]),
        label("Desc", fill(0, top=230, bottom=260, left=80, right=80), tid=180055, size=40,
              align=UPPER_CENTER),
        button("GoBtn", rect((0.5, 0), (0, 90), (600, 140), pivot=(0.5, 0)), tid=180063,
               size=48),
    ])
    return screen("NewerWarrningUI", stack=STACK_TOP, ui_type=MODEL_STAY,
                  frame_children=[panel], fields={"goBtn": "Frame/Panel/GoBtn"})


def loading():
    bar = node("Bar", rect((0.5, 0), (0, 300), (860, 44)), [image(GOLD_DIM)], [
        node("Track", fill(4), [image(INK_DEEP)]),
        node("Fill", fill(6), [image(GOLD, type=3, fillMethod=0, fillAmount=0)]),
    ])
    cover = node("Cover", fill(), [image(INK_DEEP, ray=True)])
    bg = node("BG", fill(), [comp("CanvasGroup")], [
        node("Sky", fill(), [image([0.55, 0.5, 0.55, 1], "UI/Start/start_bg")]),
        label("Title", rect((0.5, 0.5), (0, 200), (1000, 200)), "VORNEL", size=130,
              color=GOLD, font="Fonts/font_eu", tag="CustomFont"),
        bar,
        label("Percent", rect((0.5, 0), (0, 380), (400, 70)), "0%", size=44, color=CREAM),
        label("Tip", rect((0.5, 0), (0, 200), (900, 70)), tid=131005, size=36, color=MUTED),
    ])
    return screen("LoadingUI", stack=STACK_SYSTEM, ui_type=FULL, frame_children=[cover, bg],
                  fields={"bar": "Frame/BG/Bar/Fill", "percent": "Frame/BG/Percent",
                          "cover": "Frame/Cover", "background": "Frame/BG"})


# ---------------------------------------------------------------- lobby

def currency(name, x, sprite, w=270):
    return node(name, rect((0, 1), (x, -50), (w, 100), pivot=(0, 1)),
                [image(GOLD_DIM, ray=True), comp("Button")], [
                    node("Body", fill(3), [image(INK_DEEP)]),
                    node("Icon", rect((0, 0.5), (8, 0), (84, 84), pivot=(0, 0.5)),
                         [image(None, sprite)]),
                    label("Value", fill(0, left=96, right=14), "0", size=40, color=CREAM,
                          align=MIDDLE_RIGHT, rich=True),
                ])


TABS = [("Chapter", 120000), ("Training", 120005), ("Role", 120004), ("Equipment", 120003),
        ("Shop", 120001), ("BackPack", 120002), ("Mission", 131013)]


def tab(name, tid, i):
    w = 1080 / len(TABS)
    on = node("On", fill(0), [image(GOLD)], [
        node("Body", fill(0, top=6), [image(RED)])])
    dot = node("RedPoint", rect((1, 1), (-14, -14), (30, 30), pivot=(1, 1)),
               [image(WARN)], active=False)
    return node(name, rect((0, 0), (i * w, 0), (w, TAB_BAR), pivot=(0, 0)),
                [image(INK, ray=True),
                 comp("Toggle", isOn=False, group="Frame/Tabs"), comp("LobbyToggleItem")],
                [node("Edge", rect((0, 0), (0, 0), (2, TAB_BAR), pivot=(0, 0)),
                      [image(GOLD_DIM)]),
                 on, label("Label", fill(0, left=4, right=4, top=30, bottom=30), tid=tid,
                           size=30, color=CREAM), dot])


def lobby():
    top = node("Top", top_strip(TOP_BAR), [image(INK_DEEP, ray=True)], [
        node("Rim", rect((0, 0), (0, 0), (0, 4), anchor_max=(1, 0), pivot=(0.5, 0)),
             [image(GOLD_DIM)]),
        currency("Stamina", 30, ICON_STAMINA),
        currency("Gold", 320, ICON_GOLD),
        currency("Diamond", 610, ICON_DIAMOND, w=260),
        node("Setting", rect((1, 1), (-30, -50), (120, 100), pivot=(1, 1)),
             [image(GOLD_DIM, ray=True), comp("Button")], [
                 node("Body", fill(3), [image(INK_DEEP)]),
                 node("Icon", rect((0.5, 0.5), (0, 0), (76, 76)), [image(None, "UI/Lobby/icon_gear")]),
             ]),
    ])
    tabs = node("Tabs", rect((0, 0), (0, 0), (0, TAB_BAR), anchor_max=(1, 0), pivot=(0.5, 0)),
                [image(INK_DEEP, ray=True), comp("ToggleGroup", allowSwitchOff=False)],
                [node("Rim", rect((0, 1), (0, 0), (0, 4), anchor_max=(1, 1), pivot=(0.5, 1)),
                      [image(GOLD_DIM)]),
                 *[tab(n, t, i) for i, (n, t) in enumerate(TABS)]])
    sky = node("Sky", fill(), [image([0.42, 0.38, 0.44, 1], "UI/Start/start_bg")])
    fields = {f"{n[0].lower()}{n[1:]}Toggle": f"Frame/Tabs/{n}" for n, _ in TABS}
    fields.update({"staminaBtn": "Frame/Top/Stamina", "goldBtn": "Frame/Top/Gold",
                   "diamondBtn": "Frame/Top/Diamond", "settingBtn": "Frame/Top/Setting",
                   "staminaValue": "Frame/Top/Stamina/Value", "goldValue": "Frame/Top/Gold/Value",
                   "diamondValue": "Frame/Top/Diamond/Value",
                   "missionRedPoint": "Frame/Tabs/Mission/RedPoint",
                   "trainingRedPoint": "Frame/Tabs/Training/RedPoint"})
    return screen("LobbyUI", stack=STACK_BOTTOM, ui_type=NORMAL, z=50,
                  frame_children=[sky, top, tabs], fields=fields)


def stamina_info():
    panel = popup_panel(900, 900, [
        title(131054, y=60),
        node("Icon", rect((0.5, 1), (0, -170), (120, 120), pivot=(0.5, 1)),
             [image(None, ICON_STAMINA)]),
        label("Value", rect((0.5, 1), (0, -300), (600, 80), pivot=(0.5, 1)), "0/30", size=56,
              color=GOLD),
        label("Desc", rect((0.5, 1), (0, -390), (760, 170), pivot=(0.5, 1)), tid=121000,
              size=34, align=UPPER_CENTER),
        label("Countdown", rect((0.5, 1), (0, -570), (760, 60), pivot=(0.5, 1)), size=36,
              color=CREAM),
        label("Full", rect((0.5, 1), (0, -570), (760, 60), pivot=(0.5, 1)), tid=121003,
              size=36, color=GREEN, active=False),
        button("AdBtn", rect((0.5, 0), (0, 70), (640, 130), pivot=(0.5, 0)), tid=121001,
               size=40),
        close_button(),
    ])
    return screen("StaminaInfoUI", stack=STACK_TOP, ui_type=MODEL, frame_children=[panel],
                  fields={"countdown": "Frame/Panel/Countdown", "full": "Frame/Panel/Full",
                          "value": "Frame/Panel/Value", "adBtn": "Frame/Panel/AdBtn",
                          "closeBtn": "Frame/Panel/CloseBtn"})


SETTING_ROWS = [("Music", 180050), ("Sound", 180051), ("ColorAssist", 182001),
                ("Shake", 131067), ("AutoAttack", 131066)]


def setting_row(name, tid, y):
    return node(name, rect((0.5, 1), (0, -y), (780, 120), pivot=(0.5, 1)), [image(INK_SOFT)], [
        label("Label", fill(0, left=30, right=240), tid=tid, size=40, align=MIDDLE_LEFT),
        switch("Switch", rect((1, 0.5), (-30, 0), (180, 92), pivot=(1, 0.5))),
    ])


def lobby_setting():
    rows = [setting_row(n, t, 200 + i * 140) for i, (n, t) in enumerate(SETTING_ROWS)]
    y = 200 + len(rows) * 140 + 30
    panel = popup_panel(900, y + 210 + TIMING_ENTRY_HEIGHT + CONTROLS_ENTRY_HEIGHT, [
        # Three taps on the title open the developer console.
        node("Title", top_strip(100, 40, 120), [image(CLEAR, ray=True), comp("Button")],
             [label("Label", fill(), tid=180052, size=56, color=GOLD)]),
        *rows,
        button("LanguageBtn", rect((0.5, 1), (0, -y), (600, 130), pivot=(0.5, 1)), tid=131007,
               size=44, style="secondary"),
        button("DebugBtn", rect((0.5, 1), (0, -(y + 10)), (600, 110), pivot=(0.5, 1)),
               "Debug", size=36, style="secondary"),
        *timing_entry(y + 150),
        *controls_entry(y + 150 + TIMING_ENTRY_HEIGHT),
        close_button(),
    ])
    fields = {f"{n[0].lower()}{n[1:]}Toggle": f"Frame/Panel/{n}/Switch" for n, _ in SETTING_ROWS}
    fields.update({"languageBtn": "Frame/Panel/LanguageBtn", "debugBtn": "Frame/Panel/DebugBtn",
                   "debugCountBtn": "Frame/Panel/Title", "closeBtn": "Frame/Panel/CloseBtn"})
    fields.update(timing_entry_fields())
    fields.update(controls_entry_fields())
    return screen("LobbySettingUI", stack=STACK_TOP, ui_type=MODEL, frame_children=[panel],
                  fields=fields)


# ---------------------------------------------------------------- timing and assists

TIMING_ENTRY_HEIGHT = 150


def timing_entry(y):
    """The settings' way to the timing page, below the language button."""
    return [button("TimingBtn", rect((0.5, 1), (0, -y), (600, 130), pivot=(0.5, 1)),
                   tid=187001, size=40, style="secondary")]


def timing_entry_fields():
    return {"timingBtn": "Frame/Panel/TimingBtn"}


def timing_row(name, tid, y, control):
    return node(name, rect((0.5, 1), (0, -y), (780, 120), pivot=(0.5, 1)), [image(INK_SOFT)], [
        label("Label", fill(0, left=30, right=300), tid=tid, size=38, align=MIDDLE_LEFT),
        control,
    ])


def cycle_button(name):
    return button(name, rect((1, 0.5), (-20, 0), (260, 96), pivot=(1, 0.5)), "", size=38,
                  style="secondary", children=[])


def timing_setting():
    flash = node("Flash", rect((0.5, 1), (0, -40), (150, 150), pivot=(0.5, 1)),
                 [image(GOLD)], active=False)
    pad = node("Pad", rect((0.5, 1), (0, -210), (700, 260), pivot=(0.5, 1)),
               # The button lets the menu focus reach the pad: Confirm taps along by key or pad.
               [image(INK_SOFT, ray=True), comp("TouchButton", longTouchTime=0.1), comp("Button")],
               [label("Label", fill(), tid=187002, size=40, color=CREAM)])
    calibration = node("Calibration", rect((0.5, 1), (0, -150), (800, 740), pivot=(0.5, 1)),
                       [image(INK)], [
        flash, pad,
        label("Status", rect((0.5, 1), (0, -490), (760, 70), pivot=(0.5, 1)), "", size=38,
              color=GOLD),
        button("StartBtn", rect((0, 1), (30, -590), (360, 120), pivot=(0, 1)), tid=187003,
               size=40),
        button("ResetBtn", rect((1, 1), (-30, -590), (360, 120), pivot=(1, 1)), tid=187004,
               size=40, style="secondary"),
    ])
    speed = cycle_button("Btn")
    window = cycle_button("Btn")
    rows = [timing_row("Speed", 187005, 920, speed),
            timing_row("Window", 187006, 1060, window),
            timing_row("Feedback", 187007,
                       1200, switch("Switch", rect((1, 0.5), (-30, 0), (180, 92), pivot=(1, 0.5)),
                                    on=False))]
    panel = popup_panel(900, 1400, [
        label("Title", top_strip(90, 40, 40), tid=187001, size=52, color=GOLD),
        calibration, *rows, close_button()])
    fields = {"flash": "Frame/Panel/Calibration/Flash", "pad": "Frame/Panel/Calibration/Pad",
              "status": "Frame/Panel/Calibration/Status",
              "startBtn": "Frame/Panel/Calibration/StartBtn",
              "resetBtn": "Frame/Panel/Calibration/ResetBtn",
              "speedBtn": "Frame/Panel/Speed/Btn", "speedValue": "Frame/Panel/Speed/Btn/Label",
              "windowBtn": "Frame/Panel/Window/Btn",
              "windowValue": "Frame/Panel/Window/Btn/Label",
              "feedbackToggle": "Frame/Panel/Feedback/Switch", "closeBtn": "Frame/Panel/CloseBtn"}
    return screen("TimingSettingUI", stack=STACK_TOP, ui_type=MODEL, z=120,
                  frame_children=[panel], fields=fields)


# ---------------------------------------------------------------- practice ground

def practice_entry():
    """The chapter page's door to the practice ground, at its top left."""
    return button("Practice", rect((0, 1), (30, -30), (300, 110), pivot=(0, 1)), tid=187010,
                  size=34, style="secondary")


def practice_entry_fields():
    return {"practiceBtn": "Frame/Practice"}


def practice():
    enemy = cycle_button("Btn")
    enemy["rectTransform"] = rect((1, 0.5), (-20, 0), (460, 96), pivot=(1, 0.5))
    skill = button("Btn", rect((1, 0.5), (-20, 0), (560, 96), pivot=(1, 0.5)), "", size=30,
                   style="secondary")
    panel = popup_panel(900, 800, [
        label("Title", top_strip(90, 40, 40), tid=187011, size=52, color=GOLD),
        label("Desc", rect((0.5, 1), (0, -150), (780, 110), pivot=(0.5, 1)), tid=187012, size=32,
              color=MUTED),
        timing_row("Enemy", 180060, 290, enemy),
        node("Skill", rect((0.5, 1), (0, -430), (780, 120), pivot=(0.5, 1)), [image(INK_SOFT)], [
            label("Label", fill(0, left=30, right=580), tid=187013, size=38, align=MIDDLE_LEFT),
            skill]),
        button("StartBtn", rect((0.5, 0), (0, 70), (460, 130), pivot=(0.5, 0)), tid=180063,
               size=44),
        close_button(),
    ])
    fields = {"enemyBtn": "Frame/Panel/Enemy/Btn", "enemyName": "Frame/Panel/Enemy/Btn/Label",
              "skillBtn": "Frame/Panel/Skill/Btn", "skillName": "Frame/Panel/Skill/Btn/Label",
              "startBtn": "Frame/Panel/StartBtn", "closeBtn": "Frame/Panel/CloseBtn"}
    return screen("PracticeUI", stack=STACK_TOP, ui_type=MODEL, z=120, frame_children=[panel],
                  fields=fields)


# ---------------------------------------------------------------- controls

CONTROLS_ENTRY_HEIGHT = 150
# The actions a player can bind, in the order the controls page lists them.
CONTROL_ROWS = [("Attack", 186002), ("Block", 186003), ("Up", 186004), ("Down", 186005),
                ("Left", 186006), ("Right", 186007), ("Confirm", 186008), ("Back", 186009)]
BIND_W, BIND_H, BIND_GAP = 160, 96, 12


def controls_entry(y):
    """The settings' button to the controls page, its top `y` px below the panel's top."""
    return [button("ControlsBtn", rect((0.5, 1), (0, -y), (600, 130), pivot=(0.5, 1)),
                   tid=186001, size=44, style="secondary")]


def controls_entry_fields():
    return {"controlsBtn": "Frame/Panel/ControlsBtn"}


def binding_button(name, x):
    return node(name, rect((0, 0.5), (x, 0), (BIND_W, BIND_H), pivot=(0, 0.5)),
                [image(GOLD_DIM, ray=True), comp("Button")], [
                    node("Body", fill(3), [image(INK_DEEP)]),
                    label("Label", fill(0, left=6, right=6), "-", size=34, color=CREAM),
                ])


def control_row(name, tid, y):
    x0 = 300
    slots = [binding_button(slot, x0 + i * (BIND_W + BIND_GAP) + (24 if i >= 2 else 0))
             for i, slot in enumerate(("Key1", "Key2", "Pad1", "Pad2"))]
    return node(name, rect((0.5, 1), (0, -y), (1000, 110), pivot=(0.5, 1)), [image(INK_SOFT)], [
        label("Label", rect((0, 0.5), (30, 0), (260, 100), pivot=(0, 0.5)), tid=tid, size=36,
              align=MIDDLE_LEFT),
        *slots,
    ])


def controls():
    top = 150
    heads = [label("KeysHead", rect((0, 1), (300, -top), (2 * BIND_W + BIND_GAP, 60),
                                    pivot=(0, 1)), tid=186010, size=30, color=MUTED),
             label("PadHead", rect((0, 1), (300 + 2 * (BIND_W + BIND_GAP) + 24, -top),
                                   (2 * BIND_W + BIND_GAP, 60), pivot=(0, 1)),
                   tid=186011, size=30, color=MUTED)]
    rows_top = top + 70
    rows = node("Rows", fill(), children=[control_row(n, t, rows_top + i * 122)
                                          for i, (n, t) in enumerate(CONTROL_ROWS)])
    y = rows_top + len(CONTROL_ROWS) * 122 + 20
    rumble = node("Rumble", rect((0.5, 1), (0, -y), (1000, 120), pivot=(0.5, 1)),
                  [image(INK_SOFT)], [
                      label("Label", fill(0, left=30, right=240), tid=186012, size=40,
                            align=MIDDLE_LEFT),
                      switch("Switch", rect((1, 0.5), (-30, 0), (180, 92), pivot=(1, 0.5))),
                  ])
    y += 140
    hint = label("Hint", rect((0.5, 1), (0, -y), (960, 90), pivot=(0.5, 1)), tid=186013, size=32,
                 color=MUTED)
    y += 110
    defaults = button("DefaultsBtn", rect((0.5, 1), (0, -y), (600, 130), pivot=(0.5, 1)),
                      tid=186016, size=44, style="secondary")
    panel = popup_panel(1040, y + 180, [
        title(186001, y=40),
        *heads, rows, rumble, hint, defaults,
        close_button(),
    ])
    return screen("ControlsUI", stack=STACK_TOP, ui_type=MODEL, frame_children=[panel],
                  fields={"rows": "Frame/Panel/Rows", "hint": "Frame/Panel/Hint",
                          "rumbleToggle": "Frame/Panel/Rumble/Switch",
                          "defaultsBtn": "Frame/Panel/DefaultsBtn",
                          "closeBtn": "Frame/Panel/CloseBtn"})


def debug_console():
    field = node("Input", rect((0.5, 1), (0, -200), (800, 120), pivot=(0.5, 1)),
                 [image(INK_SOFT, ray=True), comp("InputField", textComponent="Frame/Panel/Input/Text",
                                                 placeholder="Frame/Panel/Input/Placeholder")],
                 [label("Text", fill(0, left=20, right=20), "", size=36, align=MIDDLE_LEFT),
                  label("Placeholder", fill(0, left=20, right=20), "获取装备,101,4", size=36,
                        color=MUTED, align=MIDDLE_LEFT)])
    panel = popup_panel(900, 600, [
        label("Title", top_strip(90, 50, 40), "Debug", size=48, color=GOLD),
        field,
        button("ConfirmBtn", rect((0.5, 0), (0, 70), (500, 130), pivot=(0.5, 0)), tid=1, size=44),
        close_button(),
    ])
    return screen("DebugUI", stack=STACK_SYSTEM, ui_type=MODEL_STAY, frame_children=[panel],
                  fields={"input": "Frame/Panel/Input", "confirmBtn": "Frame/Panel/ConfirmBtn",
                          "closeBtn": "Frame/Panel/CloseBtn"})


# ---------------------------------------------------------------- common dialogs

def confirm_dialog():
    panel = popup_panel(900, 760, [
        label("Title", top_strip(90, 50, 40), size=52, color=GOLD),
        label("Content", fill(0, top=170, bottom=240, left=70, right=70), size=38,
              align=UPPER_CENTER, rich=True),
        button("OkBtn", rect((0.5, 0), (190, 70), (360, 130), pivot=(0.5, 0)), size=42),
        button("CancelBtn", rect((0.5, 0), (-190, 70), (360, 130), pivot=(0.5, 0)), size=42,
               style="secondary"),
    ])
    return screen("CommonConfirmUI", stack=STACK_TOP, ui_type=MODEL_STAY, z=60,
                  frame_children=[panel],
                  fields={"title": "Frame/Panel/Title", "content": "Frame/Panel/Content",
                          "okBtn": "Frame/Panel/OkBtn", "cancelBtn": "Frame/Panel/CancelBtn"})


def desc_dialog():
    panel = popup_panel(900, 820, [
        label("Title", top_strip(90, 50, 40), size=52, color=GOLD),
        label("Desc", fill(0, top=170, bottom=130, left=70, right=70), size=36,
              align=UPPER_LEFT, rich=True),
        label("Hint", rect((0.5, 0), (0, 40), (800, 60), pivot=(0.5, 0)), tid=121004, size=30,
              color=MUTED),
    ])
    return screen("CommonDescUI", stack=STACK_TOP, ui_type=MODEL, z=60, frame_children=[panel],
                  fields={"title": "Frame/Panel/Title", "desc": "Frame/Panel/Desc"})


def resource_dialog():
    panel = popup_panel(900, 760, [
        label("Title", top_strip(90, 50, 40), size=52, color=GOLD),
        label("Content", fill(0, top=170, bottom=240, left=70, right=70), size=38,
              align=UPPER_CENTER, rich=True),
        button("ConfirmBtn", rect((0.5, 0), (0, 70), (500, 130), pivot=(0.5, 0)), size=42),
        close_button(),
    ])
    return screen("ResourceDialogUI", stack=STACK_TOP, ui_type=MODEL_STAY, z=60,
                  frame_children=[panel],
                  fields={"title": "Frame/Panel/Title", "content": "Frame/Panel/Content",
                          "button": "Frame/Panel/ConfirmBtn/Label",
                          "confirmBtn": "Frame/Panel/ConfirmBtn",
                          "closeBtn": "Frame/Panel/CloseBtn"})


def waiting():
    return screen("WaittingUI", stack=STACK_SYSTEM, ui_type=MODEL_STAY, z=60, frame_children=[
        label("Text", rect((0.5, 0.5), (0, 0), (900, 100)), tid=131005, size=44, color=CREAM)])


# ---------------------------------------------------------------- chapters

def chapter_tab():
    free = node("FreeDiamond", rect((1, 1), (-30, -30), (300, 110), pivot=(1, 1)),
                [image(None, "UI/Common/btn_secondary", ray=True), comp("Button")], [
                    node("Icon", rect((0, 0.5), (14, 0), (70, 70), pivot=(0, 0.5)),
                         [image(None, ICON_DIAMOND)]),
                    label("Label", fill(0, left=90, right=14), tid=131047, size=30)],
                active=False)
    return screen("ChapterUI", stack=STACK_NORMAL, ui_type=NORMAL, frame_rt=PAGE, frame_children=[
        label("Title", top_strip(90, 40, 360), tid=120000, size=56, color=GOLD,
              align=MIDDLE_LEFT),
        free,
        practice_entry(),
        node("Groups", fill(0, top=170, bottom=20, left=40, right=40)),
    ], fields={"groups": "Frame/Groups", "freeDiamondBtn": "Frame/FreeDiamond",
               **practice_entry_fields()})


def chapter_group_item():
    return item("ChapterGroupItem", (1000, 300), comps=[image(GOLD_DIM, ray=True),
                                                         comp("Button")], children=[
        node("Body", fill(4), [image(INK)]),
        node("Art", fill(4, right=500), [image([0.75, 0.7, 0.75, 1], "UI/Start/start_bg")], [
            node("Icon", rect((0.5, 0.5), (0, 0), (240, 240)), [image(CLEAR, None, preserveAspect=True)])]),
        label("Name", rect((1, 1), (-30, -30), (460, 80), pivot=(1, 1)), size=48, color=GOLD,
              align=MIDDLE_LEFT),
        label("Desc", rect((1, 1), (-30, -115), (460, 160), pivot=(1, 1)), size=30,
              color=MUTED, align=UPPER_LEFT),
        node("Lock", fill(4), [image([0, 0, 0, 0.6])], [
            node("Mark", rect((0.5, 0.5), (-250, 0), (110, 110)), [image(None, "UI/Lobby/lock")])],
             active=False),
    ])


def chapter_item():
    return item("ChapterItem", (760, 150), comps=[image(GOLD_DIM, ray=True), comp("Button")],
                children=[
        node("Body", fill(3), [image(INK_SOFT)]),
        label("Name", fill(0, left=40, right=140), size=42, align=MIDDLE_LEFT),
        node("Pass", rect((1, 0.5), (-30, 0), (80, 80), pivot=(1, 0.5)),
             [image(None, "UI/Lobby/check")], active=False),
        node("Lock", rect((1, 0.5), (-30, 0), (80, 80), pivot=(1, 0.5)),
             [image(None, "UI/Lobby/lock")], active=False),
    ])


def chapter_group():
    panel = popup_panel(900, 960, [
        label("Title", top_strip(90, 50, 60), size=56, color=GOLD),
        label("Desc", top_strip(130, 150, 70), size=32, color=MUTED, align=UPPER_CENTER),
        node("List", fill(0, top=310, bottom=60, left=70, right=70)),
        close_button(),
    ])
    return screen("ChapterGroupUI", stack=STACK_TOP, ui_type=MODEL, frame_children=[panel],
                  fields={"title": "Frame/Panel/Title", "desc": "Frame/Panel/Desc",
                          "list": "Frame/Panel/List", "closeBtn": "Frame/Panel/CloseBtn"})


def reward_item():
    return item("RewardItem", (150, 150), comps=[image(CLEAR, None,
                                                        ray=True), comp("Button")], children=[
        node("Back", fill(0), [image([1, 1, 1, 0.08])]),
        node("Icon", fill(16), [image(CLEAR, None)]),
        label("Count", rect((0.5, 0), (0, 4), (146, 44), pivot=(0.5, 0)), size=30,
              color=CREAM, align=LOWER_RIGHT),
    ])


def stage_toggle(name, tid, x):
    return node(name, rect((0.5, 1), (x, -200), (360, 100), pivot=(0.5, 1)),
                [image(GOLD_DIM, ray=True),
                 comp("Toggle", isOn=False, graphic=f"Frame/Panel/Dif/{name}/On",
                      group="Frame/Panel/Dif")],
                [node("Body", fill(3), [image(INK_SOFT)]),
                 node("On", fill(3), [image(RED)]),
                 label("Label", fill(), tid=tid, size=40)])


def stage_info():
    dif = node("Dif", fill(), [comp("ToggleGroup", allowSwitchOff=False)], [
        stage_toggle("Normal", 180056, -190), stage_toggle("Hard", 180057, 190)])
    panel = popup_panel(980, 1440, [
        label("Title", top_strip(90, 50, 110), size=56, color=GOLD),
        dif,
        label("Desc", top_strip(120, 320, 70), size=32, color=MUTED, align=UPPER_CENTER),
        label("DropTitle", top_strip(60, 450, 70), tid=180061, size=36, color=GOLD,
              align=MIDDLE_LEFT),
        node("Drops", top_strip(160, 520, 70)),
        node("First", top_strip(240, 700, 70), children=[
            label("FirstTitle", top_strip(60, 0, 0), tid=180062, size=36, color=GOLD,
                  align=MIDDLE_LEFT),
            node("FirstList", top_strip(160, 70, 0)),
        ]),
        node("Costs", top_strip(200, 960, 70), [image(INK_SOFT)], [
            label("CostLabel", rect((0, 1), (30, -10), (440, 60), pivot=(0, 1)), tid=131053,
                  size=34, align=MIDDLE_LEFT),
            label("Cost", rect((1, 1), (-30, -10), (330, 60), pivot=(1, 1)), size=34,
                  color=GOLD, align=MIDDLE_RIGHT),
            label("StaminaLabel", rect((0, 1), (30, -70), (440, 60), pivot=(0, 1)), tid=131054,
                  size=34, align=MIDDLE_LEFT),
            label("Stamina", rect((1, 1), (-30, -70), (330, 60), pivot=(1, 1)), size=34,
                  align=MIDDLE_RIGHT),
            label("TicketLabel", rect((0, 1), (30, -130), (440, 60), pivot=(0, 1)),
                  tid=610000, size=34, align=MIDDLE_LEFT),
            label("Ticket", rect((1, 1), (-30, -130), (330, 60), pivot=(1, 1)), size=34,
                  align=MIDDLE_RIGHT),
        ]),
        button("SweepBtn", rect((0.5, 0), (-210, 80), (380, 140), pivot=(0.5, 0)), tid=131055,
               size=44, style="secondary"),
        button("StartBtn", rect((0.5, 0), (210, 80), (380, 140), pivot=(0.5, 0)), tid=180063,
               size=44),
        close_button(),
    ])
    return screen("StageInfoUI", stack=STACK_TOP, ui_type=MODEL, frame_children=[panel], fields={
        "title": "Frame/Panel/Title", "desc": "Frame/Panel/Desc",
        "normalToggle": "Frame/Panel/Dif/Normal", "hardToggle": "Frame/Panel/Dif/Hard",
        "drops": "Frame/Panel/Drops", "first": "Frame/Panel/First",
        "firstList": "Frame/Panel/First/FirstList", "cost": "Frame/Panel/Costs/Cost",
        "stamina": "Frame/Panel/Costs/Stamina", "ticket": "Frame/Panel/Costs/Ticket",
        "startBtn": "Frame/Panel/StartBtn", "sweepBtn": "Frame/Panel/SweepBtn",
        "closeBtn": "Frame/Panel/CloseBtn"})


def first_win():
    panel = popup_panel(900, 860, [
        label("Title", top_strip(90, 60, 40), tid=182002, size=56,
              color=GOLD),
        label("Desc", fill(0, top=190, bottom=270, left=70, right=70), tid=182003, size=38,
              align=UPPER_CENTER),
        button("RateBtn", rect((0.5, 0), (0, 90), (600, 140), pivot=(0.5, 0)), tid=182004, size=46),
        close_button(),
    ])
    return screen("FirstWinUI", stack=STACK_TOP, ui_type=MODEL_STAY, frame_children=[panel],
                  fields={"rateBtn": "Frame/Panel/RateBtn", "closeBtn": "Frame/Panel/CloseBtn"})


# ---------------------------------------------------------------- progression

def scroll_list(name, rt, content_height=2000):
    """A vertical scroll view: Viewport (masked) holding Content, which the screen fills."""
    content = node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "anchoredPosition": [0, 0], "sizeDelta": [0, content_height]})
    viewport = node("Viewport", fill(), [image([1, 1, 1, 0.01], ray=True), comp("Mask", showMaskGraphic=False)],
                    [content])
    return node(name, rt, [comp("ScrollRect", content=f"__self__/Viewport/Content",
                                viewport=f"__self__/Viewport", horizontal=False, vertical=True)],
                [viewport])


def grid_item():
    """A square piece, fragment or gem: rarity frame, icon, a level and a count."""
    return item("GridItem", (150, 150), comps=[image(CLEAR, None,
                                                      ray=True), comp("Button")], children=[
        node("Back", fill(0), [image([1, 1, 1, 0.06])]),
        node("Icon", fill(14), [image(CLEAR, None)]),
        label("Level", rect((0, 1), (8, -4), (134, 40), pivot=(0, 1)), size=28, color=CREAM,
              align=UPPER_LEFT),
        label("Count", rect((0.5, 0), (0, 4), (140, 40), pivot=(0.5, 0)), size=28, color=CREAM,
              align=LOWER_RIGHT),
        node("Mark", rect((1, 1), (-4, -4), (40, 40), pivot=(1, 1)), [image(None, "UI/Lobby/check")],
             active=False),
        node("RedPoint", rect((1, 1), (-6, -6), (26, 26), pivot=(1, 1)), [image(WARN)], active=False),
    ])


SLOTS = [("Weapon", 100010), ("Helmet", 100011), ("Armor", 100012), ("Boots", 100013),
         ("Ring", 100014), ("Necklace", 100015)]


def slot_widget(name, tid, x, y):
    return node(name, rect((0.5, 1), (x, y), (170, 210), pivot=(0.5, 1)), children=[
        node("Slot", rect((0.5, 1), (0, 0), (160, 160), pivot=(0.5, 1)),
             [image(GOLD_DIM, ray=True), comp("Button")], [
                 node("Body", fill(3), [image(INK_DEEP)]),
                 node("Frame", fill(3), [image(CLEAR, None)], active=False),
                 node("Icon", fill(16), [image(CLEAR, None)], active=False),
                 label("Level", rect((1, 0), (-8, 4), (120, 40), pivot=(1, 0)), size=30,
                       color=GOLD, align=LOWER_RIGHT)]),
        label("Name", rect((0.5, 0), (0, 0), (170, 44), pivot=(0.5, 0)), tid=tid, size=28,
              color=MUTED),
    ])


def tab_toggle(name, tid, x, group, w=300):
    return node(name, rect((0.5, 1), (x, 0), (w, 96), pivot=(0.5, 1)),
                [image(GOLD_DIM, ray=True), comp("Toggle", isOn=False, graphic=f"{group}/{name}/On",
                                                 group=group)],
                [node("Body", fill(3), [image(INK_SOFT)]), node("On", fill(3), [image(RED)]),
                 label("Label", fill(), tid=tid, size=34)])


def equipment():
    slots = [slot_widget(n, t, -400 if i < 3 else 400, -40 - (i % 3) * 230)
             for i, (n, t) in enumerate(SLOTS)]
    upper = node("Upper", top_strip(720, 0), children=[
        node("Stage", rect((0.5, 1), (0, -40), (560, 540), pivot=(0.5, 1)), [image(INK_SOFT)], [
            node("Model", fill(20, bottom=70), [image(CLEAR, None, preserveAspect=True)]),
            label("RoleName", rect((0.5, 0), (0, 10), (520, 56), pivot=(0.5, 0)), size=36,
                  color=GOLD)]),
        node("Slots", fill(), children=slots),
    ])
    tabs = node("Toggles", top_strip(96, 730, 40), [comp("ToggleGroup", allowSwitchOff=False)], [
        tab_toggle("Equip", 131021, -330, "Frame/Toggles"),
        tab_toggle("Frames", 131002, 0, "Frame/Toggles"),
        tab_toggle("Gems", 131037, 330, "Frame/Toggles")])
    lower = node("Lower", fill(0, top=840, bottom=0, left=30, right=30), [image(INK_DEEP)], [
        scroll_list("List", fill(10)),
        node("Synthesis", fill(0), [comp("GemsSynthesisPanel", smallSlots=[
            "Frame/Lower/Synthesis/Small0", "Frame/Lower/Synthesis/Small1",
            "Frame/Lower/Synthesis/Small2", "Frame/Lower/Synthesis/Small3"],
            bossSlot="Frame/Lower/Synthesis/Boss", button="Frame/Lower/Synthesis/CombineBtn",
            empty="Frame/Lower/Synthesis/Empty")], [
            *[node(f"Small{i}", rect((0.5, 1), (-390 + i * 170, -60), (150, 150), pivot=(0.5, 1)),
                   [image(CLEAR, None, ray=True), comp("Button")],
                   [node("Icon", fill(14), [image(CLEAR, None)])]) for i in range(4)],
            label("Arrow", rect((0.5, 1), (290, -100), (80, 80), pivot=(0.5, 1)), "➜", size=60,
                  color=GOLD),
            node("Boss", rect((0.5, 1), (410, -60), (150, 150), pivot=(0.5, 1)),
                 [image(CLEAR, None, ray=True), comp("Button")],
                 [node("Icon", fill(14), [image(CLEAR, None)])]),
            label("Empty", rect((0.5, 1), (0, -240), (900, 80), pivot=(0.5, 1)), tid=150128,
                  size=34, color=MUTED, active=False),
            button("CombineBtn", rect((0.5, 0), (0, 40), (460, 120), pivot=(0.5, 0)), tid=131039,
                   size=40)], active=False),
    ])
    prop = button("PropertyBtn", rect((0.5, 1), (0, -600), (300, 96), pivot=(0.5, 1)), tid=131024,
                  size=34, style="secondary")
    fields = {f"slot{i}": f"Frame/Upper/Slots/{n}/Slot" for i, (n, _) in enumerate(SLOTS)}
    fields.update({"model": "Frame/Upper/Stage/Model", "roleName": "Frame/Upper/Stage/RoleName",
                   "equipToggle": "Frame/Toggles/Equip", "framesToggle": "Frame/Toggles/Frames",
                   "gemsToggle": "Frame/Toggles/Gems", "list": "Frame/Lower/List",
                   "content": "Frame/Lower/List/Viewport/Content",
                   "synthesis": "Frame/Lower/Synthesis", "propertyBtn": "Frame/Upper/PropertyBtn"})
    upper["children"].append(prop)
    return screen("EquipmentUI", frame_rt=PAGE, frame_children=[upper, tabs, lower], fields=fields)


def info_line(name, y, size=34, color=CREAM, active=True):
    return label(name, top_strip(50, y, 60), size=size, color=color, align=MIDDLE_LEFT,
                 rich=True, active=active)


def equipment_info():
    head = [
        node("Frame", rect((0, 1), (60, -60), (180, 180), pivot=(0, 1)),
             [image(CLEAR, None)],
             [node("Icon", fill(16), [image(CLEAR, None)])]),
        label("Name", rect((0, 1), (270, -60), (560, 70), pivot=(0, 1)), size=44, color=GOLD,
              align=MIDDLE_LEFT),
        label("Rarity", rect((0, 1), (270, -135), (560, 50), pivot=(0, 1)), size=32,
              color=MUTED, align=MIDDLE_LEFT),
        label("Desc", top_strip(110, 260, 60), size=30, color=MUTED, align=UPPER_LEFT),
        info_line("Main", 380),
        info_line("Next", 440, color=MUTED),
        label("PlusTitle", top_strip(50, 510, 60), tid=131070, size=32, color=GOLD, align=MIDDLE_LEFT),
        *[info_line(f"Plus{i}", 565 + i * 52, size=30) for i in range(4)],
        label("NoPlus", top_strip(50, 565, 60), tid=131011, size=30, color=MUTED,
              align=MIDDLE_LEFT, active=False),
        node("Sockets", top_strip(150, 790, 60), children=[
            node(f"Socket{i}", rect((0, 1), (i * 170, 0), (150, 150), pivot=(0, 1)),
                 [image(GOLD_DIM, ray=True), comp("Button")],
                 [node("Body", fill(3), [image(INK_DEEP)]),
                  node("Icon", fill(16), [image(CLEAR, None)], active=False)]) for i in range(3)]),
        label("Price", rect((0.5, 0), (-200, 210), (380, 50), pivot=(0.5, 0)), size=32, color=GOLD),
        label("LevelFull", rect((0.5, 0), (-200, 80), (380, 120), pivot=(0.5, 0)), tid=131004,
              size=38, color=GOLD, active=False),
        button("UpgradeBtn", rect((0.5, 0), (-200, 80), (380, 120), pivot=(0.5, 0)), tid=131003, size=40),
        button("UnloadBtn", rect((0.5, 0), (200, 80), (380, 120), pivot=(0.5, 0)), tid=130001,
               size=40, style="secondary"),
        button("SellBtn", rect((0.5, 0), (-200, 80), (380, 120), pivot=(0.5, 0)), tid=131001,
               size=40, style="secondary"),
        button("EquipBtn", rect((0.5, 0), (200, 80), (380, 120), pivot=(0.5, 0)), tid=130000, size=40),
        close_button(),
    ]
    panel = popup_panel(980, 1300, head)
    f = {k: f"Frame/Panel/{v}" for k, v in {
        "frame": "Frame", "icon": "Frame/Icon", "name": "Name", "rarity": "Rarity", "desc": "Desc",
        "main": "Main", "next": "Next", "noPlus": "NoPlus", "price": "Price", "levelFull": "LevelFull",
        "upgradeBtn": "UpgradeBtn", "unloadBtn": "UnloadBtn", "sellBtn": "SellBtn",
        "equipBtn": "EquipBtn", "closeBtn": "CloseBtn", "sockets": "Sockets"}.items()}
    f.update({f"plus{i}": f"Frame/Panel/Plus{i}" for i in range(4)})
    return screen("EquipmentInfoUI", stack=STACK_TOP, ui_type=MODEL, frame_children=[panel], fields=f)


def equipment_intro():
    bar = node("Bar", rect((0.5, 1), (0, -520), (700, 36), pivot=(0.5, 1)), [image(GOLD_DIM)], [
        node("Track", fill(3), [image(INK_DEEP)]),
        node("Fill", fill(5), [image(GOLD, type=3, fillMethod=0, fillAmount=0)])])
    panel = popup_panel(980, 900, [
        node("Frame", rect((0, 1), (60, -60), (180, 180), pivot=(0, 1)),
             [image(CLEAR, None)],
             [node("Icon", fill(16), [image(CLEAR, None)])]),
        label("Name", rect((0, 1), (270, -60), (560, 70), pivot=(0, 1)), size=44, color=GOLD,
              align=MIDDLE_LEFT),
        label("Rarity", rect((0, 1), (270, -135), (560, 50), pivot=(0, 1)), size=32,
              color=MUTED, align=MIDDLE_LEFT),
        label("Desc", top_strip(110, 260, 60), size=30, color=MUTED, align=UPPER_LEFT),
        info_line("Main", 380),
        node("Build", fill(), children=[
            label("Count", rect((0.5, 1), (0, -450), (700, 60), pivot=(0.5, 1)), size=34),
            bar,
            button("BuildBtn", rect((0.5, 0), (0, 70), (460, 130), pivot=(0.5, 0)), tid=131009,
                   size=44)]),
        close_button(),
    ])
    f = {k: f"Frame/Panel/{v}" for k, v in {
        "frame": "Frame", "icon": "Frame/Icon", "name": "Name", "rarity": "Rarity", "desc": "Desc",
        "main": "Main", "build": "Build", "count": "Build/Count", "bar": "Build/Bar/Fill",
        "buildBtn": "Build/BuildBtn", "closeBtn": "CloseBtn"}.items()}
    return screen("EquipmentInfoIntroUI", stack=STACK_TOP, ui_type=MODEL, z=60,
                  frame_children=[panel], fields=f)


def section(name, tid):
    return node(name, top_strip(100, 0), children=[
        label("Title", top_strip(60, 0, 10), tid=tid, size=36, color=GOLD, align=MIDDLE_LEFT),
        node("List", top_strip(10, 70))])


def backpack():
    lst = scroll_list("List", fill(0, top=130, bottom=10, left=30, right=30))
    content = lst["children"][0]["children"][0]
    content["children"] = [section("Build", 131022), section("Locked", 131002),
                           section("Owned", 131010)]
    return screen("BackpackUI", frame_rt=PAGE, frame_children=[
        label("Title", top_strip(90, 30, 40), tid=120002, size=56, color=GOLD, align=MIDDLE_LEFT),
        lst], fields={"content": "Frame/List/Viewport/Content",
                      "build": "Frame/List/Viewport/Content/Build",
                      "locked": "Frame/List/Viewport/Content/Locked",
                      "owned": "Frame/List/Viewport/Content/Owned"})


def role():
    stage = node("Stage", rect((0.5, 1), (0, -40), (700, 760), pivot=(0.5, 1)), [image(INK_SOFT)], [
        node("Picture", fill(40), [image(CLEAR, None, preserveAspect=True)]),
        node("Model", fill(20))])
    arrows = [button("LeftBtn", rect((0, 1), (40, -360), (120, 160), pivot=(0, 1)), "◀", size=56,
                     style="secondary"),
              button("RightBtn", rect((1, 1), (-40, -360), (120, 160), pivot=(1, 1)), "▶",
                     size=56, style="secondary")]
    info = node("Info", fill(0, top=820, bottom=0, left=40, right=40), [image(INK_DEEP)], [
        label("Name", top_strip(70, 20, 30), size=48, color=GOLD),
        label("Desc", top_strip(120, 95, 30), size=32, color=MUTED, align=UPPER_CENTER),
        node("Skill", top_strip(200, 230, 30), [image(INK_SOFT)], [
            label("SkillName", top_strip(60, 10, 20), size=36, color=GOLD, align=MIDDLE_LEFT),
            label("SkillDesc", top_strip(120, 70, 20), size=30, align=UPPER_LEFT)]),
        node("NoSkill", top_strip(200, 230, 30), [image(INK_SOFT)], [
            label("Label", fill(), tid=131020, size=34, color=MUTED)], active=False),
        label("InUse", rect((0.5, 0), (0, 40), (460, 130), pivot=(0.5, 0)), tid=10002, size=42,
              color=GOLD, active=False),
        button("UseBtn", rect((0.5, 0), (0, 40), (460, 130), pivot=(0.5, 0)), tid=10001, size=44,
               active=False),
        button("BuyBtn", rect((0.5, 0), (0, 40), (460, 130), pivot=(0.5, 0)), size=40,
               active=False),
    ])
    close = close_button(rt=rect((1, 1), (-30, -30), (100, 100), pivot=(1, 1)))
    return screen("RoleUI", frame_rt=PAGE, frame_children=[
        node("Back", fill(), [image(INK_DEEP, ray=True)]), stage, *arrows, info, close], fields={
        "picture": "Frame/Stage/Picture", "model": "Frame/Stage/Model", "leftBtn": "Frame/LeftBtn",
        "rightBtn": "Frame/RightBtn", "name": "Frame/Info/Name", "desc": "Frame/Info/Desc",
        "skill": "Frame/Info/Skill", "skillName": "Frame/Info/Skill/SkillName",
        "skillDesc": "Frame/Info/Skill/SkillDesc", "noSkill": "Frame/Info/NoSkill",
        "inUse": "Frame/Info/InUse", "useBtn": "Frame/Info/UseBtn", "buyBtn": "Frame/Info/BuyBtn",
        "closeBtn": "Frame/CloseBtn"})


PROPERTY_ROWS = [160010, 160030, 160050, 160040, 160020, 160400, 160430, 160120]


def property_screen():
    rows = []
    for i, tid in enumerate(PROPERTY_ROWS):
        rows.append(node(f"Row{i}", top_strip(110, 170 + i * 122, 60), [image(INK_SOFT)], [
            label("Name", fill(0, left=30, right=420), tid=tid, size=36, align=MIDDLE_LEFT),
            label("Value", fill(0, left=420, right=140), size=36, color=GOLD, align=MIDDLE_RIGHT),
            node("InfoBtn", rect((1, 0.5), (-20, 0), (96, 96), pivot=(1, 0.5)),
                 [image(GOLD_DIM, ray=True), comp("Button")],
                 [node("Body", fill(3), [image(INK_DEEP)]), label("Mark", fill(), "?", size=44, color=GOLD)])]))
    panel = popup_panel(980, 170 + len(rows) * 122 + 60, [
        label("Title", top_strip(90, 50, 60), tid=131024, size=56, color=GOLD), *rows,
        close_button()])
    return screen("PropertyUI", stack=STACK_TOP, ui_type=MODEL, frame_children=[panel],
                  fields={"rows": "Frame/Panel", "closeBtn": "Frame/Panel/CloseBtn"})


def list_page(name, title_tid, fields=None):
    return screen(name, frame_rt=PAGE, frame_children=[
        label("Title", top_strip(90, 30, 40), tid=title_tid, size=56, color=GOLD, align=MIDDLE_LEFT),
        scroll_list("List", fill(0, top=130, bottom=10, left=30, right=30))],
        fields={"content": "Frame/List/Viewport/Content", **(fields or {})})


def shop_item():
    return item("ShopItem", (1000, 170), comps=[image(GOLD_DIM, ray=True), comp("Button")], children=[
        node("Body", fill(3), [image(INK)]),
        node("Icon", rect((0, 0.5), (20, 0), (130, 130), pivot=(0, 0.5)), [image(CLEAR, None)]),
        label("Name", rect((0, 1), (170, -14), (480, 56), pivot=(0, 1)), size=36, color=GOLD,
              align=MIDDLE_LEFT),
        label("Desc", rect((0, 1), (170, -72), (480, 84), pivot=(0, 1)), size=28, color=MUTED,
              align=UPPER_LEFT),
        node("Price", rect((1, 0.5), (-20, 12), (300, 96), pivot=(1, 0.5)),
             [image(None, "UI/Common/btn_primary")], [
                 node("Currency", rect((0, 0.5), (14, 0), (60, 60), pivot=(0, 0.5)), [image(CLEAR, None)]),
                 label("Value", fill(0, left=80, right=14), size=34)]),
        label("Limit", rect((1, 0), (-20, 6), (300, 36), pivot=(1, 0)), size=28, color=GREEN,
              align=MIDDLE, active=False),
        node("Double", rect((0, 1), (6, -6), (110, 44), pivot=(0, 1)), [image(RED)],
             [label("Label", fill(), "x2", size=30, color=GOLD)], active=False),
    ])


def section_title():
    return item("SectionTitle", (1000, 80), children=[
        label("Title", fill(0, left=10), size=40, color=GOLD, align=MIDDLE_LEFT),
        node("Rule", rect((0, 0), (0, 4), (0, 3), anchor_max=(1, 0), pivot=(0.5, 0)), [image(GOLD_DIM)])])


def item_buy():
    qty = node("Quantity", top_strip(120, 560, 60), children=[
        button("Minus10", rect((0.5, 0.5), (-330, 0), (150, 110)), "-10", size=38, style="secondary"),
        button("Minus1", rect((0.5, 0.5), (-170, 0), (130, 110)), "-1", size=38, style="secondary"),
        node("Input", rect((0.5, 0.5), (0, 0), (180, 110)), [image(INK_SOFT, ray=True),
             comp("InputField", textComponent="Frame/Panel/Quantity/Input/Text", contentType=2,
                  characterLimit=4)],
             [label("Text", fill(0, left=10, right=10), "1", size=44)]),
        button("Plus1", rect((0.5, 0.5), (170, 0), (130, 110)), "+1", size=38, style="secondary"),
        button("Plus10", rect((0.5, 0.5), (330, 0), (150, 110)), "+10", size=38, style="secondary"),
    ])
    panel = popup_panel(980, 1140, [
        node("Rare", rect((0, 1), (60, -60), (180, 180), pivot=(0, 1)),
             [image(CLEAR, None)],
             [node("Icon", fill(16), [image(CLEAR, None)])]),
        label("Name", rect((0, 1), (270, -60), (560, 70), pivot=(0, 1)), size=44, color=GOLD,
              align=MIDDLE_LEFT),
        label("Held", rect((0, 1), (270, -135), (560, 50), pivot=(0, 1)), size=32, color=MUTED,
              align=MIDDLE_LEFT),
        label("Desc", top_strip(150, 270, 60), size=32, color=MUTED, align=UPPER_LEFT),
        label("QtyTitle", top_strip(60, 470, 60), tid=131058, size=34, color=GOLD, align=MIDDLE_LEFT),
        qty,
        node("Total", top_strip(80, 720, 60), [image(INK_SOFT)], [
            label("Label", fill(0, left=30, right=420), tid=131059, size=34, align=MIDDLE_LEFT),
            node("Currency", rect((1, 0.5), (-300, 0), (60, 60), pivot=(1, 0.5)), [image(CLEAR, None)]),
            label("Price", rect((1, 0.5), (-30, 0), (260, 60), pivot=(1, 0.5)), size=36, color=GOLD,
                  align=MIDDLE_RIGHT)]),
        node("Balance", top_strip(70, 810, 60), children=[
            node("Currency", rect((1, 0.5), (-300, 0), (50, 50), pivot=(1, 0.5)), [image(CLEAR, None)]),
            label("Value", rect((1, 0.5), (-30, 0), (260, 60), pivot=(1, 0.5)), size=32,
                  align=MIDDLE_RIGHT)]),
        button("BuyBtn", rect((0.5, 0), (0, 70), (500, 130), pivot=(0.5, 0)), tid=131057, size=44),
        close_button(),
    ])
    f = {k: f"Frame/Panel/{v}" for k, v in {
        "rare": "Rare", "icon": "Rare/Icon", "name": "Name", "held": "Held", "desc": "Desc",
        "input": "Quantity/Input", "inputText": "Quantity/Input/Text", "minus10": "Quantity/Minus10",
        "minus1": "Quantity/Minus1", "plus1": "Quantity/Plus1", "plus10": "Quantity/Plus10",
        "price": "Total/Price", "priceIcon": "Total/Currency", "balance": "Balance/Value",
        "balanceIcon": "Balance/Currency", "buyBtn": "BuyBtn", "closeBtn": "CloseBtn"}.items()}
    return screen("ItemBuyUI", stack=STACK_TOP, ui_type=MODEL_STAY, z=60, frame_children=[panel],
                  fields=f)


def training_item():
    return item("TrainingItem", (1000, 190), comps=[image(GOLD_DIM)], children=[
        node("Body", fill(3), [image(INK)]),
        node("Icon", rect((0, 0.5), (20, 0), (140, 140), pivot=(0, 0.5)), [image(CLEAR, None)]),
        label("Name", rect((0, 1), (180, -14), (470, 56), pivot=(0, 1)), size=36, color=GOLD,
              align=MIDDLE_LEFT),
        label("Desc", rect((0, 1), (180, -74), (470, 100), pivot=(0, 1)), size=28, align=UPPER_LEFT,
              rich=True),
        node("UpBtn", rect((1, 0.5), (-20, 0), (300, 120), pivot=(1, 0.5)),
             [image(None, "UI/Common/btn_primary", ray=True), comp("Button")], [
                 node("Currency", rect((0, 0.5), (16, 0), (60, 60), pivot=(0, 0.5)),
                      [image(None, ICON_GOLD)]),
                 label("Price", fill(0, left=84, right=14), size=36)]),
        node("Lock", rect((1, 0.5), (-20, 0), (300, 120), pivot=(1, 0.5)),
             [image(INK_SOFT, ray=True), comp("Button")],
             [node("Mark", rect((0.5, 0.5), (0, 0), (80, 80)), [image(None, "UI/Lobby/lock")])],
             active=False),
        node("Full", rect((1, 0.5), (-20, 0), (300, 120), pivot=(1, 0.5)),
             [image(INK_SOFT, ray=True), comp("Button")],
             [label("Label", fill(), tid=131004, size=34, color=GOLD)], active=False),
        node("RedPoint", rect((1, 1), (-10, -10), (30, 30), pivot=(1, 1)), [image(WARN)], active=False),
    ])


def mission_item():
    bar = node("Bar", rect((0, 0), (180, 24), (480, 28), pivot=(0, 0)), [image(GOLD_DIM)], [
        node("Track", fill(3), [image(INK_DEEP)]),
        node("Fill", fill(4), [image(GOLD, type=3, fillMethod=0, fillAmount=0)])], active=False)
    return item("MissionItem", (1000, 260), comps=[image(GOLD_DIM)], children=[
        node("Body", fill(3), [image(INK)]),
        node("Icon", rect((0, 1), (20, -20), (140, 140), pivot=(0, 1)), [image(CLEAR, None)]),
        label("Name", rect((0, 1), (180, -12), (480, 84), pivot=(0, 1)), size=32, color=GOLD,
              align=MIDDLE_LEFT),
        node("Gold", rect((0, 1), (180, -100), (280, 60), pivot=(0, 1)), children=[
            node("Frame", rect((0, 0.5), (0, 0), (56, 56), pivot=(0, 0.5)),
                 [image(CLEAR, None)],
                 [node("Icon", fill(6), [image(None, ICON_GOLD)])]),
            label("Value", fill(0, left=64), size=30, align=MIDDLE_LEFT)]),
        node("Frames", rect((0, 1), (470, -100), (190, 60), pivot=(0, 1)), children=[
            node("Frame", rect((0, 0.5), (0, 0), (56, 56), pivot=(0, 0.5)),
                 [image(CLEAR, None)],
                 [node("Icon", fill(6), [image(CLEAR, None)])]),
            label("Value", fill(0, left=64), size=30, align=MIDDLE_LEFT)]),
        label("Time", rect((0, 0), (180, 56), (480, 44), pivot=(0, 0)), size=28, color=MUTED,
              align=MIDDLE_LEFT),
        bar,
        button("ActBtn", rect((1, 0.5), (-20, 0), (300, 120), pivot=(1, 0.5)), size=36),
        node("RedPoint", rect((1, 1), (-10, -10), (30, 30), pivot=(1, 1)), [image(WARN)], active=False),
    ])


def gems_bag():
    panel = popup_panel(980, 1300, [
        label("Title", top_strip(90, 50, 60), tid=131037, size=56, color=GOLD),
        node("Current", rect((0.5, 1), (0, -170), (170, 170), pivot=(0.5, 1)), [image(GOLD_DIM)], [
            node("Body", fill(3), [image(INK_DEEP)]),
            node("Icon", fill(16), [image(CLEAR, None)], active=False)]),
        label("CurrentName", top_strip(50, 350, 60), tid=131038, size=32, color=MUTED),
        node("List", fill(0, top=430, bottom=230, left=60, right=60), [image(INK_DEEP),
                                                                       comp("ToggleGroup", allowSwitchOff=True)]),
        button("RemoveBtn", rect((0.5, 0), (-210, 70), (380, 130), pivot=(0.5, 0)), tid=131036,
               size=42, style="secondary"),
        button("AddBtn", rect((0.5, 0), (210, 70), (380, 130), pivot=(0.5, 0)), tid=131035, size=42),
        close_button(),
    ])
    return screen("GemsBagUI", stack=STACK_TOP, ui_type=MODEL, frame_children=[panel], fields={
        "current": "Frame/Panel/Current/Icon", "currentName": "Frame/Panel/CurrentName",
        "list": "Frame/Panel/List", "addBtn": "Frame/Panel/AddBtn",
        "removeBtn": "Frame/Panel/RemoveBtn", "closeBtn": "Frame/Panel/CloseBtn"})


def gem_toggle():
    return item("GemToggle", (150, 150), comps=[image(CLEAR, None, ray=True),
                                                 comp("Toggle", isOn=False, graphic="On")], children=[
        node("Icon", fill(14), [image(CLEAR, None)]),
        label("Level", rect((0, 1), (8, -4), (134, 40), pivot=(0, 1)), size=28, align=UPPER_LEFT),
        node("On", fill(0), [image([0.91, 0.75, 0.42, 0.35])])])


def equipment_set():
    info = node("Info", top_strip(560, 520, 60), [image(INK_SOFT)], [
        node("Frame", rect((0, 1), (30, -30), (160, 160), pivot=(0, 1)), [image(CLEAR, None)],
             [node("Icon", fill(14), [image(CLEAR, None)])]),
        label("Name", rect((0, 1), (220, -30), (600, 60), pivot=(0, 1)), tid=130006, size=40,
              color=GOLD, align=MIDDLE_LEFT),
        label("Rarity", rect((0, 1), (220, -95), (600, 50), pivot=(0, 1)), size=32, color=MUTED,
              align=MIDDLE_LEFT),
        label("Main", top_strip(50, 210, 30), size=34, align=MIDDLE_LEFT, rich=True),
        label("PlusTitle", top_strip(50, 270, 30), tid=130003, size=30, color=MUTED, align=MIDDLE_LEFT),
        label("GemTitle", top_strip(50, 320, 30), tid=130004, size=30, color=MUTED, align=MIDDLE_LEFT),
        label("LevelFull", rect((0.5, 0), (-200, 30), (360, 120), pivot=(0.5, 0)), tid=131004,
              size=38, color=GOLD, active=False),
        button("UpgradeBtn", rect((0.5, 0), (-200, 30), (360, 120), pivot=(0.5, 0)), tid=131003, size=40),
        button("UnloadBtn", rect((0.5, 0), (200, 30), (360, 120), pivot=(0.5, 0)), tid=130001,
               size=40, style="secondary"),
        button("EquipBtn", rect((0.5, 0), (200, 30), (360, 120), pivot=(0.5, 0)), tid=130000, size=40),
    ])
    worn = node("Worn", rect((0, 1), (60, -150), (150, 150), pivot=(0, 1)),
                [image(GOLD_DIM, ray=True), comp("Button")],
                [node("Body", fill(3), [image(INK_DEEP)]),
                 node("Icon", fill(14), [image(CLEAR, None)])])
    panel = popup_panel(980, 1200, [
        label("Title", top_strip(90, 40, 60), tid=130000, size=52, color=GOLD),
        worn,
        node("List", fill(0, top=150, bottom=700, left=240, right=60)),
        label("NoItem", rect((0, 1), (240, -180), (680, 60), pivot=(0, 1)), tid=130002, size=34,
              color=MUTED, align=MIDDLE_LEFT, active=False),
        info,
        close_button(),
    ])
    f = {k: f"Frame/Panel/{v}" for k, v in {
        "worn": "Worn", "wornIcon": "Worn/Icon", "list": "List", "noItem": "NoItem",
        "frame": "Info/Frame", "icon": "Info/Frame/Icon", "name": "Info/Name", "rarity": "Info/Rarity",
        "main": "Info/Main", "levelFull": "Info/LevelFull", "upgradeBtn": "Info/UpgradeBtn",
        "unloadBtn": "Info/UnloadBtn", "equipBtn": "Info/EquipBtn", "closeBtn": "CloseBtn"}.items()}
    return screen("EquipmentSetUI", stack=STACK_TOP, ui_type=MODEL, frame_children=[panel], fields=f)


# ---------------------------------------------------------------- tutorial guides

def guide_bg():
    root = {"type": "prefab", "name": "GuideBG", "layer": UI_LAYER, "rectTransform": fill(),
            "components": [image([0, 0, 0, 0.55], ray=True), comp("EventThroughView"),
                           comp("GuideBG")]}
    return root


def guide_step(name, tid, arrow_x, arrow_y, active=False):
    """A step: a note panel and an arrow toward what it explains."""
    return node(name, fill(), [comp("GuideNode")], [
        box("Note", rect((0.5, 0.5), (0, 120), (880, 260)), children=[
            label("Text", fill(30), tid=tid, size=40, align=MIDDLE)]),
        label("Arrow", rect((0.5, 0.5), (arrow_x, arrow_y), (120, 120)), "▼", size=90,
              color=GOLD),
        label("Hint", rect((0.5, 0.5), (0, -40), (880, 60)), tid=121004, size=30, color=MUTED),
    ], active=active)


def lobby_guide():
    steps = [guide_step("Step0", 131031, 0, -620), guide_step("Step1", 131032, -232, -620),
             guide_step("Step2", 131012, 386, -620)]
    return screen("GuideUI_Lobby", cls="GuideUI", stack=STACK_TOP, ui_type=GUIDE, z=80,
                  frame_children=steps,
                  fields={"Steps": [f"Frame/Step{i}" for i in range(len(steps))],
                          "eventThrough": False})


SCREENS = [newer_warning, loading, lobby, stamina_info, lobby_setting, timing_setting, controls, practice,
           debug_console,
           confirm_dialog, desc_dialog, resource_dialog, waiting, chapter_tab, chapter_group,
           stage_info, first_win, equipment, equipment_info, equipment_intro, backpack, role,
           property_screen, item_buy, gems_bag,
           lambda: list_page("ShopUI", 120001), lambda: list_page("TrainingUI", 120005),
           lambda: list_page("MissionUI", 131013), guide_bg, lobby_guide, equipment_set]
ITEMS = [chapter_group_item, chapter_item, reward_item, grid_item, shop_item, section_title,
         training_item, mission_item, gem_toggle]


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for folder, builders in ((UI_DIR, SCREENS), (ITEM_DIR, ITEMS)):
        for build in builders:
            root = build()
            path = write(root, folder, root["name"], check=check)
            if path is not None:
                stale.append(str(path.relative_to(ROOT)))
    if check and stale:
        print("screen prefabs differ from tools/ui/screens.py (run it): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
