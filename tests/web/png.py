"""Colours of a screenshot, through the docs' PNG reader
(tools/screenshots/side_by_side.py), with the standard library only."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "screenshots"))
from side_by_side import read_png  # noqa: E402


def colour_count(path, step=4):
    """Distinct colours on a grid of every step-th pixel: a blank canvas has one or two."""
    width, height, rows = read_png(path)
    seen = set()
    for y in range(0, height, step):
        row = rows[y]
        for x in range(0, width, step):
            seen.add(bytes(row[x * 3:x * 3 + 3]))
    return len(seen)
