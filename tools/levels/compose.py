"""Turns a level recipe into the level file's JSON object.

A recipe is a list of steps; each lays track (track.Track) and may carry what
stands on the deck it laid: obstacles, wedding items, mud, diamond lines.
Positions on a step are fractions of its length and a lateral offset (metres
to the right of the centre line). The rivals' waypoints and the autopilot's
line follow a racing line that leaves the centre to pass obstacles."""

import math

from track import Track, WIDTH, forward, r2

ITEMS = {"veil": "PickupVeil", "dress": "PickupDress", "bouquet": "PickupBouquet", "heels": "PickupHeels",
         "mud": "MudPuddle", "flowers": "FlowerBed", "wings": "PickupWings"}
ON_DECK = ("mud", "flowers")  # lie on the deck; the wedding items float at hand height
# What an item generator draws from, and an obstacle generator in either
# variant: its pick-up set outside the default one, the new set in it.
GENERATOR_ITEMS = ["PickupVeil", "PickupDress", "PickupBouquet", "PickupHeels"]
GENERATOR_OBSTACLES, GENERATOR_NEW_OBSTACLES = ["ObstacleStack"], ["Box"]
# The obstacle line runs beside the racing line, which knows nothing of it.
GENERATOR_OBSTACLE_SIDE = 1.9
LINKS = [{"label": "Terms of Use", "url": "https://altardash.example/terms"},
         {"label": "Privacy Policy", "url": "https://altardash.example/privacy"}]
WAYPOINT_STEP = 4.5
# Where along the track a diamond run may begin at the earliest: the starts
# stand 1 to 3 m along, and a run's diamonds lie up to 3.5 m either side of
# its points, so this keeps them 2 m and more from every start.
START_CLEAR = 9.0
WATER = -41.56  # far below the bridges: the splash of a fall shows at this height
# How far off the centre the racing line passes an obstacle: the stack is 2.4
# wide and a bride's body 0.6, the deck 5.
DODGE, CENTRE_DODGE = 1.6, 1.9


class Step:
    def __init__(self, kind, *args, obstacles=(), items=(), diamonds=(), field=None, props=()):
        self.kind, self.args = kind, args
        self.obstacles, self.items, self.diamonds = list(obstacles), list(items), list(diamonds)
        self.field, self.props = field, list(props)


def S(length, **kw): return Step("straight", length, **kw)
def E(**kw): return Step("edge", **kw)
def G(length, drop=0.0): return Step("gap", length, drop)
def R(length, rise, **kw): return Step("ramp", length, rise, **kw)
def C(turn, size=9.0, **kw): return Step("corner", turn, size, **kw)
def P(size, **kw): return Step("plaza", size, **kw)


def lay(steps):
    t = Track()
    spans = []  # (step, d0, d1)
    for s in steps:
        d0 = t.distance
        getattr(t, s.kind)(*s.args)
        spans.append((s, d0, t.distance))
    return t, spans


def compose(n, recipe):
    steps = recipe["steps"]
    t, spans = lay(steps)
    finish_len = 14.0
    d_finish_deck = t.distance
    t.plaza(finish_len)
    d_end = t.distance
    # Long enough for the best throw: the landing point moves 16 a point, up to 10 points.
    lane_len = 185.0
    t._piece("TrackStraight", lane_len, width=7)
    heading = t.heading

    obstacles, pickups, props, lines = [], [], [], []
    dodges = []  # (d, lateral of the racing line)
    for s, d0, d1 in spans:
        length = d1 - d0
        for frac, model, lat in s.obstacles:
            d = d0 + frac * length
            rot = r2((t.heading_at(d) + (180 if model == "MotherInLaw" else 0)) % 360)
            obstacles.append({"model": model, "position": t.at(d, lat), "rotationY": rot})
            # Past a centred obstacle on alternate sides; past a side one on the far side.
            line = -DODGE if lat > 0.3 else DODGE if lat < -0.3 else (CENTRE_DODGE if len(dodges) % 2 else -CENTRE_DODGE)
            dodges.append((d, line))
        for frac, kind, lat in s.items:
            d = d0 + frac * length
            pickups.append({"model": ITEMS[kind], "position": t.at(d, lat, 0.0 if kind in ON_DECK else 0.9)})
        for f0, f1, lat in s.diamonds:
            lines.append((d0 + f0 * length, d0 + f1 * length, lat))
        for frac, model, lat in s.props:
            d = d0 + frac * length
            props.append({"model": model, "position": t.at(d, lat), "rotationY": r2((t.heading_at(d) + 90) % 360)})

    def racing(d):
        for od, lat in dodges:
            if od - 7 <= d <= od + 2.5:
                return lat
        return 0.0

    # Waypoints: on deck every few metres at the racing line, plus two at
    # each obstacle (before it and beside it) so the line really passes it.
    extra = sorted(x for od, _ in dodges for x in (od - 4.0, od + 0.8))
    grid, d = [], 4.0
    while d < d_finish_deck + 1:
        if all(abs(d - x) > 2.0 for x in extra):
            grid.append(d)
        d += WAYPOINT_STEP
    waypoints = []
    for d in sorted(grid + [x for x in extra if 3.0 < x < d_finish_deck]):
        if t.on_deck(d, 0.5):
            waypoints.append({"id": len(waypoints), "position": t.at(d, racing(d))})
    # Diamonds: hand-laid lines, 1.2 m apart, lifted to hover over the deck.
    for a, b, lat in lines:
        d = a
        while d <= b:
            if t.on_deck(d, 0.3):
                pickups.append({"model": "Diamond", "position": t.at(d, lat, 0.8)})
            d += 1.2

    fx, fz = forward(heading)
    # The end cameras ride 5-6 m behind the bride: the kiss point and the cry
    # spots stand far enough past the finish arch that the camera behind her
    # has the arch at its back (the scene turns each cry spot to the kiss).
    finish = t.at(d_finish_deck + 2.5)
    kiss = t.at(d_finish_deck + 9.0, 0, 0.28)
    groom = t.at(d_finish_deck + 9.5, 0.45, 0.28)
    cry = [t.at(d_finish_deck + 7.5, -1.8), t.at(d_finish_deck + 7.5, 1.8), t.at(d_finish_deck + 6, -2.8),
           t.at(d_finish_deck + 6, 2.8)]
    throw = t.at(d_end + 2.0)
    lane = {
        "throwPoint": {"position": throw, "rotationY": r2(heading)},
        # 2 m past the kiss altar, which stands behind it.
        "camera": {"position": t.at(d_end - 3.0, 0, 3.2), "lookAt": t.at(d_end + 12.0, 0, 1.0)},
        "landing": t.at(d_end + 14.0),
        "catcher": {"position": t.at(d_end + 20.0), "rotationY": r2((heading + 180) % 360)},
        "father": {"position": t.at(d_end + 23.0, 2.2), "rotationY": r2((heading + 180) % 360)},
        "groom": {"position": t.at(d_end + 23.0, -2.2), "rotationY": r2((heading + 180) % 360)},
    }
    # Palms and gift boxes at the altar, flowers before it.
    for side in (-1, 1):
        props.append({"model": "Palm", "position": t.at(d_finish_deck + 11.5, side * 5.5), "rotationY": 30 * side})
        props.append({"model": "Box", "position": t.at(d_finish_deck + 12.5, side * 5.2), "rotationY": 20 * side})
    props.append({"model": "FlowerBed", "name": "FlowerBed", "position": t.at(d_finish_deck - 6.0)})

    x0, x1, z0, z1 = t.bounds()
    size = max(x1 - x0, z1 - z0) + 160
    start_heading = 0.0
    level = {
        "levelName": recipe.get("name", "Level %d" % n),
        "isBonusLevel": recipe.get("bonus", False),
        "isSwipeControl": False,
    }
    if "brideSpeed" in recipe:
        level["brideSpeed"] = recipe["brideSpeed"]
    level.update({
        "track": t.pieces,
        "water": {"height": WATER, "size": r2(size), "center": [r2((x0 + x1) / 2), r2((z0 + z1) / 2)]},
        "starts": [t.at(3.0), t.at(2.4, -1.6), t.at(2.4, 1.6), t.at(1.0)],
        "finish": {"position": finish, "rotationY": r2(heading), "width": WIDTH},
        "groom": {"position": groom, "rotationY": r2((heading + 180) % 360)},
        "kissPoint": kiss,
        "crySpots": cry,
        "bouquetLane": lane,
    })
    level.update(recipe_generators(recipe, t, spans))
    level["pickups"] = pickups
    level["obstacles"] = obstacles
    level["props"] = props
    level["rivals"] = recipe.get("rivals", [{"kind": "agent", "posOffset": -1}, {"kind": "mover", "posOffset": 1},
                                            {"kind": "agent", "posOffset": 0}])
    level["waypoints"] = waypoints
    level["camera"] = {"intro": {"position": [0, 5.5, -7.5], "lookAt": [0, 0.8, 7]},
                       "follow": recipe.get("follow", {"position": [0, 4, -5.2], "lookAt": [0, 1, 4]})}
    level["events"] = {"levelStart": recipe.get("levelStart", []), "levelEnd": [], "setLevelEnd": []}
    level["triggers"] = [trigger(t, *x) for x in recipe.get("triggers", [])]
    level["links"] = LINKS
    return level


def long_shortcuts(level, gain_limit=25.0):
    """Waypoint pairs a rival could fly between (20–35 m apart on the flat)
    that would skip far more track than they cover: a leg of the track that
    runs back alongside an earlier one."""
    pts = [w["position"] for w in level["waypoints"]]
    along = [0.0]
    for a, b in zip(pts, pts[1:]):
        along.append(along[-1] + math.dist(a, b))
    out = []
    for i, a in enumerate(pts):
        for j in range(i + 1, len(pts)):
            flat = math.hypot(pts[j][0] - a[0], pts[j][2] - a[2])
            if 20 <= flat <= 35 and along[j] - along[i] - flat > gain_limit:
                out.append((i, j, round(along[j] - along[i] - flat, 1)))
                break
    return out


def trigger(t, name, d, instruction):
    p = t.at(d, 0, 1.0)
    h = t.heading_at(d) % 180
    size = [WIDTH, 2, 1] if h < 45 or h > 135 else [1, 2, WIDTH]
    return {"name": name, "position": p, "size": size,
            "events": [{"target": "UIController", "operation": "UIController.CheckInstruction",
                        "argument": instruction, "delay": 0}]}


def recipe_generators(recipe, t, spans):
    """Diamond runs on the long straights that head along z (their jitter is
    along world z), a field on each plaza, and the item and obstacle
    generators' nodes on the first long straight."""
    runs, fields, gens = [], [], []
    straights = [(s, d0, d1) for s, d0, d1 in spans if s.kind == "straight" and d1 - d0 >= 16]
    for i, (s, d0, d1) in enumerate(straights):
        h = t.heading_at(d0 + 1) % 360
        if not (abs(h) < 1 or abs(h - 180) < 1 or abs(h - 360) < 1):
            continue
        if i % 2:
            continue
        lat = 0.6 if (i // 2) % 2 else -0.6
        # A run begins clear of the starts: its diamonds are laid up to 3.5 m
        # either side of its points, and one a bride stands in reach of is
        # collected before the start tap (the level validator refuses that).
        begin = max(d0 + 2, START_CLEAR)
        count = int((d1 - begin - 2) / 1.5)
        runs.append({"name": "DiamondRun%d" % (len(runs) + 1), "position": t.at(begin, lat),
                     "rotationY": r2(h), "count": count, "spacing": 1.5, "rangeBetween": [2, 4],
                     "rangeCount": [3, 6]})
    for s, d0, d1 in spans:
        if s.kind == "plaza" and s.args[0] >= 8:
            mid = (d0 + d1) / 2
            groups = [[t.at(mid + k * 1.2 - 1.8, lat, 0.8) for k in range(4)] for lat in (-1.8, 0.0, 1.8)]
            fields.append({"name": "DiamondField%d" % (len(fields) + 1), "groups": groups})
    if straights:
        s, d0, d1 = straights[0]
        h = t.heading_at(d0 + 1)
        # Clear of the start, where an item would be taken before the race.
        gens.append({"name": "ItemGenerator", "kind": "items", "position": t.at(d0 + 12), "rotationY": r2(h),
                     "count": 4, "spacing": max(2.0, r2((d1 - d0 - 8) / 4)), "range": 2,
                     "templates": recipe.get("generatorItems", GENERATOR_ITEMS)})
        gens.append({"name": "ObstacleGenerator", "kind": "obstacles",
                     "position": t.at(d0 + 8, GENERATOR_OBSTACLE_SIDE), "rotationY": r2(h),
                     "count": 3, "spacing": max(2.0, r2((d1 - d0 - 12) / 3)), "range": 2,
                     "templates": GENERATOR_OBSTACLES, "newObstacles": GENERATOR_NEW_OBSTACLES})
    out = {"generators": gens}
    if runs:
        out["diamondRuns"] = runs
    if fields:
        out["diamondFields"] = fields
    return out
