"""A track laid like a turtle walks: straight decks, hop edges, gaps and
drops, ramps, square corners and wide plazas, each placed after the last at
the current heading and height. Alongside the pieces it keeps the centre
line (distance along the track, point, heading, and whether there is deck
under it), which everything else in a level is placed along."""

import math

WIDTH = 5.0  # deck width of every level


def forward(heading):
    r = math.radians(heading)
    return (math.sin(r), math.cos(r))


def right(heading):
    r = math.radians(heading)
    return (math.cos(r), -math.sin(r))


def r2(v):
    return round(v, 2)


class Track:
    def __init__(self, start=(0.0, 0.0, 0.0), heading=0.0):
        self.x, self.y, self.z = start
        self.heading = heading
        self.distance = 0.0
        self.pieces = []
        self.line = []  # (distance, x, y, z, heading, on_deck)
        self.marks = {}  # named distances
        self._sample(True)

    # -- placing -------------------------------------------------------
    def _sample(self, on_deck):
        self.line.append((self.distance, self.x, self.y, self.z, self.heading, on_deck))

    def _advance(self, length, rise=0.0, on_deck=True, step=1.0):
        fx, fz = forward(self.heading)
        n = max(1, int(math.ceil(length / step)))
        y0 = self.y
        for i in range(1, n + 1):
            t = i / n
            self.distance += length / n
            self.x += fx * length / n
            self.z += fz * length / n
            self.y = y0 + rise * t
            self._sample(on_deck)

    def _piece(self, model, length, **extra):
        fx, fz = forward(self.heading)
        piece = {
            "model": model,
            "position": [r2(self.x + fx * length / 2), r2(self.y), r2(self.z + fz * length / 2)],
            "rotationY": r2(self.heading % 360),
            "length": r2(length),
        }
        if model != "TrackPlatform":
            piece["width"] = extra.pop("width", WIDTH)
        piece.update(extra)
        self.pieces.append(piece)

    def mark(self, name):
        self.marks[name] = self.distance

    def straight(self, length):
        self._piece("TrackStraight", length)
        self._advance(length)

    def edge(self, length=2.0):
        """A deck whose striped lip says: hop here."""
        self._piece("TrackEdge", length)
        self._advance(length)

    def gap(self, length, drop=0.0):
        """Open water to hop over; the next deck `drop` lower."""
        self._advance(length, rise=-drop, on_deck=False)

    def ramp(self, length, rise):
        self._piece("TrackRamp", length, rise=r2(rise))
        self._advance(length, rise=rise)

    def plaza(self, size):
        """A wide square deck in line with the track."""
        self._piece("TrackPlatform", size)
        self._advance(size)

    def corner(self, turn, size=9.0):
        """A square deck where the track turns by `turn` degrees (±90)."""
        self._piece("TrackPlatform", size)
        self._advance(size / 2)
        self.heading = (self.heading + turn) % 360
        self._advance(size / 2)

    # -- reading the centre line ------------------------------------------
    def at(self, d, lateral=0.0, lift=0.0):
        """The point at distance `d` along the line, `lateral` to the right."""
        best = self.line[0]
        for s in self.line:
            if s[0] <= d + 1e-6:
                best = s
            else:
                break
        _, x, y, z, h, _ = best
        rx, rz = right(h)
        # between samples, move on along the heading of the earlier one
        fx, fz = forward(h)
        extra = d - best[0]
        return [r2(x + fx * extra + rx * lateral), r2(y + lift), r2(z + fz * extra + rz * lateral)]

    def heading_at(self, d):
        h = self.line[0][4]
        for s in self.line:
            if s[0] <= d + 1e-6:
                h = s[4]
        return h

    def on_deck(self, d, margin=1.0):
        """Deck under the line from d − margin to d + margin."""
        for s in self.line:
            if d - margin <= s[0] <= d + margin and not s[5]:
                return False
        return True

    def bounds(self):
        xs = [s[1] for s in self.line]
        zs = [s[3] for s in self.line]
        return min(xs), max(xs), min(zs), max(zs)
