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
                 comp("Toggle", isOn=False, graphic=f"Frame/Tabs/{name}/On", group="Frame/Tabs"),
                 comp("LobbyToggleItem")],
                [node("Edge", rect((0, 0), (0, 0), (2, TAB_BAR), pivot=(0, 0)),
                      [image(GOLD_DIM)]),
                 on, label("Label", fill(0, left=6, right=6, top=30, bottom=30), tid=tid,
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
                   "diamondValue": "Frame/Top/Diamond/Value"})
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
                ("Shake", 131067)]


def setting_row(name, tid, y):
    return node(name, rect((0.5, 1), (0, -y), (780, 120), pivot=(0.5, 1)), [image(INK_SOFT)], [
        label("Label", fill(0, left=30, right=240), tid=tid, size=40, align=MIDDLE_LEFT),
        switch("Switch", rect((1, 0.5), (-30, 0), (180, 92), pivot=(1, 0.5))),
    ])


def lobby_setting():
    rows = [setting_row(n, t, 200 + i * 140) for i, (n, t) in enumerate(SETTING_ROWS)]
    y = 200 + len(rows) * 140 + 30
    panel = popup_panel(900, y + 400, [
        # Three taps on the title open the developer console.
        node("Title", top_strip(100, 40, 120), [image(CLEAR, ray=True), comp("Button")],
             [label("Label", fill(), tid=180052, size=56, color=GOLD)]),
        *rows,
        button("LanguageBtn", rect((0.5, 1), (0, -y), (600, 130), pivot=(0.5, 1)), tid=131007,
               size=44, style="secondary"),
        button("DebugBtn", rect((0.5, 1), (0, -(y + 160)), (600, 110), pivot=(0.5, 1)),
               "Debug", size=36, style="secondary"),
        close_button(),
    ])
    fields = {f"{n[0].lower()}{n[1:]}Toggle": f"Frame/Panel/{n}/Switch" for n, _ in SETTING_ROWS}
    fields.update({"languageBtn": "Frame/Panel/LanguageBtn", "debugBtn": "Frame/Panel/DebugBtn",
                   "debugCountBtn": "Frame/Panel/Title", "closeBtn": "Frame/Panel/CloseBtn"})
    return screen("LobbySettingUI", stack=STACK_TOP, ui_type=MODEL, frame_children=[panel],
                  fields=fields)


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
        node("Groups", fill(0, top=170, bottom=20, left=40, right=40)),
    ], fields={"groups": "Frame/Groups", "freeDiamondBtn": "Frame/FreeDiamond"})


def chapter_group_item():
    return item("ChapterGroupItem", (1000, 300), comps=[image(GOLD_DIM, ray=True),
                                                         comp("Button")], children=[
        node("Body", fill(4), [image(INK)]),
        node("Art", fill(4, right=500), [image([0.75, 0.7, 0.75, 1], "UI/Start/start_bg")]),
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
    panel = popup_panel(900, 1300, [
        label("Title", top_strip(90, 50, 60), size=56, color=GOLD),
        label("Desc", top_strip(130, 150, 70), size=32, color=MUTED, align=UPPER_CENTER),
        node("List", fill(0, top=310, bottom=60, left=70, right=70)),
        close_button(),
    ])
    return screen("ChapterGroupUI", stack=STACK_TOP, ui_type=MODEL, frame_children=[panel],
                  fields={"title": "Frame/Panel/Title", "desc": "Frame/Panel/Desc",
                          "list": "Frame/Panel/List", "closeBtn": "Frame/Panel/CloseBtn"})


def reward_item():
    return item("RewardItem", (150, 150), comps=[image(None, "Common/equipment_level_bottom03",
                                                        ray=True), comp("Button")], children=[
        node("Back", fill(0), [image([1, 1, 1, 0.08])]),
        node("Icon", fill(16), [image(None, "Common/icon_coin")]),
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
    panel = popup_panel(980, 1640, [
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
                  tid=131055, size=34, align=MIDDLE_LEFT),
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


SCREENS = [newer_warning, loading, lobby, stamina_info, lobby_setting, debug_console,
           confirm_dialog, desc_dialog, resource_dialog, waiting, chapter_tab, chapter_group,
           stage_info, first_win]
ITEMS = [chapter_group_item, chapter_item, reward_item]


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
