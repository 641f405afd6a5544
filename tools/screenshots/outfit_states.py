#!/usr/bin/env python3
"""Screenshots of the player's bride in each outfit state, taken from
autopilot runs of scene 4 played as level 4 (fever is on from level 4):
plain before the first item, in the wedding dress, torn, muddy and in fever
with the wings. The autopilot steers round every obstacle, so for the torn
shot a copy of the content folder gets a row of shredders across the deck
just past the wedding dress; the shipped level is not changed.

  tools/screenshots/outfit_states.py GAME OUTDIR

writes OUTDIR/outfit-STATE_540x960.png and _1080x1920.png for each state,
and OUTDIR/outfit-states.png, the five 540x960 shots side by side
(side_by_side.py; docs/outfit-states.png is that strip).
The times were read from the run's report ("outfit" entries of its
timeline): the dress at 13.8 s, the tear at 14.2 s, mud at 17.5 s, fever
from 21.1 s."""

import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENE, LEVEL = 4, 4
# state: (seconds into the run, needs the shredder row)
STATES = {"plain": (3.5, False), "dressed": (15.5, False), "torn": (14.9, True), "muddy": (18.3, False),
          "fever": (22.5, False)}
SIZES = ["540x960", "1080x1920"]


def shredder_content(work):
    """The shipped content with three shredders across the deck 4 m past the wedding dress."""
    content = os.path.join(work, "content")
    shutil.copytree(os.path.join(ROOT, "content"), content)
    path = os.path.join(content, "levels", "%02d.json" % SCENE)
    with open(path, encoding="utf-8") as f:
        level = json.load(f)
    dress = next(p["position"] for p in level["pickups"] if p["model"] == "PickupDress")
    for dx in (-1.6, 0.0, 1.6):
        level["obstacles"].append({"model": "Shredder", "position": [dress[0] + dx, 0.0, dress[2] + 4.0],
                                   "rotationY": 0.0})
    with open(path, "w", encoding="utf-8") as f:
        json.dump(level, f)
    return content


def data_folder(work, name):
    """Stored counters that make the first level scene SCENE, numbered LEVEL."""
    folder = os.path.join(work, name)
    os.makedirs(folder)
    db = sqlite3.connect(os.path.join(folder, "prefs.sqlite3"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)")
    for key, value in (("CurrentLevel", SCENE), ("CurrentLevelIndex", SCENE), ("LevelIndex", LEVEL),
                       ("LastLevel", SCENE - 1)):
        db.execute("INSERT OR REPLACE INTO prefs VALUES(?, ?)", (key, value))
    db.commit()
    db.close()
    return folder


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    game, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    work = tempfile.mkdtemp(prefix="altar-outfits-")
    try:
        torn = shredder_content(work)
        runs = []
        for state, (at, shredders) in STATES.items():
            for size in SIZES:
                env = dict(os.environ)
                if shredders:
                    env["ALTAR_CONTENT_DIR"] = torn
                shot = os.path.join(out, "outfit-%s_%s.png" % (state, size))
                args = [game, "--headless", "--autopilot", "--levels", "1", "--seconds", str(at + 1),
                        "--data-dir", data_folder(work, "%s-%s" % (state, size)), "--window", size,
                        "--screenshot", shot, "--at", str(at)]
                runs.append(subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL))
        if any(r.wait() != 0 for r in runs):
            sys.exit("a run failed")
        subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "side_by_side.py"),
                        os.path.join(out, "outfit-states.png")] +
                       [os.path.join(out, "outfit-%s_540x960.png" % state) for state in STATES], check=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
