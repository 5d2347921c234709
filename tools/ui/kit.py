"""Building blocks for the screen prefabs: nodes, rects, texts, panels, buttons, toggles.

The screens are laid out for a portrait phone at 1080x1920. Sizes here are reference pixels.
Touch targets stay at least 88 px tall and texts at least 28 px.
"""

import json
from pathlib import Path

UI_LAYER = 5

# The title screen's palette: dark layered panels, warm gold for what matters, deep red buttons.
GOLD = [0.91, 0.75, 0.42, 1]
GOLD_DIM = [0.54, 0.42, 0.2, 1]
CREAM = [1, 0.95, 0.85, 1]
MUTED = [0.78, 0.72, 0.66, 1]
INK = [0.118, 0.071, 0.133, 1]
INK_DEEP = [0.07, 0.04, 0.08, 1]
INK_SOFT = [0.2, 0.13, 0.2, 1]
RED = [0.54, 0.13, 0.13, 1]
GREEN = [0.0, 0.77, 0.1, 1]
WARN = [0.95, 0.3, 0.25, 1]
CLEAR = [0, 0, 0, 0]

MIN_TEXT = 28
MIN_TOUCH = 88

# Text anchors (TextAnchor values).
UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT = 0, 1, 2
MIDDLE_LEFT, MIDDLE, MIDDLE_RIGHT = 3, 4, 5
LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT = 6, 7, 8


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), pivot=None, anchor_max=None):
    """A RectTransform: one anchor point (or a min/max stretch), position, size, pivot."""
    out = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
           "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None:
        out["pivot"] = list(pivot)
    return out


def fill(inset=0, top=None, bottom=None, left=None, right=None):
    """Stretches over the parent, `inset` px inside each edge (or per-edge values)."""
    t = inset if top is None else top
    b = inset if bottom is None else bottom
    l = inset if left is None else left
    r = inset if right is None else right
    return {"anchorMin": [0, 0], "anchorMax": [1, 1],
            "anchoredPosition": [(l - r) / 2, (b - t) / 2], "sizeDelta": [-(l + r), -(t + b)]}


def top_strip(height, y=0, inset=0):
    """A full-width strip hanging `y` px below the parent's top edge."""
    return {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "anchoredPosition": [0, -y], "sizeDelta": [-2 * inset, height]}


def node(name, rt=None, comps=(), children=(), active=True, tag=None):
    out = {"name": name, "layer": UI_LAYER, "rectTransform": rt if rt is not None else fill()}
    if tag:
        out["tag"] = tag
    if not active:
        out["active"] = False
    if comps:
        out["components"] = list(comps)
    if children:
        out["children"] = list(children)
    return out


def comp(cls, **fields):
    out = {"class": cls}
    if fields:
        out["fields"] = fields
    return out


def image(color=None, sprite=None, ray=False, **extra):
    fields = {"raycastTarget": ray}
    if color is not None:
        fields["color"] = color
    if sprite is not None:
        fields["sprite"] = sprite
    fields.update(extra)
    return comp("Image", **fields)


def text_comps(text="", tid=None, size=36, color=CREAM, align=MIDDLE, rich=False, font=None,
               overflow=None):
    assert size >= MIN_TEXT, f"text of {size} px is below {MIN_TEXT}"
    fields = {"text": text, "fontSize": size, "alignment": align, "color": color,
              "raycastTarget": False}
    if rich:
        fields["supportRichText"] = True
    if font:
        fields["font"] = font
    if overflow is not None:
        fields["horizontalOverflow"] = overflow
    out = [comp("Text", **fields)]
    if tid is not None:
        out.append(comp("UITextBinder", textID=tid))
    return out


def label(name, rt=None, text="", tid=None, size=36, color=CREAM, align=MIDDLE, rich=False,
          active=True, font=None, tag=None):
    return node(name, rt, text_comps(text, tid, size, color, align, rich, font), active=active,
                tag=tag)


def box(name, rt=None, children=(), fill_color=INK, border=GOLD, width=4, active=True, ray=False,
        comps=()):
    """A dark panel with a gold rim: the rim is the node's own image, the body a child inset by
    `width`; the node's own children are drawn above the body."""
    body = node("Body", fill(width), [image(fill_color)])
    return node(name, rt, [image(border, ray=ray), *comps], [body, *children], active=active)


def sprite_box(name, rt, sprite, children=(), color=None, active=True, ray=False, comps=()):
    return node(name, rt, [image(color, sprite, ray=ray), *comps], children, active=active)


BUTTON_SPRITES = {"primary": "UI/Common/btn_primary", "secondary": "UI/Common/btn_secondary"}


def button(name, rt, text="", tid=None, size=40, style="primary", active=True, children=(),
           label_color=CREAM):
    """A pill button with a centred label named "Label"."""
    h = rt["sizeDelta"][1]
    assert h >= MIN_TOUCH or rt["anchorMin"][1] != rt["anchorMax"][1], f"{name}: {h} px tall"
    lab = label("Label", fill(0, left=16, right=16), text, tid, size, label_color)
    return node(name, rt, [image(None, BUTTON_SPRITES[style], ray=True), comp("Button")],
                [lab, *children], active=active)


def flat_button(name, rt, children=(), color=CLEAR, active=True, comps=()):
    """An invisible (or plain-coloured) touch area."""
    return node(name, rt, [image(color, ray=True), comp("Button"), *comps], children,
                active=active)


def close_button(name="CloseBtn", rt=None):
    """The round close mark at a panel's top right corner."""
    rt = rt or rect((1, 1), (-20, -20), (100, 100), pivot=(1, 1))
    mark = label("Mark", fill(), "✕", size=52, color=GOLD)
    return node(name, rt, [image(INK_DEEP, ray=True), comp("Button")],
                [node("Rim", fill(0), [image(GOLD_DIM)], [node("Body", fill(4),
                                                               [image(INK_DEEP)])]), mark])


def switch(name, rt, group=None, on=True):
    """An on/off switch: a dark track with a knob; the gold track and knob show while on."""
    w, h = rt["sizeDelta"]
    off_knob = node("OffKnob", rect((0, 0.5), (8, 0), (h - 16, h - 16), pivot=(0, 0.5)),
                    [image(MUTED)])
    on_fill = node("On", fill(4), [image(GOLD)], [
        node("Knob", rect((1, 0.5), (-4, 0), (h - 24, h - 24), pivot=(1, 0.5)),
             [image(CREAM)])])
    fields = {"isOn": on, "graphic": "__self__/On"}
    if group:
        fields["group"] = group
    return node(name, rt, [image(GOLD_DIM, ray=True), comp("Toggle", **fields)],
                [node("Track", fill(4), [image(INK_DEEP)]), off_knob, on_fill])


def icon(name, rt, sprite, color=None, active=True, gray_back=True):
    """A sprite with a soft backing so a missing sprite still shows its place."""
    kids = [node("Sprite", fill(6), [image(color, sprite)])]
    return node(name, rt, [image(INK_SOFT if gray_back else CLEAR)], kids, active=active)


def resolve_self(tree, path=""):
    """Replaces "__self__" in reference fields with the node's own path from the root."""
    here = path
    for c in tree.get("components", []):
        for k, v in list(c.get("fields", {}).items()):
            if isinstance(v, str) and v.startswith("__self__"):
                c["fields"][k] = (here + v[len("__self__"):]).lstrip("/") or "."
    for child in tree.get("children", []):
        resolve_self(child, f"{here}/{child['name']}" if here else child["name"])


def screen(name, cls=None, stack=1, ui_type=0, z=100, frame_children=(), fields=None,
           frame_rt=None, extra_root=()):
    """A screen: root with Canvas and its screen class, a "Frame" holding the layout."""
    f = {"UIStack": stack, "UIType": ui_type, "zDeep": z}
    f.update(fields or {})
    frame = node("Frame", frame_rt or fill(), children=frame_children)
    root = {"type": "prefab", "name": name, "layer": UI_LAYER, "rectTransform": fill(),
            "components": [comp("Canvas"), comp(cls or name, **f)],
            "children": [frame, *extra_root]}
    resolve_self(root)
    return root


def item(name, rt_size, children=(), comps=(), cls=None, fields=None):
    """A list item prefab (instantiated by a screen under its list node)."""
    comps = list(comps)
    if cls:
        comps.append(comp(cls, **(fields or {})))
    root = {"type": "prefab", "name": name, "layer": UI_LAYER,
            "rectTransform": rect((0.5, 1), (0, 0), rt_size, pivot=(0.5, 1)),
            "components": comps, "children": list(children)}
    resolve_self(root)
    return root


def write(root, folder, name, check=False):
    """Writes the prefab when it changed; returns its path when it differed, else None.
    With `check` nothing is written."""
    folder = Path(folder)
    path = folder / f"{name}.json"
    text = json.dumps(root, ensure_ascii=False, indent=1) + "\n"
    if path.exists() and path.read_text(encoding="utf-8") == text:
        return None
    if not check:
        folder.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
    return path
