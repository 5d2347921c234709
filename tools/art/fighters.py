"""Fighter rigs: the model prefab of every role model, its body parts, the
weapons, the pose libraries and the animator controller.

A model's root carries the Animator (controller "Anim/Fighter") and the Rig
(poses "Anim/Poses/Human" or "Anim/Poses/Skeleton"). Bones are children found
by name; the battle finds the anchors point_body, point_node, point_block and
point_hpbar, and hangs weapon models on RightHand and LeftHand.
"""

import bodies
import poses
import weapons
from svg import PPU

OWNED_DIRS = ["Models/Roles", "Models/Parts", "Models/Weapons", "Models/WeaponArt",
              "Anim/Poses", "Materials"]
BASE_ORDER = 20      # fighters draw above scenery (below 20) and below effects (40 and up)
WEAPON_ORDER = 9     # between the head and the front arm: the fist closes over the grip


def _sprite(path, pivot, order):
    return {"class": "SpriteRenderer",
            "fields": {"sprite": path, "pixelsPerUnit": PPU, "pivot": [round(pivot[0], 4),
                                                                       round(pivot[1], 4)],
                       "sortingOrder": BASE_ORDER + order}}


def _node(name, pos, components=None, children=None):
    n = {"name": name, "transform": {"localPosition": [0, round(pos[0], 4), round(pos[1], 4)]}}
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def model_prefab(name, m, pivots):
    def part(bone):
        for pname, _, b, order in bodies.PARTS:
            if b == bone:
                return [_sprite(f"Models/Parts/{name}/{pname}", pivots[pname], order)]
        return None

    arm = lambda side, hand, z: _node(
        "Arm" + side, (bodies.SHOULDER[0], z), part("Arm" + side),
        [_node("Arm" + side + "_Low", (-bodies.UPPER_ARM, 0), part("Arm" + side + "_Low"),
               [_node(hand, (-bodies.LOWER_ARM, 0))])])
    leg = lambda side, z: _node(
        "Leg" + side, (bodies.HIP_Y, z), part("Leg" + side),
        [_node("Leg" + side + "_Low", (-bodies.THIGH, 0), part("Leg" + side + "_Low"))])
    torso = _node("Torso", (bodies.HIP_Y, 0), part("Torso"), [
        _node("Head", bodies.NECK, part("Head")),
        arm("B", "LeftHand", -0.03),
        arm("F", "RightHand", 0.03),
        _node("point_body", (0.32, 0.06)),
        _node("point_block", (0.42, 0.34)),
    ])
    body = _node("Body", (0, 0), None, [leg("B", -bodies.HIP_FRONT), leg("F", bodies.HIP_FRONT), torso])
    kind = "Skeleton" if m["kind"] == "skeleton" else "Human"
    return {
        "type": "prefab", "name": name,
        "transform": {},
        "components": [
            {"class": "Animator", "fields": {"controller": "Anim/Fighter"}},
            {"class": "Rig", "fields": {"poses": f"Anim/Poses/{kind}"}},
        ],
        "children": [
            _node("Shadow", (0.01, 0), [_sprite(f"Models/Parts/{name}/shadow", pivots["shadow"], -1)]),
            body,
            _node("point_node", (0.05, 0)),
            _node("point_hpbar", (2.3, 0)),
        ],
    }


def weapon_prefab(name, pivot):
    return {"type": "prefab", "name": name, "transform": {},
            "children": [{"name": "Art", "transform": {},
                          "components": [_sprite(f"Models/WeaponArt/{name}", pivot, WEAPON_ORDER)]}]}


def files():
    out = {}
    for name, m in bodies.MODELS.items():
        pivots = {}
        for pname, maker, _, _ in bodies.PARTS:
            svg_, _, _, pivot = maker(m)
            out[f"Models/Parts/{name}/{pname}.svg"] = svg_
            pivots[pname] = pivot
        out[f"Models/Roles/{name}.json"] = model_prefab(name, m, pivots)
    for name in weapons.WEAPONS:
        svg_, _, _, pivot = weapons.sprite(name)
        out[f"Models/WeaponArt/{name}.svg"] = svg_
        out[f"Models/Weapons/{name}.json"] = weapon_prefab(name, pivot)
    out["Anim/Poses/Human.json"] = poses.library("human")
    out["Anim/Poses/Skeleton.json"] = poses.library("skeleton")
    out["Anim/Fighter.json"] = poses.controller()
    out["Anim/CameraRig.json"] = poses.camera_controller()
    out["Anim/Poses/CameraRig.json"] = poses.camera_library()
    out.update(materials())
    return out


def materials():
    """Looks of the stronger builds a model comes in (ModelCfg.Material): a tint over every
    part. Elites warm towards bronze, bosses towards blood."""
    return {
        "Materials/Role_Elite.json": {"type": "material", "name": "Role_Elite",
                                      "tint": [1.0, 0.86, 0.62, 1.0]},
        "Materials/Role_Boss.json": {"type": "material", "name": "Role_Boss",
                                     "tint": [1.0, 0.66, 0.62, 1.0]},
    }
