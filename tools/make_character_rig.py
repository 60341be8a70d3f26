#!/usr/bin/env python3
"""Writes the character rig, assets/rig/character.json: bones, slots, the ten looks' skins and the
animations the player plays.

    tools/make_character_rig.py [--out FILE]

The character faces right. Lengths are world units (one tile cell); the feet stand at y 0. Limb
bones hang down, so a positive rotation swings a limb forward and a negative one back. The pictures
are painted by src/game/Art/CharacterArt.cpp at 64 pixels per unit; the sizes below must match
its canvases.

Every look has three skins: "head_<look>" (the head), "body_<look>" (torso and both arms) and
"legs_<look>" (both legs, and the dino's tail). The game adds one of each into the skin it wears.
The "default" skin is the punk look, worn before any look is put on.

Each animation has an "_Item" twin in which the front arm holds forward, so whatever the "hand"
bone carries stays in front of the character. Only the standard library is used.
"""
import argparse
import json
import pathlib

LOOKS = ["punk", "red", "shaman", "sheriff", "rasta", "stalker", "girl", "racer", "ninja", "dino"]
PIXELS_PER_UNIT = 64

# Picture sizes in pixels (CharacterArt.h).
HEAD = (64, 64)
BODY = (32, 34)
ARM = (10, 26)
LEG = (14, 28)
TAIL = (32, 24)

# Back limbs are drawn darker, so the two arms and two legs read apart on one picture each.
BACK_TINT = "a8aab4ff"

BONES = [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 0.42},
    {"name": "tail", "parent": "hip", "x": -0.2, "y": 0.04},
    {"name": "leg_back", "parent": "hip", "x": -0.07},
    {"name": "leg_front", "parent": "hip", "x": 0.07},
    {"name": "body", "parent": "hip"},
    {"name": "head", "parent": "body", "y": 0.46},
    {"name": "arm_back", "parent": "body", "x": -0.05, "y": 0.34},
    {"name": "arm_front", "parent": "body", "x": 0.05, "y": 0.34},
    # The fist at the end of the front arm: the carried item is held here.
    {"name": "hand", "parent": "arm_front", "y": -0.28},
]

# Back to front.
SLOTS = [
    {"name": "tail", "bone": "tail", "attachment": "tail"},
    {"name": "arm_back", "bone": "arm_back", "attachment": "arm", "color": BACK_TINT},
    {"name": "leg_back", "bone": "leg_back", "attachment": "leg", "color": BACK_TINT},
    {"name": "leg_front", "bone": "leg_front", "attachment": "leg"},
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "head", "bone": "head", "attachment": "head"},
    {"name": "arm_front", "bone": "arm_front", "attachment": "arm"},
]


def attachment(region, size, x, y):
    w, h = size
    return {"region": region, "x": x, "y": y, "width": round(w / PIXELS_PER_UNIT, 4),
            "height": round(h / PIXELS_PER_UNIT, 4)}


def hanging(region, size, top):
    """A limb picture whose top edge sits `top` units above its bone."""
    h = size[1] / PIXELS_PER_UNIT
    return attachment(region, size, 0, round(top - h / 2, 4))


def skins():
    result = {}
    for look in LOOKS:
        art = "character/" + look + "/"
        arm = hanging(art + "arm", ARM, 0.05)
        leg = hanging(art + "leg", LEG, 0.02)
        result["head_" + look] = {"head": {"head": attachment(art + "head", HEAD, 0.02, 0.3)}}
        result["body_" + look] = {
            "body": {"body": attachment(art + "body", BODY, 0, 0.24)},
            "arm_back": {"arm": arm},
            "arm_front": {"arm": arm},
        }
        legs = {"leg_back": {"leg": leg}, "leg_front": {"leg": leg}}
        if look == "dino":
            legs["tail"] = {"tail": attachment("character/dino/tail", TAIL, -0.2, 0.0)}
        result["legs_" + look] = legs
    # Until a look is put on, and for any slot a look leaves bare, the character wears the first one.
    first = LOOKS[0]
    result["default"] = {**result["head_" + first], **result["body_" + first], **result["legs_" + first]}
    return result


# ---- animations ---------------------------------------------------------------------------------

def rotate(*keys):
    return [{"time": t, "angle": a} for t, a in keys]


def pair(*keys):
    return [{"time": t, "x": x, "y": y} for t, x, y in keys]


def cycle(period, values):
    """Keys spread evenly over one loop; the first value closes the loop."""
    step = period / len(values)
    return [(round(i * step, 4), v) for i, v in enumerate(values + [values[0]])]


def cycle_pairs(period, values):
    return [(t, x, y) for t, (x, y) in cycle(period, values)]


# Front arm of the "_Item" variants: held forward, a little above level, so the hand stays in front
# of the chest in every pose.
HOLD_DEGREES = 95


def idle():
    period = 1.6
    return {"duration": period, "bones": {
        "body": {"scale": pair(*cycle_pairs(period, [(1, 1), (1.02, 1.035)]))},
        "head": {"translate": pair(*cycle_pairs(period, [(0, 0), (0, -0.018)])),
                 "rotate": rotate(*cycle(period, [0, -2]))},
        "arm_front": {"rotate": rotate(*cycle(period, [2, 6]))},
        "arm_back": {"rotate": rotate(*cycle(period, [-2, -6]))},
    }}


def stop_run():
    # Coming to a stop or landing: the body squashes down and springs back up.
    return {"duration": 0.3, "bones": {
        "hip": {"translate": pair((0, 0, -0.07), (0.08, 0, -0.08), (0.3, 0, 0))},
        "body": {"scale": pair((0, 1.14, 0.84), (0.08, 1.12, 0.86), (0.18, 0.96, 1.05), (0.3, 1, 1)),
                 "rotate": rotate((0, 8), (0.3, 0))},
        "head": {"rotate": rotate((0, -6), (0.18, 3), (0.3, 0))},
        "leg_front": {"rotate": rotate((0, 18), (0.3, 0))},
        "leg_back": {"rotate": rotate((0, -14), (0.3, 0))},
        "arm_front": {"rotate": rotate((0, -25), (0.14, 12), (0.3, 2))},
        "arm_back": {"rotate": rotate((0, 30), (0.14, -10), (0.3, -2))},
    }}


RUN_PERIOD = 0.5


def run():
    # Legs and arms swing in opposition, the body leans into the run and bobs at each passing leg.
    p = RUN_PERIOD
    return {"duration": p, "bones": {
        "hip": {"translate": pair(*cycle_pairs(p, [(0, -0.02), (0, 0.05), (0, -0.02), (0, 0.05)]))},
        "body": {"rotate": rotate(*cycle(p, [-12, -8, -12, -8])),
                 "scale": pair(*cycle_pairs(p, [(1.05, 0.95), (0.98, 1.03), (1.05, 0.95), (0.98, 1.03)]))},
        "head": {"rotate": rotate(*cycle(p, [6, 3, 6, 3]))},
        "leg_front": {"rotate": rotate(*cycle(p, [38, 0, -38, 0]))},
        "leg_back": {"rotate": rotate(*cycle(p, [-38, 0, 38, 0]))},
        "arm_front": {"rotate": rotate(*cycle(p, [-45, 0, 45, 0]))},
        "arm_back": {"rotate": rotate(*cycle(p, [45, 0, -45, 0]))},
    },
        # A foot comes down each half cycle, just after the legs are at their widest.
        "events": [{"time": 0.02, "name": "Step"}, {"time": round(p / 2 + 0.02, 4), "name": "Step"}]}


def fall():
    period = 0.4
    return {"duration": period, "bones": {
        "body": {"rotate": rotate(*cycle(period, [4, 7]))},
        "head": {"rotate": rotate(*cycle(period, [8, 5]))},
        "arm_front": {"rotate": rotate(*cycle(period, [128, 142]))},
        "arm_back": {"rotate": rotate(*cycle(period, [112, 98]))},
        "leg_front": {"rotate": rotate(*cycle(period, [22, 32]))},
        "leg_back": {"rotate": rotate(*cycle(period, [-16, -6]))},
    }}


def jump():
    # Crouch, then stretch upwards with the knee up and the arms thrown up.
    return {"duration": 0.4, "bones": {
        "hip": {"translate": pair((0, 0, -0.05), (0.06, 0, 0.02), (0.4, 0, 0))},
        "body": {"scale": pair((0, 1.1, 0.88), (0.08, 0.9, 1.12), (0.22, 1, 1)),
                 "rotate": rotate((0, 0), (0.12, -6), (0.4, -3))},
        "head": {"rotate": rotate((0, -4), (0.12, 6), (0.4, 3))},
        "leg_front": {"rotate": rotate((0, 0), (0.12, 48), (0.4, 32))},
        "leg_back": {"rotate": rotate((0, 0), (0.12, -28), (0.4, -14))},
        "arm_front": {"rotate": rotate((0, -20), (0.12, 138), (0.4, 128))},
        "arm_back": {"rotate": rotate((0, 20), (0.12, -60), (0.4, -48))},
    }}


def wall_jump():
    # Kicking off a wall: the body swings from leaning on it to leaning into the jump, arms flung wide.
    return {"duration": 0.4, "bones": {
        "body": {"rotate": rotate((0, 18), (0.16, -10), (0.4, -4)),
                 "scale": pair((0, 1.06, 0.92), (0.1, 0.92, 1.08), (0.3, 1, 1))},
        "head": {"rotate": rotate((0, 10), (0.16, -4), (0.4, 2))},
        "leg_front": {"rotate": rotate((0, 55), (0.16, 12), (0.4, 24))},
        "leg_back": {"rotate": rotate((0, -45), (0.16, -20), (0.4, -12))},
        "arm_front": {"rotate": rotate((0, 95), (0.16, 135), (0.4, 125))},
        "arm_back": {"rotate": rotate((0, -80), (0.16, -115), (0.4, -100))},
    }}


def slide():
    # Sliding down a wall in front: leaning on it, a hand flat on the wall, a foot braced, and a
    # shudder from the friction.
    period = 0.24
    return {"duration": period, "bones": {
        "hip": {"translate": pair(*cycle_pairs(period, [(0.0, 0.0), (0.012, 0.01)]))},
        "body": {"rotate": rotate(*cycle(period, [-14, -12]))},
        "head": {"rotate": rotate(*cycle(period, [12, 10]))},
        "arm_front": {"rotate": rotate(*cycle(period, [138, 142]))},
        "arm_back": {"rotate": rotate(*cycle(period, [70, 76]))},
        "leg_front": {"rotate": rotate(*cycle(period, [46, 50]))},
        "leg_back": {"rotate": rotate(*cycle(period, [8, 12]))},
    }}


def second_jump():
    # The air jump: a tucked forward flip, so it reads apart from the first jump at a glance.
    d = 0.42
    return {"duration": d, "bones": {
        "hip": {"rotate": rotate((0, 0), (0.36, -360)),
                "translate": pair((0, 0, 0), (0.18, 0, 0.28), (0.36, 0, 0.05), (d, 0, 0))},
        "body": {"scale": pair((0, 1, 1), (0.06, 0.9, 0.9), (0.3, 0.9, 0.9), (d, 1, 1))},
        "leg_front": {"rotate": rotate((0, 10), (0.06, 85), (0.3, 85), (d, 28))},
        "leg_back": {"rotate": rotate((0, -10), (0.06, 65), (0.3, 65), (d, -12))},
        "arm_front": {"rotate": rotate((0, 130), (0.06, 60), (0.3, 60), (d, 125))},
        "arm_back": {"rotate": rotate((0, -60), (0.06, 45), (0.3, 45), (d, -40))},
    }}


def holding(animation):
    """The "_Item" twin: the front arm stays forward, with a slight bob that follows the body."""
    bones = {name: dict(timeline) for name, timeline in animation["bones"].items()}
    bones["arm_front"] = {"rotate": rotate((0, HOLD_DEGREES), (animation["duration"] / 2, HOLD_DEGREES - 4),
                                           (animation["duration"], HOLD_DEGREES))}
    twin = dict(animation)
    twin["bones"] = bones
    return twin


def animations():
    plain = {
        "StopRun": stop_run(),
        "Edle": idle(),
        "Run": run(),
        "Fall": fall(),
        "Jump": jump(),
        "WallJump": wall_jump(),
        "Slide": slide(),
        "SecondJump": second_jump(),
    }
    result = {}
    for name, animation in plain.items():
        result[name] = animation
        result[name + "_Item"] = holding(animation)
    return result


def rig():
    return {"bones": BONES, "slots": SLOTS, "skins": skins(), "animations": animations()}


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=str(root / "assets" / "rig" / "character.json"))
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(rig(), indent=1) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
