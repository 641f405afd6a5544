#!/usr/bin/env python3
"""Plays the shipped levels with the autopilot at 20 frames a second, once
for each of several clock starts, and lists the levels the bot lost.

The rivals reseed the shared generator from the wall clock's millisecond,
and a headless run's wall clock is its simulated time, so each clock start
(and any change in how many frames a load takes) gives the rivals other
moves. One passing run says little; a sweep says how robust the bot is.

  python3 tools/autopilot_sweep.py [--game build/release/game/altar-dash] [--starts 8] [--jobs 4]

Exits 1 when any run lost a level or did not finish."""

import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
FIRST_START = 1767225600000  # ms: the default clock start of a headless run
SPACING = 1000003            # ms between starts: every millisecond digit moves
LEVELS, SECONDS = 14, 1500   # the whole sequence, with both bonus scenes, as the scenario test plays it


def play(game, start):
    with tempfile.TemporaryDirectory() as work:
        report = os.path.join(work, "report.json")
        args = [game, "--headless", "--data-dir", os.path.join(work, "data"), "--autopilot", "--frame-time", "0.05",
                "--levels", str(LEVELS), "--seconds", str(SECONDS), "--clock-start", str(start), "--report", report]
        run = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0 or not os.path.exists(report):
            return start, None, "exit status %d: %s" % (run.returncode, run.stderr.strip()[-200:])
        with open(report, encoding="utf-8") as f:
            results = json.load(f)["results"]
        lost = [r["scene"] for r in results if r["outcome"] != "complete"]
        short = "" if len(results) == LEVELS else "%d results of %d" % (len(results), LEVELS)
        return start, lost, short


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "release", "game", "altar-dash"))
    parser.add_argument("--starts", type=int, default=8)
    parser.add_argument("--first", type=int, default=FIRST_START, help="the first clock start, in ms")
    parser.add_argument("--jobs", type=int, default=4)
    a = parser.parse_args()
    starts = [a.first + k * SPACING for k in range(a.starts)]
    bad = 0
    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for start, lost, note in pool.map(lambda s: play(a.game, s), starts):
            ok = lost == [] and not note
            bad += not ok
            print("%d  %s%s" % (start, "won every level" if ok else "lost scenes %s" % lost if lost else "",
                                ("  " + note) if note else ""))
    print("%d of %d clock starts lost a level or did not finish" % (bad, len(starts)))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
