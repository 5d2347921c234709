#!/usr/bin/env python3
"""Writes the battle-side screen prefabs into assets/System/UI/ (and their list items into
assets/System/UI/Items/). Run after changing a layout; the JSON files are the game's data.

    python3 tools/ui/battle_screens.py            write them
    python3 tools/ui/battle_screens.py --check    exit 1 naming the files that differ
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

ICON_GOLD = "UI/Lobby/icon_gold"
CHECK = "UI/Lobby/check"


def panel(w, h, children, name="Panel", pos=(0, 0)):
    """A centred panel with a double gold rim, as on the lobby's pop-ups."""
    inner = node("Inner", fill(14), [image(GOLD_DIM)], [node("Body", fill(3), [image(INK)])])
    return node(name, rect((0.5, 0.5), pos, (w, h)), [image(GOLD, ray=True)],
                [node("Body", fill(5), [image(INK_DEEP)]), inner, *children])


def title(tid, y=50, size=56, name="Title"):
    return label(name, top_strip(90, y, 40), tid=tid, size=size, color=GOLD)


def skill_icon(name="Icon", pos=(40, 0), size=150):
    return icon(name, rect((0, 0.5), pos, (size, size), pivot=(0, 0.5)), None)


# ---------------------------------------------------------------- dialogue and story

def drama():
    pictures = [node(f"Picture_0{i}", fill(), [image(None, f"UI/Story/story_0{i}"),
                                                comp("CanvasGroup")], active=False)
                for i in range(1, 5)]
    story = node("Story", fill(), [image([0, 0, 0, 1])], [
        node("Pictures", fill(), children=pictures),
        flat_button("TapArea", fill()),
    ], active=False)
    plate = lambda name, anchor, x, pivot: node(  # noqa: E731
        name, rect(anchor, (x, 40), (360, 84), pivot=pivot), [image(None, "UI/Battle/name_plate")],
        [label("Text", fill(), size=40, color=GOLD)], active=False)
    box_ = node("Panel", rect((0.5, 0), (0, 120), (1000, 400), pivot=(0.5, 0)),
                [image(None, "UI/Battle/dialogue_panel")], [
        plate("PlayerName", (0, 1), 40, (0, 0.5)),
        plate("EnemyName", (1, 1), -40, (1, 0.5)),
        label("Line", fill(0, top=70, bottom=70, left=60, right=60), size=44, align=UPPER_LEFT),
        node("Next", rect((1, 0), (-60, 50), (60, 52)), [image(None, "UI/Battle/next_marker")],
             active=False),
    ])
    dialogue = node("Dialogue", fill(), children=[
        flat_button("TapArea", fill(), color=[0, 0, 0, 0.25]), box_], active=False)
    return screen("DramaUI", stack=STACK_TOP, ui_type=NORMAL, frame_children=[story, dialogue],
                  fields={"typingDelay": 0.05})


# ---------------------------------------------------------------- between-wave screens

def passive_skill_item():
    return item("PassiveSkillItem", (780, 170), comps=[image(GOLD_DIM)], children=[
        node("Body", fill(3), [image(INK_SOFT)]),
        skill_icon(pos=(20, 0), size=130),
        label("Name", fill(0, top=14, bottom=100, left=170, right=20), size=38, color=GOLD,
              align=MIDDLE_LEFT),
        label("Desc", fill(0, top=70, bottom=10, left=170, right=20), size=30, color=MUTED,
              align=UPPER_LEFT),
    ])


def new_unit():
    p = panel(900, 1200, [
        title(180017),
        label("Name", top_strip(80, 150, 60), size=52, color=CREAM),
        label("Desc", top_strip(200, 240, 70), size=34, color=MUTED, align=UPPER_CENTER),
        node("List", fill(0, top=470, bottom=220, left=60, right=60)),
        button("OkBtn", rect((0.5, 0), (0, 60), (520, 130), pivot=(0.5, 0)), tid=1, size=46),
    ])
    return screen("NewUnitUI", stack=STACK_TOP, ui_type=MODEL_STAY, frame_children=[p])


def event_choice_item():
    return item("EventChoiceItem", (760, 120),
                comps=[image(None, "UI/Common/btn_secondary", ray=True), comp("Button")],
                children=[label("Label", fill(0, left=24, right=24), size=36)])


def chapter_event():
    event = node("Event", fill(), children=[
        icon("Icon", rect((0.5, 1), (0, -60), (240, 240), pivot=(0.5, 1)), None),
        label("Desc", top_strip(260, 330, 70), size=36, align=UPPER_CENTER),
        node("Choices", fill(0, top=640, bottom=60, left=70, right=70)),
    ])
    result = node("Result", fill(), children=[
        icon("Icon", rect((0.5, 1), (0, -60), (240, 240), pivot=(0.5, 1)), None),
        label("Desc", top_strip(320, 330, 70), size=36, align=UPPER_CENTER),
        button("EndBtn", rect((0.5, 0), (0, 60), (520, 130), pivot=(0.5, 0)), tid=1, size=46),
    ], active=False)
    return screen("ChapterEventUI", stack=STACK_TOP, ui_type=MODEL_STAY,
                  frame_children=[panel(900, 1250, [event, result])])


def level_slot(i):
    y = -250 - i * 400
    ad = button("AdBtn", rect((1, 0), (-30, 24), (330, 150), pivot=(1, 0)), tid=10003, size=32,
                style="secondary", active=False, children=[
        label("Desc", fill(0, top=80, bottom=6, left=14, right=14), size=28, color=GOLD)])
    ad["children"][0]["rectTransform"] = fill(0, top=8, bottom=74, left=14, right=14)
    return box(f"Skill_{i}", rect((0.5, 1), (0, y), (900, 370), pivot=(0.5, 1)), [
        skill_icon(pos=(30, 40)),
        label("Name", fill(0, top=24, bottom=280, left=210, right=30), size=42, color=GOLD,
              align=MIDDLE_LEFT),
        label("Desc", fill(0, top=90, bottom=180, left=210, right=30), size=32, color=MUTED,
              align=UPPER_LEFT),
        button("MainBtn", rect((0, 0), (30, 24), (400, 130), pivot=(0, 0)), tid=1, size=44),
        ad,
    ], fill_color=INK_SOFT, border=GOLD_DIM, width=3)


def level_event():
    frame = [
        label("Title", top_strip(110, 60, 40), tid=180025, size=72, color=GOLD),
        label("Sub", top_strip(60, 170, 40), tid=180026, size=38, color=MUTED),
        *[level_slot(i) for i in range(3)],
    ]
    return screen("LevelEventUI", stack=STACK_TOP, ui_type=MODEL_STAY,
                  frame_children=[node("Panel", fill(0, top=120, bottom=120), children=frame)])


# ---------------------------------------------------------------- second chance and help

def ad_restart():
    ring = rect((0.5, 1), (0, -330), (280, 280), pivot=(0.5, 1))
    p = panel(880, 1100, [
        title(180018, y=60, size=60),
        label("Desc", top_strip(120, 170, 70), tid=180019, size=36, color=MUTED),
        node("Ring", ring, [image(GOLD_DIM)], [node("Body", fill(6), [image(INK_DEEP)])]),
        label("Count", ring, "10", size=140, color=GOLD),
        label("TimesLabel", rect((0.5, 1), (-60, -660), (420, 60), pivot=(0.5, 1)), tid=131008,
              size=36, color=MUTED, align=MIDDLE_RIGHT),
        label("Times", rect((0.5, 1), (200, -660), (100, 60), pivot=(0.5, 1)), "3", size=40,
              color=CREAM, align=MIDDLE_LEFT),
        button("AdBtn", rect((0.5, 0), (0, 210), (560, 140), pivot=(0.5, 0)), tid=180020,
               size=48),
        button("LeaveBtn", rect((0.5, 0), (0, 60), (400, 110), pivot=(0.5, 0)), tid=180021,
               size=40, style="secondary"),
    ])
    return screen("ADRestartUI", stack=STACK_TOP, ui_type=MODEL_STAY, frame_children=[p])


GUIDE_PAGES = [(180029, 180030), (180031, 180032), (180033, 180034)]


def guide_page(i, first, second):
    return node(f"Page_{i}", fill(), children=[
        label("Number", top_strip(60, 170, 60), f"{i + 1} / {len(GUIDE_PAGES)}", size=32,
              color=MUTED),
        label("Line_1", top_strip(200, 280, 80), tid=first, size=42, align=UPPER_CENTER),
        label("Line_2", top_strip(240, 520, 80), tid=second, size=38, color=MUTED,
              align=UPPER_CENTER),
    ], active=i == 0)


def arrow(name, anchor, x, mark):
    return flat_button(name, rect(anchor, (x, 80), (120, 120), pivot=(0.5, 0)), color=INK_SOFT,
                       children=[label("Mark", fill(), mark, size=56, color=GOLD)])


def play_guide():
    p = panel(920, 1100, [
        title(180028, y=60, size=60),
        node("Pages", fill(), children=[guide_page(i, a, b) for i, (a, b) in enumerate(GUIDE_PAGES)]),
        arrow("Left", (0, 0), 120, "◀"),
        arrow("Right", (1, 0), -120, "▶"),
        close_button(),
    ])
    return screen("PlayGuideUI", stack=STACK_TOP, ui_type=MODEL_STAY, frame_children=[p])


# ---------------------------------------------------------------- battle status bar

def elite_marker():
    return item("EliteMarker", (64, 64), comps=[image(GOLD_DIM)], children=[
        node("Body", fill(3), [image(RED)]),
        label("Number", fill(), size=28, color=CREAM),
        node("Check", fill(4), [image(None, CHECK)], active=False),
    ])


def counter(name, y, sprite=None):
    """A counter's backing and icon; an atlas icon (sprite None) is set by the screen."""
    return node(name + "Box", rect((0, 1), (30, y), (300, 70), pivot=(0, 1)), [image(INK_DEEP)], [
        node("Icon", rect((0, 0.5), (10, 0), (56, 56), pivot=(0, 0.5)),
             [image(None if sprite else CLEAR, sprite)]),
    ])


PLAYER_BAR_SPAN = 564  # System/UI/PlayerHPBar's own width (tools/ui/battle_hud.py)


def battle_state():
    progress = node("Progress", rect((0, 0.5), (40, 80), (28, 900), pivot=(0, 0.5)),
                    [image(GOLD_DIM), comp("Slider", direction=2, fillRect="Frame/Progress/Fill",
                                           interactable=False, value=0)], [
        node("Track", fill(3), [image(INK_DEEP)]),
        node("Fill", fill(3), [image(GOLD)]),
        node("Markers", rect((0.5, 0), (0, 0), (0, 900), pivot=(0.5, 0),
                             anchor_max=(0.5, 1))),
    ])
    chase = node("Chase", rect((1, 0.5), (-40, 260), (260, 200), pivot=(1, 0.5)), [image(CLEAR)], [
        node("Num", rect((0.5, 1), (0, 0), (240, 130), pivot=(0.5, 1)), children=[
            label("D100", rect((0.5, 0.5), (-70, 0), (80, 130)), "0", size=96, color=GOLD),
            label("D10", rect((0.5, 0.5), (0, 0), (80, 130)), "0", size=96, color=GOLD),
            label("D1", rect((0.5, 0.5), (70, 0), (80, 130)), "0", size=96, color=GOLD),
        ]),
        node("Slider", rect((0.5, 0), (0, 20), (220, 20), pivot=(0.5, 0)),
             [image(GOLD_DIM), comp("Slider", fillRect="Frame/Chase/Slider/Fill",
                                    interactable=False, value=0)],
             [node("Fill", fill(2), [image(GOLD)])]),
    ], active=False)
    # The player's own life, poise and experience bar, fixed below the two battle buttons
    # (the layout is the bar asset's; the screen ticks it).
    player_bar = {"prefab": "System/UI/PlayerHPBar", "name": "PlayerBar",
                  "rectTransform": rect((0.5, 0), (0, 36), (PLAYER_BAR_SPAN, 110),
                                        pivot=(0.5, 0))}
    frame = [
        label("Wave", rect((0.5, 1), (0, -40), (300, 80), pivot=(0.5, 1)), "0", size=56,
              color=GOLD),
        progress,
        counter("Gold", -40, ICON_GOLD),
        label("Gold", rect((0, 1), (110, -40), (220, 70), pivot=(0, 1)), "0", size=40,
              align=MIDDLE_LEFT),
        counter("Equip", -120),
        label("Equip", rect((0, 1), (110, -120), (220, 70), pivot=(0, 1)), "0", size=40,
              align=MIDDLE_LEFT),
        chase,
        node("Buffs", rect((0, 1), (30, -210), (700, 90), pivot=(0, 1))),
        flat_button("SettingBtn", rect((1, 1), (-30, -30), (110, 110), pivot=(1, 1)),
                    color=INK_DEEP, children=[node("Icon", fill(18),
                                                   [image(None, "UI/Lobby/icon_gear")])]),
        flat_button("GuideBtn", rect((1, 1), (-160, -30), (110, 110), pivot=(1, 1)),
                    color=INK_DEEP, children=[label("Mark", fill(), "?", size=64, color=GOLD)]),
        player_bar,
    ]
    return screen("BattleStateUI", stack=STACK_NORMAL, ui_type=NORMAL, frame_children=frame)


# ---------------------------------------------------------------- pause menu and result

def setting_row(name, tid, y):
    return node(name + "Row", rect((0.5, 1), (0, y), (760, 120), pivot=(0.5, 1)),
                [image(INK_SOFT)], [
        label("Label", fill(0, left=30, right=240), tid=tid, size=40, align=MIDDLE_LEFT)])


def battle_setting():
    rows = [("Music", 180050, -190), ("Sound", 180051, -330), ("Shake", 131067, -470),
            ("Auto", 131066, -610)]
    children = [title(180052, y=60, size=60)]
    for name, tid, y in rows:
        children.append(setting_row(name, tid, y))
        children.append(switch(name, rect((0.5, 1), (260, y - 14), (180, 92), pivot=(0.5, 1))))
    children += [
        button("GiveUpBtn", rect((0.5, 0), (0, 70), (460, 120), pivot=(0.5, 0)), tid=131068,
               size=42, style="secondary"),
        close_button(),
    ]
    return screen("BattleSettingUI", stack=STACK_TOP, ui_type=MODEL_STAY,
                  frame_children=[panel(900, 1000, children)])


def cost_button(name, x, tid, style="primary"):
    return button(name, rect((0.5, 0), (x, 70), (300, 130), pivot=(0.5, 0)), tid=tid, size=40,
                  style=style, active=False, children=[
        node("Stamina", rect((1, 1), (-6, 30), (120, 56), pivot=(1, 1)), [image(INK_DEEP)], [
            node("Icon", rect((0, 0.5), (4, 0), (48, 48), pivot=(0, 0.5)),
                 [image(None, "UI/Lobby/icon_stamina")]),
            label("Cost", fill(0, left=52), "5", size=34, color=CREAM)])])


def practice_hud():
    """The practice ground's panel under the battle's status bar."""
    body = node("Panel", rect((0.5, 1), (0, -250), (760, 130), pivot=(0.5, 1)), [image(INK_SOFT)], [
        label("Title", rect((0, 0.5), (30, 0), (200, 80), pivot=(0, 0.5)), tid=187010, size=36,
              color=GOLD, align=MIDDLE_LEFT),
        node("Slow", rect((0.5, 0.5), (20, 0), (260, 100)), children=[
            label("Label", fill(0, right=150), tid=187015, size=32, color=CREAM),
            switch("Switch", rect((1, 0.5), (0, 0), (150, 88), pivot=(1, 0.5)), on=False)]),
        button("LeaveBtn", rect((1, 0.5), (-20, 0), (200, 100), pivot=(1, 0.5)), tid=187016,
               size=34, style="secondary"),
    ])
    return screen("PracticeHudUI", stack=STACK_NORMAL, ui_type=NORMAL, z=35, frame_children=[body],
                  fields={"slowToggle": "Frame/Panel/Slow/Switch",
                          "leaveBtn": "Frame/Panel/LeaveBtn"})


def assisted_mark():
    """Shown on the result of a run played with an assist that makes it easier."""
    return node("Assisted", rect((1, 1), (-40, -40), (240, 64), pivot=(1, 1)), [image(INK_SOFT)],
                [label("Label", fill(), tid=187017, size=32, color=MUTED)], active=False)


def game_over():
    gold = node("GoldRow", rect((0.5, 1), (0, -330), (600, 90), pivot=(0.5, 1)), children=[
        label("Caption", fill(0, right=300), tid=180037, size=36, color=MUTED,
              align=MIDDLE_RIGHT),
        node("Icon", rect((0.5, 0.5), (30, 0), (64, 64)), [image(None, ICON_GOLD)]),
    ])
    view = lambda name, tid, sub: node(name, top_strip(220, 60, 40), children=[  # noqa: E731
        label("Title", top_strip(120, 0), tid=tid, size=84, color=GOLD),
        label("Sub", top_strip(70, 130), tid=sub, size=36, color=MUTED)], active=False)
    ad = node("Ad", rect((0.5, 0), (0, 240), (760, 150), pivot=(0.5, 0)), [image(INK_SOFT)], [
        label("Caption", fill(0, left=30, right=330), tid=180047, size=32, align=MIDDLE_LEFT),
        label("Gold", rect((1, 0.5), (-250, 0), (120, 70), pivot=(1, 0.5)), "+0", size=36,
              color=GOLD),
        button("AdBtn", rect((1, 0.5), (-20, 0), (220, 110), pivot=(1, 0.5)), tid=10003, size=32,
               style="secondary"),
    ], active=False)
    children = [
        view("Win", 180035, 180039),
        view("Lose", 180036, 180042),
        view("AllClear", 180041, 180043),
        gold,
        label("Gold", rect((0.5, 1), (160, -330), (260, 90), pivot=(0, 1)), "0", size=48,
              color=CREAM, align=MIDDLE_LEFT),
        label("ItemsCaption", rect((0.5, 1), (0, -450), (600, 60), pivot=(0.5, 1)), tid=180038,
              size=34, color=MUTED),
        node("Items", rect((0.5, 1), (0, -530), (0, 150), pivot=(0.5, 1))),
        ad,
        button("BackBtn", rect((0.5, 0), (-330, 70), (240, 130), pivot=(0.5, 0)), tid=180044,
               size=40, style="secondary"),
        cost_button("NextBtn", 140, 180045),
        cost_button("RetryBtn", 140, 180046),
        assisted_mark(),
    ]
    return screen("GameOverUI", stack=STACK_TOP, ui_type=MODEL_STAY,
                  frame_children=[panel(980, 1200, children)])


SCREENS = [drama, new_unit, chapter_event, level_event, ad_restart, play_guide, battle_state,
           battle_setting, game_over, practice_hud]
ITEMS = [passive_skill_item, event_choice_item, elite_marker]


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
        print("screen prefabs differ from tools/ui/battle_screens.py (run it): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
