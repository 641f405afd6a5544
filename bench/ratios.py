#!/usr/bin/env python3
"""The game's performance as ratios against reference programs run beside it
in the same minute, so the figures hold on a host whose speed changes from
day to day. `make bench` runs this after the Google benchmarks; see
docs/performance.md for the method.

  python3 bench/ratios.py [--build build/release] [--game PATH] [--pairs N]

--game measures another build of the game (one with --profile) against this
build's reference programs, for before-and-after tables."""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))

RACE_FROM, RACE_TO = 4.0, 7.0  # the race starts at 3.6 s of an autopilot run
LAYER_SIZES = [(540, 960, [1.0]), (1080, 1920, [1.0, 0.75])]
LENGTHS = [1, 2, 4, 8]


class Bench:
    def __init__(self, args):
        self.build = os.path.abspath(args.build)
        self.game = os.path.abspath(args.game or os.path.join(self.build, "game", "altar-dash"))
        self.ref = os.path.join(self.build, "bench", "ref")
        self.pairs = args.pairs
        self.work = tempfile.mkdtemp(prefix="altar-bench-")
        self.env = dict(os.environ, SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
        self.xvfb = None
        usage = subprocess.run([self.game, "--help"], capture_output=True, text=True).stdout
        self.has_render_scale = "--render-scale" in usage  # an older build draws at full size only

    def close(self):
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def display(self):
        """Windowed runs need a display: a virtual one when there is none."""
        if self.env.get("DISPLAY") or self.xvfb:
            return
        for n in range(90, 100):
            if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
                break
        self.xvfb = subprocess.Popen(["Xvfb", ":%d" % n, "-screen", "0", "1440x3200x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.env["DISPLAY"] = ":%d" % n
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % n):
                return
            time.sleep(0.05)
        raise SystemExit("bench: Xvfb did not start")

    def run_game(self, *options, env=None, content=None):
        """Runs the game with a fresh data folder; returns (profile, wall seconds, start ns)."""
        data = tempfile.mkdtemp(dir=self.work)
        profile = os.path.join(data, "profile.json")
        e = dict(env or self.env)
        if content:
            e["ALTAR_CONTENT_DIR"] = content
        start = time.monotonic_ns()
        subprocess.run([self.game, "--data-dir", data, "--profile", profile, *options], env=e, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wall = (time.monotonic_ns() - start) / 1e9
        with open(profile) as f:
            return json.load(f), wall, start

    def run_ref(self, name, *args, env=None):
        start = time.monotonic_ns()
        out = subprocess.run([os.path.join(self.ref, name), *map(str, args)], env=env or self.env, check=True,
                             capture_output=True, text=True).stdout
        return json.loads(out), start


def race_frames(profile, column):
    return [f[column] for f in profile["frames"] if RACE_FROM <= f[0] <= RACE_TO and f[3]]


def median_of_race(profile, column=1):
    frames = race_frames(profile, column)
    if not frames:
        raise SystemExit("bench: no race frames between %g and %g s" % (RACE_FROM, RACE_TO))
    return statistics.median(frames)


def fill_layers(b):
    """CPU of a drawn race frame over the CPU of one full-screen layer, one rasteriser thread.

    The reference draws its layers over and over while the game runs, from
    its start to its end, and the layer is the median of those runs: one
    short run beside the game's start-up measured the machine of that half
    second only (the game's race comes half a minute later on one thread),
    and single pairs scattered by a factor of two."""
    env = dict(b.env, LP_NUM_THREADS="0")
    rows = []
    for w, h, scales in LAYER_SIZES:
        for scale in scales:
            if scale != 1.0 and not b.has_render_scale:
                continue
            ratios = []
            for _ in range(b.pairs):
                # A headless run draws when it is to take a picture: one at the end.
                shot = os.path.join(b.work, "end.png")
                options = ["--headless", "--autopilot", "--window", "%dx%d" % (w, h), "--screenshot", shot, "--at",
                           str(RACE_TO + 0.1), "--seconds", str(RACE_TO + 0.2)]
                if b.has_render_scale:
                    options += ["--render-scale", str(scale)]
                with Reference(b, w, h, env) as layer:
                    profile, _, _ = b.run_game(*options, env=env)
                ratios.append(median_of_race(profile) / layer.median())
            rows.append(("%d x %d" % (w, h), scale, statistics.median(ratios), ratios))
    return rows


class Reference:
    """bench_ref_fill run again and again beside the game, on a thread of its own."""

    def __init__(self, b, w, h, env):
        self.command = [os.path.join(b.ref, "bench_ref_fill"), str(w), str(h), "8",
                        str(max(4, 40 * 540 * 960 // (w * h)))]
        self.env = env
        self.layers = []
        self.failed = False
        self.done = threading.Event()
        self.thread = threading.Thread(target=self.loop)

    def loop(self):
        while not self.done.is_set():
            run = subprocess.run(self.command, env=self.env, capture_output=True, text=True)
            if run.returncode != 0:
                self.failed = True
                return
            self.layers.append(json.loads(run.stdout)["cpuUsPerLayer"])

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.done.set()
        self.thread.join()

    def median(self):
        if self.failed or not self.layers:
            raise SystemExit("bench: the fill reference failed")
        return statistics.median(self.layers)


def start_up(b):
    """First presented frame and first input, over a bare SDL2 + GL program's first frame."""
    b.display()
    first, first_input, memory, hitch = [], [], [], []
    for _ in range(b.pairs):
        bare, start = b.run_ref("bench_ref_bare", 540, 960, 120)
        bare_first = bare["firstFrameNs"] - start
        profile, _, start = b.run_game("--autopilot", "--seconds", "6")
        first.append((profile["firstFrameNs"] - start) / bare_first)
        first_input.append((profile["firstInputNs"] - start) / bare_first)
        memory.append(profile["peakRssKb"] / bare["peakRssKb"])
        hitch.append(longest_loading_frame(profile) / bare_first)
    return {"first frame": first, "first input": first_input, "windowed peak RSS": memory,
            "longest loading frame": hitch,
            "bare first frame ms": bare_first / 1e6, "bare peak RSS MB": bare["peakRssKb"] / 1024}


def longest_loading_frame(profile):
    """Wall ns of the longest frame after the first and up to the first input: the load's hitch."""
    frames, at, longest = profile["frames"], profile["firstFrameNs"], 0
    for f in frames[1:]:
        at += f[2] * 1000
        longest = max(longest, f[2] * 1000)
        if at >= profile["firstInputNs"]:
            break
    return longest


def headless_memory(b, bare_kb):
    drawn, _, _ = b.run_game("--headless", "--autopilot", "--seconds", "8", "--screenshot",
                             os.path.join(b.work, "end.png"), "--at", "7.9")
    undrawn, _, _ = b.run_game("--headless", "--autopilot", "--seconds", "8")
    return drawn["peakRssKb"] / bare_kb, undrawn["peakRssKb"] / 1024


def simulation(b):
    """Simulated seconds per wall second of a headless autopilot level, and µs a frame by system."""
    profile, wall, _ = b.run_game("--headless", "--autopilot", "--levels", "1", "--seconds", "120")
    frames = profile["frames"]
    simulated = len(frames) / 60.0
    in_frames = sum(f[2] for f in frames) / 1e6
    # The split by system times every call, which slows the frames: a run of its own.
    split, _, _ = b.run_game("--headless", "--autopilot", "--levels", "1", "--seconds", "120",
                             env=dict(b.env, ALTAR_PROFILE_SYSTEMS="1"))
    systems = {}
    for name, us in split["systemsUs"].items():
        group = system_of(name)
        systems[group] = systems.get(group, 0.0) + us / len(split["frames"])
    return {"real time x (process)": simulated / wall, "real time x (frames)": simulated / in_frames,
            "us per frame": sum(f[2] for f in frames) / len(frames), "systems": systems, "frames": len(frames)}


SYSTEMS = [("physics", ["engine::PhysicsWorld", "Collider", "Rigidbody"]),
           ("UI", ["engine::UIModule", "engine::Canvas", "engine::Button", "engine::Text", "engine::Image",
                   "engine::InputField", "engine::WorldLabel", "LevelBar", "RankingBar", "Standings", "PickUpsBar",
                   "MetersAnimation", "UIController", "CountdownLabel"]),
           ("AI", ["ControllerAI", "CharacterControllerAI", "WanderingAI", "ControllerFake"]),
           ("navigation", ["engine::NavMesh"]),
           ("animator", ["engine::Animator"]),
           ("runners", ["game::Controller", "GroundDetection", "Obstacle", "Point", "Diamond", "ItemCollector",
                        "game::Level"]),
           ("render", ["engine::Renderer", "engine::MeshRenderer", "engine::ParticleSystem", "engine::Camera"]),
           ("input", ["engine::InputModule"])]


def system_of(name):
    for group, keys in SYSTEMS:
        if any(k in name for k in keys):
            return group
    return "other"


def long_level_content(k):
    """The content folder with level 1 laid k times as long by the level script."""
    import make_levels
    from compose import R, compose
    content = os.path.join(tempfile.mkdtemp(), "content")
    shutil.copytree(os.path.join(ROOT, "content"), content)
    recipe = dict(make_levels.RECIPES[1])
    steps = []
    for i in range(k):
        # Each lap of the recipe ends 2 m lower than it began: a ramp lifts the next back.
        steps += recipe["steps"] + ([R(6, 2)] if i + 1 < k else [])
    recipe["steps"] = steps
    with open(os.path.join(content, "levels", "01.json"), "w", encoding="utf-8") as f:
        json.dump(compose(1, recipe), f, ensure_ascii=False)
    return content


def scaling(b):
    rows = []
    for k in LENGTHS:
        content = long_level_content(k)
        runs = [median_of_race(b.run_game("--headless", "--autopilot", "--seconds", str(RACE_TO + 0.2),
                                          content=content)[0], column=2) for _ in range(b.pairs)]
        shutil.rmtree(os.path.dirname(content), ignore_errors=True)
        rows.append((k, statistics.median(runs)))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--game", help="the game program to measure (default: the build's)")
    parser.add_argument("--pairs", type=int, default=3, help="runs of each pair; the median is printed")
    parser.add_argument("--only", choices=["layers", "startup", "simulation", "scaling"], action="append")
    args = parser.parse_args()
    b = Bench(args)
    only = set(args.only or ["layers", "startup", "simulation", "scaling"])
    med = statistics.median
    try:
        print("Altar Dash performance ratios (median of %d pairs; docs/performance.md)" % b.pairs)
        if "layers" in only:
            print("\nFill layers per race frame (LP_NUM_THREADS=0; frame CPU / one full-screen layer's CPU)")
            for size, scale, ratio, all_ in fill_layers(b):
                print("  %-12s render scale %-5s %6.1f layers   (%s)" % (size, scale, ratio,
                                                                         " ".join("%.1f" % r for r in all_)))
        if "startup" in only:
            s = start_up(b)
            print("\nStart-up against a bare SDL2 + GL program (bare: first frame %.0f ms, peak %.0f MB)" %
                  (s["bare first frame ms"], s["bare peak RSS MB"]))
            print("  first frame        %5.2f x" % med(s["first frame"]))
            print("  first input        %5.2f x" % med(s["first input"]))
            print("  longest frame of the load  %5.2f x the bare first frame" % med(s["longest loading frame"]))
            print("\nMemory against the bare program")
            print("  windowed peak RSS  %5.2f x" % med(s["windowed peak RSS"]))
            drawn, undrawn_mb = headless_memory(b, s["bare peak RSS MB"] * 1024)
            print("  headless drawn     %5.2f x" % drawn)
            print("  headless undrawn   %5.0f MB" % undrawn_mb)
        if "simulation" in only:
            sim = simulation(b)
            print("\nSimulation: headless autopilot, level 1 to its result (%d frames)" % sim["frames"])
            print("  %.0f x real time for the whole process, %.0f x in the frames; %.0f us a frame" %
                  (sim["real time x (process)"], sim["real time x (frames)"], sim["us per frame"]))
            for group, us in sorted(sim["systems"].items(), key=lambda kv: -kv[1]):
                print("    %-11s %6.1f us a frame" % (group, us))
        if "scaling" in only:
            print("\nScaling: headless race frame (wall us, median over %g-%g s) with level 1 laid K times as long"
                  % (RACE_FROM, RACE_TO))
            rows = scaling(b)
            for k, us in rows:
                print("  K = %d  %6.0f us  (%.2f x K = 1)" % (k, us, us / rows[0][1]))
    finally:
        b.close()


if __name__ == "__main__":
    main()
