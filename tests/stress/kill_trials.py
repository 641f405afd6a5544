#!/usr/bin/env python3
"""Kill trials of the stored settings: a headless autopilot run is killed
with SIGKILL right after each of its first N store writes and at random
moments, and what it leaves is checked:

  mixed      the store holds a state the run never committed (a level paid
             but not recorded, "LevelIndex" without "CurrentLevelIndex")
  damaged    SQLite's integrity check fails
  no restart the next start on that data folder does not run

The states allowed are those a reference run with the same options commits,
recorded by the same probe (store_probe.c, preloaded), which writes the
whole table after every commit. The game commits once per step (a level's
end, the wrap to scene 9, a first start), so these are the states between
steps; headless runs are deterministic, so every trial of the same build
passes through exactly those. `--reference-binary` takes the states from
one build and kills another: an older build's trials are then judged by
the steps of this one. Bounded: N + R runs plus one restart each, J at a
time.

  tests/stress/kill_trials.py [--binary build/release/game/altar-dash]
      [--reference-binary B] [--writes 30] [--random 300] [--levels 8] [--jobs 8]

Exit status 0 when every figure is 0."""
import argparse
import concurrent.futures
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def build_probe(work):
    probe = os.path.join(work, "store_probe.so")
    subprocess.run(["cc", "-shared", "-fPIC", "-O1", "-o", probe, os.path.join(HERE, "store_probe.c"),
                    "-ldl", "-lsqlite3"], check=True)
    return probe


def run_args(args, data):
    return [args.binary, "--headless", "--data-dir", data, "--autopilot", "--levels", str(args.levels),
            "--seconds", "600", "--clock-start", "1700000000000"]


def quiet_env(extra=None):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    env.update(extra or {})
    return env


def dump(db_path):
    """The table in the probe's form, or None when the file holds none yet."""
    if not os.path.exists(db_path):
        return "", True
    con = sqlite3.connect(db_path)  # rolls a hot journal back, as the game's next start would
    try:
        ok = con.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
        try:
            rows = con.execute("SELECT key, typeof(value), CAST(value AS TEXT) FROM prefs ORDER BY key").fetchall()
        except sqlite3.OperationalError:
            rows = []  # killed before the table was made
        return "".join("%s=%s:%s;" % r for r in rows), ok
    finally:
        con.close()


def restarts(args, data):
    r = subprocess.run([args.binary, "--headless", "--data-dir", data, "--frames", "30"], env=quiet_env(),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    return r.returncode == 0


def judge(args, data, allowed):
    state, ok = dump(os.path.join(data, "prefs.sqlite3"))
    return {"mixed": state not in allowed, "damaged": not ok, "no restart": not restarts(args, data),
            "state": state}


def write_trial(args, probe, n, work, allowed):
    data = tempfile.mkdtemp(prefix="write%02d-" % n, dir=work)
    r = subprocess.run(run_args(args, data), env=quiet_env({"LD_PRELOAD": probe, "ALTAR_KILL_AT_WRITE": str(n)}),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    out = judge(args, data, allowed)
    out["killed"] = r.returncode == -signal.SIGKILL
    out["name"] = "write %d" % n
    return out


def random_trial(args, at, index, work, allowed):
    data = tempfile.mkdtemp(prefix="random%03d-" % index, dir=work)
    p = subprocess.Popen(run_args(args, data), env=quiet_env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        p.wait(timeout=at)
        killed = False
    except subprocess.TimeoutExpired:
        p.send_signal(signal.SIGKILL)
        p.wait()
        killed = True
    out = judge(args, data, allowed)
    out["killed"] = killed
    out["name"] = "random %d at %.3f s" % (index, at)
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build/release/game/altar-dash"))
    ap.add_argument("--reference-binary", help="the build whose commits are the allowed states (default: --binary)")
    ap.add_argument("--writes", type=int, default=30)
    ap.add_argument("--random", type=int, default=300)
    ap.add_argument("--levels", type=int, default=8)
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--seed", type=int, default=19)
    args = ap.parse_args()

    with tempfile.TemporaryDirectory(prefix="altar-kill-") as work:
        probe = build_probe(work)
        states = os.path.join(work, "states.txt")
        ref = tempfile.mkdtemp(prefix="reference-", dir=work)
        started = time.monotonic()
        reference = run_args(args, ref)
        reference[0] = args.reference_binary or args.binary
        r = subprocess.run(reference, env=quiet_env({"LD_PRELOAD": probe, "ALTAR_STATES": states}),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        span = time.monotonic() - started
        if r.returncode != 0:
            sys.exit("the reference run failed with status %d" % r.returncode)
        with open(states) as f:
            committed = [line.rstrip("\n") for line in f]
        allowed = set(committed) | {""}
        print("reference run: %.2f s, %d committed states" % (span, len(committed)))

        rng = random.Random(args.seed)
        results = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            jobs = [pool.submit(write_trial, args, probe, n, work, allowed) for n in range(1, args.writes + 1)]
            # Parallel runs are slower than the reference: moments reach a little past its length.
            jobs += [pool.submit(random_trial, args, rng.uniform(0, span * 1.5), i, work, allowed)
                     for i in range(args.random)]
            for j in jobs:
                results.append(j.result())

        figures = {k: sum(1 for r in results if r[k]) for k in ("mixed", "damaged", "no restart")}
        killed = sum(1 for r in results if r["killed"])
        late = sum(1 for r in results if r["state"] not in ("",))
        for r in results:
            if r["mixed"] or r["damaged"] or r["no restart"]:
                print("%s: %s" % (r["name"], ", ".join(k for k in ("mixed", "damaged", "no restart") if r[k])))
                print("    left: %s" % r["state"])
        print("trials: %d (%d at write calls, %d at random moments); killed before the run ended: %d; "
              "left a non-empty store: %d" % (len(results), args.writes, args.random, killed, late))
        print("mixed states: %d; damaged stores: %d; failed restarts: %d" %
              (figures["mixed"], figures["damaged"], figures["no restart"]))
        sys.exit(0 if not any(figures.values()) else 1)


if __name__ == "__main__":
    main()
