#!/usr/bin/python3
"""The browser build, played in Debian's headless Chromium over the DevTools
protocol on 127.0.0.1: the page loads and draws, the first level starts, a
touch drag steers the bride the way it goes, the autopilot plays two levels
and the console report shows both, a new load of the page keeps the stored
level counters and the wallet, a lost WebGL context comes back, and a
screenshot shows the level.

    tests/web/browser_test.py [build/web]

Every step has a deadline; the whole test ends within a few minutes, with one
line per failed check and exit status 1. Missing Chromium or a missing page
is one clear line and status 1, never a hang."""

import json
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import cdp  # noqa: E402
except ImportError as missing:
    print(f"browser test: {missing} (scripts/setup installs python3-websocket, for /usr/bin/python3)")
    sys.exit(1)
import png  # noqa: E402

# A phone's portrait screen, in CSS pixels, at one device pixel per CSS
# pixel: the software renderer is slow, and the layout is that of a phone.
WIDTH, HEIGHT = 390, 844
# The start area (fractions of the screen): the lower part, clear of the
# buttons; a tap there starts the countdown.
START_AREA = (0.5, 0.66)

failures = []


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def report_line(line):
    return line.startswith("{") and '"results"' in line


def load(page, server, query, timeout=60):
    """Opens the page; True once it drew its first frame."""
    page.goto(server.url("index.html?" + query))
    return page.wait_console(lambda l: "first frame after" in l, timeout) is not None


def run_report(page, timeout):
    line = page.wait_console(report_line, timeout)
    return json.loads(line) if line else None


def race_started(report):
    return bool(report) and any(e.get("what") == "race" and e.get("name") == "start"
                                for e in report.get("timeline", []))


def steer_once(browser, server, towards):
    page = browser.open_page()
    try:
        if not load(page, server, "report&seconds=13"):
            return None, None
        shown = time.time()  # about the run's real time 0
        # The level scene comes up behind the loading scene, later on a busy
        # machine: tap three times a second apart, since a tap before the
        # level is there is lost and one after the start is ignored.
        for _ in range(3):
            page.pump(1.0)
            page.tap(START_AREA[0] * WIDTH, START_AREA[1] * HEIGHT)
        page.pump(4.0)  # the countdown
        drag_at = time.time() - shown
        x0, y = 0.5 * WIDTH, 0.7 * HEIGHT
        page.drag(x0, y, x0 + towards * 0.05 * WIDTH, y, seconds=0.8)
        report = run_report(page, 40)
        if not report or not report.get("player"):
            return None, report
        # On a slow machine the race can start after the drag: no sample.
        starts = [e["t"] for e in report.get("timeline", []) if e.get("what") == "race" and e.get("name") == "start"]
        if not starts or starts[0] > drag_at:
            return None, None
        return report["player"]["position"], report
    finally:
        page.close()


def steer(browser, server, towards):
    """Starts the level (the autopilot has closed the first instruction
    before), drags a finger `towards` -1 (left) or +1 (right) and returns the
    bride's position at the end of the run and the run's report. The taps
    go by the clock, and a loaded machine can draw the level later than they
    come: a run whose race had not started by the drag is tried again,
    twice at most."""
    for _ in range(3):
        position, report = steer_once(browser, server, towards)
        if position is not None:
            return position, report
    return None, report


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    if not os.path.exists(os.path.join(folder, "index.html")):
        print(f"browser test: no page at {folder}/index.html (make web builds it)")
        return 1
    try:
        browser = cdp.Browser(WIDTH, HEIGHT, 1)
    except cdp.Missing as e:
        print(f"browser test: {e}")
        return 1
    server = cdp.Server(folder)
    shots = tempfile.mkdtemp(prefix="altar-web-test-")
    try:
        # 2. The autopilot plays two levels; the console report shows two results.
        page = browser.open_page()
        try:
            loaded = load(page, server, "autopilot&levels=2&report")
            check(loaded, "the autopilot page draws its first frame")
            played = run_report(page, 240) if loaded else None
            results = played.get("results", []) if played else []
            timeline = played.get("timeline", []) if played else []
            check(any(e["what"] == "scene" and e["name"] == "Level1" for e in timeline) and
                  any(e["what"] == "race" and e["name"] == "start" for e in timeline),
                  "the first level loads and its race starts")
            check(len(results) == 2, f"the console report shows two level results ({len(results)})")
            shot = os.path.join(shots, "level.png")
            page.screenshot(shot)
            colours = png.colour_count(shot)
            check(colours > 200, f"a screenshot shows the level, not a blank canvas ({colours} colours)")
            deadline = time.time() + 20
            while page.evaluate("Module.altarSyncPending()") and time.time() < deadline:
                page.pump(0.2)
            check(page.evaluate("Module.altarSyncs") > 0, "the data folder was copied to IndexedDB")

            # 3. Loading the page again, and reloading it, keeps the stored
            # level counters and the wallet.
            again = reloaded = None
            if load(page, server, "report&frames=30"):
                again = run_report(page, 60)
            page.reload()
            if page.wait_console(lambda l: "first frame after" in l, 60):
                reloaded = run_report(page, 60)
            if check(played is not None and again is not None and reloaded is not None,
                     "the page loads again, reloads and reports"):
                wallets = [r["stored"]["diamondCount"] for r in (played, again, reloaded)]
                check(wallets[0] > 0 and wallets[0] == wallets[1] == wallets[2],
                      f"the wallet survives loads and reloads ({wallets})")
                keys = ("CurrentLevel", "LastLevel", "CurrentLevelIndex", "LevelIndex")
                counters = [{k: r["stored"][k] for k in keys} for r in (played, again, reloaded)]
                check(counters[0] == counters[1] == counters[2],
                      f"the level counters survive loads and reloads ({counters[0]} -> {counters[2]})")

            # 4. A lost WebGL context comes back, and the level is drawn again.
            if load(page, server, "report&seconds=8"):
                page.pump(1.5)
                page.evaluate("""(() => { const gl = Module.canvas.getContext('webgl2');
                    const ext = gl.getExtension('WEBGL_lose_context'); ext.loseContext();
                    setTimeout(() => ext.restoreContext(), 400); })()""")
                back = page.wait_console(lambda l: "context restored" in l, 15)
                page.pump(1.5)
                shot = os.path.join(shots, "restored.png")
                page.screenshot(shot)
                colours = png.colour_count(shot)
                check(back is not None and colours > 200,
                      f"a lost WebGL context is restored and the level drawn again ({colours} colours)")
                check(run_report(page, 30) is not None, "the game runs on after the context came back")
            errors = page.errors
            check(not errors, "no uncaught errors in the page" + (f": {errors[0][:200]}" if errors else ""))
        finally:
            page.close()

        # 5. Steering by touch: a drag left ends her left of a drag right.
        left, left_report = steer(browser, server, -1)
        right, right_report = steer(browser, server, +1)
        check(race_started(left_report) and race_started(right_report), "the level starts after a tap on the start area")
        check(left is not None and right is not None and right[0] - left[0] > 0.1,
              f"a touch drag steers the bride the way it goes (after a left drag {left}, after a right drag {right})")

    finally:
        server.close()
        browser.close()
        shutil.rmtree(shots, ignore_errors=True)
    if failures:
        print(f"browser test: {len(failures)} check(s) failed")
        return 1
    print("browser test: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
