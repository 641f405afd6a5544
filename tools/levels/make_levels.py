#!/usr/bin/env python3
"""Writes the shipped level files, content/levels/NN.json, from the recipes
below. Edit a recipe and run this again (python3 tools/levels/make_levels.py);
the JSON files are what the game reads, so commit both.

Steps (compose.py): S(length) straight deck, E() the striped hop edge,
G(length, drop) open water to hop (the next deck `drop` lower), R(length,
rise) a ramp, C(±90) a square corner, P(size) a wide plaza. Things on a
step: obstacles=[(fraction, model, lateral)], items=[(fraction, kind,
lateral)] with kind veil/dress/bouquet/heels/mud/flowers/wings, diamonds=[(from, to,
lateral)] a line of diamonds. Lateral is metres right of the centre."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from compose import S, E, G, R, C, P, compose, long_shortcuts  # noqa: E402
import onboarding  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

FIRST_INSTRUCTION = [{"target": "UIController", "operation": "UIController.CheckInstruction", "argument": 1,
                      "delay": 0.5}]

RECIPES = {
    # Straight and forgiving: one long bridge, obstacles in the middle to steer round.
    1: {"steps": [
        S(22, diamonds=[(0.3, 0.95, 0)]),
        S(28, obstacles=[(0.45, "ObstacleStack", 0)], items=[(0.15, "veil", -1.3)], diamonds=[(0.6, 0.95, 1.4)]),
        P(10),
        S(30, obstacles=[(0.3, "ObstacleStack", 0), (0.8, "Shredder", 0)], items=[(0.55, "dress", 1.3)],
          diamonds=[(0.05, 0.2, -1.4)]),
        E(), G(2.5),
        S(34, obstacles=[(0.35, "MotherInLaw", 0), (0.8, "ObstacleStack", 0)], items=[(0.6, "bouquet", -1.3)],
          diamonds=[(0.45, 0.7, 1.4)]),
        S(30, obstacles=[(0.3, "ObstacleStack", 0), (0.75, "ObstacleStack", 0)], items=[(0.5, "heels", 1.3)],
          diamonds=[(0.05, 0.2, 0)]),
        S(34, obstacles=[(0.3, "ObstacleStack", 0)], diamonds=[(0.5, 0.95, 0)]),
    ], "levelStart": FIRST_INSTRUCTION,
        # No bouquet from the generator: it lays its items about the centre,
        # where a bride nobody steers runs, and with a bouquet she rams every
        # rival who overtakes her up into the air and wins. The one bouquet
        # here lies off the centre, for a bride who steers to it; the stack
        # on the last leg keeps the one who does not a second behind.
        "generatorItems": ["PickupVeil", "PickupDress", "PickupHeels"]},
    # The first hop, then the way round a pool or a hop over its corner: level 2 teaches the shortcut.
    2: onboarding.shortcut_level(),
    # Ramps: up onto a high bridge and off a kicker.
    3: {"steps": [
        S(20, diamonds=[(0.3, 0.9, 0)]),
        R(5, 1.5), S(28, obstacles=[(0.5, "ObstacleStack", -0.9)], items=[(0.25, "veil", 1.2)],
                        diamonds=[(0.6, 0.95, 0)]),
        R(4, 1.0), G(3.5, 2.5),
        S(26, obstacles=[(0.35, "Shredder", 0.9), (0.8, "ObstacleStack", -0.9)], items=[(0.6, "dress", -1.3)]),
        P(10),
        S(26, obstacles=[(0.5, "MotherInLaw", 0)], items=[(0.2, "bouquet", 0)], diamonds=[(0.65, 0.95, -1.3)]),
        C(-90),
        S(28, obstacles=[(0.45, "ObstacleStack", 0)], items=[(0.8, "heels", 0)], diamonds=[(0.05, 0.3, 1.3)]),
        C(90),
        S(18, diamonds=[(0.1, 0.9, 0)]),
    ], "triggers": [("ItemsHint", 10, 3)]},
    # A zig-zag of corners and short bridges.
    4: {"steps": [
        S(22, diamonds=[(0.3, 0.9, 0)]),
        C(90), S(16, obstacles=[(0.55, "ObstacleStack", 0)], items=[(0.2, "veil", 1.2)]),
        C(-90), S(24, obstacles=[(0.4, "Shredder", -0.9)], diamonds=[(0.6, 0.95, 1.2)]),
        E(), G(3),
        S(20, items=[(0.4, "dress", 0)], obstacles=[(0.75, "ObstacleStack", 0.9)]),
        C(-90), S(16, obstacles=[(0.5, "MotherInLaw", 0)], items=[(0.85, "mud", 0.9)]),
        C(90), S(30, obstacles=[(0.3, "ObstacleStack", 0), (0.75, "Shredder", 0.9)], items=[(0.55, "bouquet", -1.2)]),
        P(10),
        S(26, obstacles=[(0.5, "ObstacleStack", -0.9)], items=[(0.2, "heels", 0)], diamonds=[(0.6, 0.95, 0)]),
    ]},
    # Islands: three hops in a row, then a drop.
    5: {"steps": [
        S(24, diamonds=[(0.3, 0.9, 0)]),
        S(20, obstacles=[(0.5, "ObstacleStack", 0.9)], items=[(0.2, "veil", -1.2)]),
        E(), G(3), S(12, items=[(0.5, "dress", 0)]),
        E(), G(3), S(12, obstacles=[(0.5, "Shredder", -0.9)]),
        E(), G(3.2), S(24, obstacles=[(0.6, "ObstacleStack", 0)], items=[(0.3, "mud", 0.9)],
                       diamonds=[(0.1, 0.4, 1.2)]),
        R(5, 1.5), S(20, items=[(0.5, "bouquet", 0)]), E(), G(3.5, 1.5), S(14),
        C(90), S(24, obstacles=[(0.5, "MotherInLaw", 0)], diamonds=[(0.1, 0.35, 0)]),
        C(-90), S(28, obstacles=[(0.35, "ObstacleStack", -0.9)], items=[(0.1, "flowers", 0), (0.7, "heels", 1.2)],
                      diamonds=[(0.5, 0.95, 0)]),
    ]},
    # Hill country: up, along the ridge, down by a drop.
    6: {"steps": [
        S(20, diamonds=[(0.3, 0.9, 0)]),
        R(5, 1.5), S(14, items=[(0.5, "veil", 0)]), R(5, 1.5),
        S(30, obstacles=[(0.3, "ObstacleStack", 0.9), (0.75, "Shredder", -0.9)], diamonds=[(0.45, 0.6, 0)]),
        C(90), S(18, items=[(0.5, "dress", 1.2)], obstacles=[(0.8, "ObstacleStack", 0)]),
        E(), G(4, 3),
        S(24, obstacles=[(0.5, "MotherInLaw", 0)], diamonds=[(0.1, 0.35, 0)]),
        C(-90), S(30, obstacles=[(0.4, "ObstacleStack", 0)], items=[(0.1, "flowers", 0), (0.7, "bouquet", -1.2)]),
        P(10),
        S(24, items=[(0.3, "heels", 0)], obstacles=[(0.6, "Shredder", 0.9)], diamonds=[(0.7, 0.95, 0)]),
    ]},
    # The snake: corners both ways with hops between.
    7: {"steps": [
        S(22, diamonds=[(0.3, 0.9, 0)]),
        C(-90), S(18, obstacles=[(0.5, "ObstacleStack", 0.9)], items=[(0.2, "veil", 0)]),
        E(), G(3),
        S(14, items=[(0.5, "heels", 0)]),
        C(90), S(26, obstacles=[(0.35, "Shredder", 0), (0.8, "ObstacleStack", -0.9)], items=[(0.6, "dress", 1.2)],
                 diamonds=[(0.5, 0.7, 1.2)]),
        C(-90), S(16, obstacles=[(0.5, "MotherInLaw", 0)]),
        C(90), S(24, items=[(0.3, "mud", 0.9)], obstacles=[(0.7, "ObstacleStack", -0.9)]),
        R(5, 1.5), E(), G(3.5, 1.5),
        S(30, obstacles=[(0.4, "ObstacleStack", 0)], items=[(0.7, "bouquet", 1.2)],
          diamonds=[(0.05, 0.3, 0)]),
    ]},
    # The long bridge with everything on it.
    8: {"steps": [
        S(24, diamonds=[(0.3, 0.9, 0)]),
        S(30, obstacles=[(0.3, "ObstacleStack", -0.9), (0.7, "Shredder", 0.9)], items=[(0.5, "veil", 0)]),
        R(4, 1.2), G(3.5, 1.2),
        S(28, obstacles=[(0.45, "MotherInLaw", 0)], items=[(0.8, "dress", 1.2)], diamonds=[(0.05, 0.3, 0)]),
        C(90), S(20, obstacles=[(0.5, "ObstacleStack", 0)]),
        C(-90), S(20, items=[(0.5, "heels", 0)], diamonds=[(0.1, 0.4, -1.2)]),
        C(90), S(20, obstacles=[(0.5, "Shredder", -0.9)]),
        C(-90), S(30, obstacles=[(0.35, "ObstacleStack", 0.9), (0.75, "ObstacleStack", -0.9)],
                      items=[(0.55, "bouquet", 0)], diamonds=[(0.85, 0.98, 0)]),
    ]},
    # From here the bride runs faster, and so do the rivals from level 10 on
    # (this scene is first played as level 11): a ridge four metres up in the middle.
    9: {"follow": {"position": [0, 4.4, -6], "lookAt": [0, 1, 5]}, "steps": [
        S(30, diamonds=[(0.3, 0.9, 0)]),
        S(34, obstacles=[(0.35, "ObstacleStack", 0), (0.75, "Shredder", 0.9)], items=[(0.55, "veil", -1.2)]),
        E(), G(4.5),
        S(30, obstacles=[(0.5, "MotherInLaw", 0)], items=[(0.2, "mud", -0.9), (0.8, "dress", 1.2)],
          diamonds=[(0.05, 0.3, 0)]),
        C(90, 10), S(24, obstacles=[(0.5, "ObstacleStack", -0.9)], diamonds=[(0.7, 0.95, 0)]),
        R(6, 2), S(14), R(6, 2), S(20, items=[(0.5, "bouquet", 0)]), E(), G(6, 2), S(16),
        C(-90, 10), S(36, obstacles=[(0.3, "Shredder", 0), (0.7, "ObstacleStack", 0.9)], items=[(0.5, "heels", -1.2)]),
        E(), G(5, 2), P(10),
        S(40, obstacles=[(0.3, "ObstacleStack", -0.9), (0.7, "MotherInLaw", 0)], diamonds=[(0.45, 0.6, 0)]),
        S(30, obstacles=[(0.5, "ObstacleStack", 0.9)], items=[(0.15, "wings", 0)], diamonds=[(0.7, 0.95, 0)]),
    ]},
    # Up and over: a high bridge, a drop round the corner, a climb to the last leg.
    10: {"follow": {"position": [0, 4.4, -6], "lookAt": [0, 1, 5]}, "steps": [
        S(30, diamonds=[(0.3, 0.9, 0)]),
        S(40, obstacles=[(0.3, "ObstacleStack", 0), (0.7, "Shredder", -0.9)], items=[(0.5, "veil", 1.2)]),
        E(), G(4.5),
        S(30, obstacles=[(0.5, "MotherInLaw", 0)], items=[(0.2, "dress", 0)]),
        R(6, 2), S(20, diamonds=[(0.1, 0.9, 0)]),
        C(90, 10),
        S(30, obstacles=[(0.35, "ObstacleStack", 0.9), (0.75, "ObstacleStack", -0.9)], items=[(0.55, "bouquet", 0)]),
        E(), G(6, 2), S(30, obstacles=[(0.5, "Shredder", 0)], diamonds=[(0.7, 0.95, 0)]),
        C(-90, 10),
        S(40, obstacles=[(0.4, "ObstacleStack", 0)], items=[(0.05, "flowers", 0), (0.7, "heels", 1.2)],
          diamonds=[(0.05, 0.3, 0)]),
        R(6, 2), S(30, obstacles=[(0.5, "MotherInLaw", 0)]),
        C(-90, 10), S(24, diamonds=[(0.2, 0.8, 0)]), E(), G(6, 2), S(20),
        C(90, 10),
        S(40, obstacles=[(0.4, "ObstacleStack", -0.9), (0.85, "Shredder", 0.9)], diamonds=[(0.6, 0.75, 0)]),
    ]},
    # The tower: a climb to the high deck in the middle, then down again.
    11: {"follow": {"position": [0, 4.4, -6], "lookAt": [0, 1, 5]}, "steps": [
        S(30, diamonds=[(0.3, 0.9, 0)]),
        S(30, obstacles=[(0.4, "ObstacleStack", 0.9)], items=[(0.7, "veil", 0)]),
        R(6, 2), S(16, items=[(0.5, "dress", -1.2)]), R(6, 2),
        C(-90, 10), S(30, obstacles=[(0.5, "Shredder", 0)], diamonds=[(0.7, 0.95, 0)]),
        R(6, 2), S(24, obstacles=[(0.5, "MotherInLaw", 0)]),
        C(90, 10), S(36, obstacles=[(0.3, "ObstacleStack", -0.9), (0.7, "ObstacleStack", 0.9)],
                       items=[(0.5, "bouquet", 0)]),
        E(), G(6, 3),
        S(30, obstacles=[(0.5, "Shredder", 0.9)], diamonds=[(0.05, 0.3, 0)]),
        E(), G(5, 3), S(20),  # room to land and settle before the corner, also at 20 fps
        C(90, 10), S(36, obstacles=[(0.4, "ObstacleStack", 0)], items=[(0.75, "heels", 0)]),
        C(-90, 10), S(40, obstacles=[(0.5, "MotherInLaw", 0)], diamonds=[(0.7, 0.95, 0)]),
    ]},
    # The grand finale: a staircase of bridges, corners both ways, two big drops.
    12: {"follow": {"position": [0, 4.4, -6], "lookAt": [0, 1, 5]}, "steps": [
        S(30, diamonds=[(0.3, 0.9, 0)]),
        S(36, obstacles=[(0.35, "ObstacleStack", 0), (0.75, "Shredder", 0.9)], items=[(0.55, "veil", -1.2)]),
        R(6, 2), S(20, obstacles=[(0.5, "ObstacleStack", 0)]), R(6, 2),
        C(90, 10),
        S(36, obstacles=[(0.4, "MotherInLaw", 0)], items=[(0.8, "dress", 0)], diamonds=[(0.05, 0.3, 0)]),
        E(), G(6, 2),
        S(24, obstacles=[(0.5, "ObstacleStack", -0.9)]),
        C(-90, 10),
        S(30, obstacles=[(0.3, "Shredder", 0), (0.7, "ObstacleStack", 0.9)], items=[(0.5, "bouquet", -1.2)]),
        R(6, 2), S(16), E(), G(6, 4),
        S(24, diamonds=[(0.2, 0.9, 0)]),
        C(-90, 10), S(30, obstacles=[(0.5, "ObstacleStack", 0)]),
        C(90, 10),
        S(30, obstacles=[(0.5, "MotherInLaw", 0)], items=[(0.05, "flowers", 0), (0.2, "heels", 0)],
          diamonds=[(0.6, 0.95, 0)]),
        S(30, obstacles=[(0.5, "ObstacleStack", 0.9)], items=[(0.15, "wings", 0)],
          diamonds=[(0.7, 0.95, -1.2)]),
    ]},
}

# The bonus level: on horseback along a short bridge thick with diamonds.
BONUS = {"name": "Bonus Level", "bonus": True, "rivals": [], "steps": [
    S(20, diamonds=[(0.25, 0.95, 0)]),
    S(24, diamonds=[(0.0, 0.45, -1.4), (0.5, 0.95, 1.4)]),
    P(10),
    S(24, diamonds=[(0.0, 0.45, 1.4), (0.5, 0.95, -1.4), (0.2, 0.8, 0)]),
    P(10),
    S(24, diamonds=[(0.0, 0.95, 0), (0.2, 0.5, -1.5), (0.6, 0.9, 1.5)]),
    S(12, diamonds=[(0.0, 0.9, 0)]),
]}


def write(n, level):
    path = os.path.join(ROOT, "content", "levels", "%02d.json" % n)
    # One member per line, one list entry per line: readable and diffable.
    lines = []
    for key, value in level.items():
        if isinstance(value, list) and value:
            body = ",\n  ".join(json.dumps(v, ensure_ascii=False) for v in value)
            lines.append(' "%s": [\n  %s\n ]' % (key, body))
        else:
            lines.append(' "%s": %s' % (key, json.dumps(value, ensure_ascii=False)))
    with open(path, "w", encoding="utf-8") as f:
        f.write("{\n" + ",\n".join(lines) + "\n}\n")
    return path


def main():
    for n, recipe in RECIPES.items():
        level = compose(n, recipe)
        # Rivals take shortcuts from level 10 on, and every scene can be played
        # that late (a skip, the wrap, a dropped bonus): a leg that runs back
        # alongside an earlier one lets them fly past the bride, so corners
        # alternate rather than turning twice the same way.
        for i, j, gain in long_shortcuts(level):
            print("level %d: a rival could fly from waypoint %d to %d and skip %.0f m" % (n, i, j, gain))
        level.update(onboarding.members(n, recipe, level))
        write(n, level)
    write(28, compose(28, BONUS))


if __name__ == "__main__":
    main()
