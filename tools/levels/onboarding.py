"""The onboarding of the early levels: the shortcut demonstration of level 2
and the hint over the first veil of level 1, placed along the track their
recipes lay.

Level 2's track turns right round a pool and comes back further left; from
the first corner, three metres of water ahead and a little to the left lie
the far corner, so a bride who steers a little left and hops skips the way
round (one who is never steered misses it and falls). When the player's
bride reaches the trigger before the first corner, two scripted brides run
on ahead: the game almost stops while the jump tutorial shows, then they
hop the water onto the far corner (they start turned 10 degrees to the
right and turn left at 20 degrees a second)."""

from compose import S, E, G, C, lay

SHORTCUT_TUTORIAL = "Shortcut! Steer a little left and jump the water!"
COPTER_HINT = "Grab the veil for a burst of speed!"

# The scripted brides: a little ahead of the trigger, turned right, and a
# touch quicker than the player's bride so they pull away.
BRIDE_SPEED, BRIDE_GRAVITY, BRIDE_TURN = 9.0, 8.0, 10.0
TRIGGER_BEFORE, BRIDES_BEFORE = 8.0, 4.5  # metres before the first corner's deck


def shortcut_level():
    """Level 2: the first hop, then the way round the pool and the shortcut over it."""
    return {"steps": [
        S(24, diamonds=[(0.3, 0.9, 0)]),
        S(26, obstacles=[(0.5, "ObstacleStack", 0.9)], items=[(0.2, "veil", 0)], diamonds=[(0.6, 0.95, -1.4)]),
        E(), G(3),
        S(26, obstacles=[(0.3, "Shredder", -0.9)], items=[(0.55, "dress", 0)]),
        S(8),
        # Round the pool: its far corner (a wide one, room to turn) lies three
        # metres of water ahead of the first, and further left.
        C(90), S(10, diamonds=[(0.1, 0.9, 0)]), C(-90), S(4), C(-90), S(16, items=[(0.5, "bouquet", 0)]),
        C(90, 11),
        S(30, obstacles=[(0.4, "MotherInLaw", 0)], items=[(0.1, "flowers", 0), (0.75, "heels", 0)],
          diamonds=[(0.05, 0.25, 1.4)]),
        S(20, diamonds=[(0.1, 0.9, 0)]),
    ], "triggers": [("JumpHint", 48, 2)], "shortcutOnboarding": True}


def _first_corner(steps):
    track, spans = lay(steps)
    for step, d0, _ in spans:
        if step.kind == "corner":
            return track, d0
    raise ValueError("the shortcut level needs a corner")


def shortcut_member(recipe):
    track, corner = _first_corner(recipe["steps"])
    heading = track.heading_at(corner - 1)
    brides = []
    for ahead, lateral in ((0.0, -0.6), (-1.5, -2.0)):
        brides.append({"position": track.at(corner - BRIDES_BEFORE + ahead, lateral),
                       "rotationY": round((heading + BRIDE_TURN) % 360, 2),
                       "speed": BRIDE_SPEED, "gravity": BRIDE_GRAVITY})
    return {"position": track.at(corner - TRIGGER_BEFORE, 0, 1.0), "size": [5, 2, 1], "brides": brides,
            "jumpTutorial": SHORTCUT_TUTORIAL}


def copter_member(level):
    """Over the level's first veil, shown until the first instruction has been met."""
    for p in level["pickups"]:
        if p["model"] == "PickupVeil":
            x, y, z = p["position"]
            return {"position": [x, round(y + 1.6, 2), z], "text": COPTER_HINT}
    return None


def members(n, recipe, level):
    """The onboarding members of level `n`'s file, none on most levels."""
    out = {}
    if recipe.get("shortcutOnboarding"):
        out["shortcutOnboarding"] = shortcut_member(recipe)
    if n == 1:
        hint = copter_member(level)
        if hint:
            out["copterOnboarding"] = hint
    return out
