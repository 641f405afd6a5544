#!/usr/bin/env python3
"""Screenshots of the player's bride in each outfit state, taken from
autopilot runs of scene 4 played as level 4 (fever is on from level 4):
plain before the first item, in the wedding dress, torn, muddy and in fever
with the wings. The autopilot steers round every obstacle, so for the torn
shot a copy of the content folder gets a row of shredders across the deck
just past the wedding dress; the shipped level is not changed.

  tools/screenshots/outfit_states.py GAME OUTDIR

writes OUTDIR/outfit-STATE_540x960.png and _1080x1920.png for each state,
and OUTDIR/outfit-states.png, the five 540x960 shots side by side (12 px of
white between them; docs/outfit-states.png is that strip).
The times were read from the run's report ("outfit" entries of its
timeline): the dress at 13.8 s, the tear at 14.2 s, mud at 17.5 s, fever
from 21.1 s."""

import json
import os
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import zlib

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


def read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit, non-interlaced RGB or RGBA PNG, as the game writes them."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("%s: not a PNG" % path)
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit("%s: only 8-bit RGB or RGBA PNGs without interlacing are read" % path)
    bpp = 3 if colour == 2 else 4
    raw, stride, rows, prev = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        rows.append(bytes(line) if bpp == 3 else bytes(v for i, v in enumerate(line) if i % 4 != 3))
    return width, height, rows


def write_strip(paths, out, gap=12):
    """The images side by side, `gap` white pixels apart, as one RGB PNG."""
    images = [read_png(p) for p in paths]
    height = images[0][1]
    if any(h != height for _, h, _ in images):
        sys.exit("the strip's shots differ in height")
    white = b"\xff" * (3 * gap)
    raw = b"".join(b"\x00" + white.join(rows[y] for _, _, rows in images) for y in range(height))
    width = sum(w for w, _, _ in images) + gap * (len(images) - 1)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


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
        write_strip([os.path.join(out, "outfit-%s_540x960.png" % state) for state in STATES],
                    os.path.join(out, "outfit-states.png"))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
