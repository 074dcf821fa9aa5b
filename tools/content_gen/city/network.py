"""A city's street network and the lanes it makes.

A city is described by junctions (points with a kind) and streets between them (a centreline that
may bend through extra points or arcs, lanes per direction, a speed limit). From that this module
works out every lane the traffic drives: road lanes along each street, trimmed back to the stop
lines, connector lanes through each junction (one per allowed turn), the ring of a roundabout,
which signal and group guards each stop line, and who gives way.

Directions are headings in degrees: 0 faces +Z, 90 faces +X. Traffic keeps to the right, and a
driver's right at heading h is (-cos h, sin h) in (x, z).
"""

import math

from content_gen.content_tree import ContentError

LANE_WIDTH = 3.5
STEP_CURVE = 6.0  # metres between lane points on a bend
PARKING_STRIP = 2.5


class NetworkError(ContentError):
    pass


# --- plane geometry on (x, z) tuples --------------------------------------------------------

def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def mul(a, k):
    return (a[0] * k, a[1] * k)


def length(a):
    return math.hypot(a[0], a[1])


def unit(a):
    n = length(a)
    if n < 1e-9:
        raise NetworkError(f"zero-length direction at {a}")
    return (a[0] / n, a[1] / n)


def right_of(d):
    return (-d[1], d[0])


def heading_of(d):
    return math.degrees(math.atan2(d[0], d[1]))


def angle_gap(a, b):
    """b - a folded into (-180, 180]."""
    g = math.fmod(b - a, 360.0)
    if g <= -180:
        g += 360
    if g > 180:
        g -= 360
    return g


def arc(centre, radius, a0, a1, step=STEP_CURVE):
    """Points on a circle from heading-angle a0 to a1 (degrees, as headings from the centre)."""
    sweep = a1 - a0
    n = max(1, int(math.ceil(abs(math.radians(sweep)) * radius / step)))
    return [(centre[0] + radius * math.sin(math.radians(a0 + sweep * i / n)),
             centre[1] + radius * math.cos(math.radians(a0 + sweep * i / n))) for i in range(n + 1)]


def polyline_length(pts):
    return sum(length(sub(pts[i + 1], pts[i])) for i in range(len(pts) - 1))


def trim(pts, start, end):
    """The part of a polyline from `start` metres after its first point to `end` before its last."""
    total = polyline_length(pts)
    if start + end >= total - 1.0:
        raise NetworkError(f"street of {total:.1f} m is too short for junction set-backs of {start:.1f} + {end:.1f} m")
    return cut(pts, start, total - end)


def cut(pts, s0, s1):
    out = []
    s = 0.0
    for i in range(len(pts) - 1):
        a, b = pts[i], pts[i + 1]
        seg = length(sub(b, a))
        lo, hi = s, s + seg
        if hi >= s0 and lo <= s1 and seg > 0:
            t0 = max(0.0, (s0 - lo) / seg)
            t1 = min(1.0, (s1 - lo) / seg)
            p0 = add(a, mul(sub(b, a), t0))
            p1 = add(a, mul(sub(b, a), t1))
            if not out or length(sub(out[-1], p0)) > 1e-6:
                out.append(p0)
            out.append(p1)
        s = hi
    return out


def offset(pts, d):
    """The polyline moved d metres to its right (mitred at the bends)."""
    out = []
    for i, p in enumerate(pts):
        if i == 0:
            n = right_of(unit(sub(pts[1], pts[0])))
            k = 1.0
        elif i == len(pts) - 1:
            n = right_of(unit(sub(pts[-1], pts[-2])))
            k = 1.0
        else:
            n0 = right_of(unit(sub(pts[i], pts[i - 1])))
            n1 = right_of(unit(sub(pts[i + 1], pts[i])))
            n = unit(add(n0, n1))
            k = 1.0 / max(0.5, n[0] * n0[0] + n[1] * n0[1])
        out.append(add(p, mul(n, d * k)))
    return out


def bezier(p0, d0, p1, d1, step=3.0):
    """A smooth curve from p0 leaving along d0 to p1 arriving along d1."""
    chord = length(sub(p1, p0))
    k = chord * 0.4
    c0 = add(p0, mul(d0, k))
    c1 = sub(p1, mul(d1, k))
    n = max(2, int(math.ceil(chord / step)))
    pts = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        pts.append((u * u * u * p0[0] + 3 * u * u * t * c0[0] + 3 * u * t * t * c1[0] + t * t * t * p1[0],
                    u * u * u * p0[1] + 3 * u * u * t * c0[1] + 3 * u * t * t * c1[1] + t * t * t * p1[1]))
    return pts


# --- the description ------------------------------------------------------------------------

class Junction:
    """kind: "signal" (lights, two groups by axis), "priority" (the minor roads give way) or
    "roundabout" (a one-lane ring of `radius` round an island)."""

    def __init__(self, name, x, z, kind="signal", radius=11.5, green=14, amber=3, all_red=2):
        self.name, self.pos, self.kind = name, (float(x), float(z)), kind
        self.radius = radius
        self.green, self.amber, self.all_red = green, amber, all_red
        self.ends = []  # (street, at_start) of the streets meeting here
        self.id = -1
        self.signal = -1
        self.offset = 0.0


class Street:
    """A street from junction a to junction b along `via` points; `forward` lanes run a to b,
    `back` lanes b to a (0: a one-way street). `rank` orders roads at a priority junction."""

    def __init__(self, name, a, b, via=(), forward=1, back=1, speed=13.9, rank=1, parking=False, trees=False,
                 lamps=True):
        self.name, self.a, self.b = name, a, b
        # `via`: points, or ("arc", cx, cz, radius, a0, a1) bends from heading-angle a0 to a1.
        self.via, self.bends, self.via_arc = [], [], []
        for p in via:
            if p[0] == "arc":
                centre, r, a0, a1 = (float(p[1]), float(p[2])), float(p[3]), float(p[4]), float(p[5])
                self.bends.append((centre, r, a0, a1))
                pts = arc(centre, r, a0, a1)
                self.via += pts
                self.via_arc += [len(self.bends)] * len(pts)
            else:
                self.via.append((float(p[0]), float(p[1])))
                self.via_arc.append(0)
        self.forward, self.back = forward, back
        self.speed, self.rank = speed, rank
        self.parking, self.trees, self.lamps = parking, trees, lamps
        self.centre = None  # full centreline, junction to junction
        self.trimmed = None  # between the stop lines of its two ends
        self.set_a = self.set_b = 0.0

    @property
    def lanes(self):
        return self.forward + self.back

    @property
    def width(self):
        return self.lanes * LANE_WIDTH

    @property
    def paved_width(self):
        return self.width + (2 * PARKING_STRIP if self.parking else 0)

    def bend_point(self, i):
        """Which bend (1, 2, ...) point i of the centreline lies on; 0 for none."""
        return self.point_arc[i]

    def on_bend_point(self, p):
        for centre, r, a0, a1 in self.bends:
            if abs(length(sub(p, centre)) - r) < 0.6:
                h = heading_of(sub(p, centre))
                lo, hi = min(a0, a1), max(a0, a1)
                if any(lo - 0.5 <= h + k <= hi + 0.5 for k in (-360, 0, 360)):
                    return True
        return False

    def on_bend(self, a, b):
        return self.on_bend_point(mul(add(a, b), 0.5))

    def on_bend_at(self, t):
        return self.on_bend_point(self.point_along(t)[0])

    @property
    def trimmed_length(self):
        return polyline_length(self.trimmed)

    def point_along(self, t):
        """The point t metres along the trimmed centreline and the direction there."""
        pts = self.trimmed
        s = 0.0
        for i in range(len(pts) - 1):
            seg = length(sub(pts[i + 1], pts[i]))
            if s + seg >= t or i == len(pts) - 2:
                d = unit(sub(pts[i + 1], pts[i]))
                return add(pts[i], mul(d, max(0.0, min(seg, t - s)))), d
            s += seg
        raise NetworkError(f"street {self.name} has no length")

    def lane_offsets(self, forward):
        """Right-hand offsets of the lanes of one direction from the centreline, leftmost first."""
        n = self.forward if forward else self.back
        if self.forward and self.back:
            return [(k + 0.5) * LANE_WIDTH for k in range(n)]
        return [(k - (n - 1) / 2) * LANE_WIDTH for k in range(n)]


class LaneData:
    def __init__(self, id, points, speed, street=None, forward=True, index=0, junction=-1):
        self.id, self.points, self.speed = id, points, speed
        self.street, self.forward, self.index = street, forward, index
        self.next = []
        self.signal, self.group = -1, 0
        self.yield_ = False
        self.junction = junction

    def direction_at_end(self):
        return unit(sub(self.points[-1], self.points[-2]))

    def direction_at_start(self):
        return unit(sub(self.points[1], self.points[0]))


class Approach:
    """One street end at a junction: the lanes arriving and leaving there."""

    def __init__(self, street, at_start):
        self.street, self.at_start = street, at_start
        self.incoming, self.outgoing = [], []
        self.group = 0
        self.heading_in = 0.0  # the direction of arriving traffic


class Network:
    def __init__(self, name, junctions, streets):
        self.name = name
        self.junctions = junctions
        self.streets = streets
        self.lanes = []
        self.approaches = {}  # junction name -> [Approach]
        self.signals = []  # junctions with lights, by signal id
        self.boxes = 0
        self._build()

    # The distance from a junction's centre to the stop lines of its streets.
    def setback(self, j):
        if j.kind == "roundabout":
            return j.radius + LANE_WIDTH / 2 + 5.0
        widest = max((s.paved_width for s, _ in j.ends), default=7.0)
        return widest / 2 + 4.5

    def _build(self):
        by_name = {}
        for j in self.junctions:
            if j.name in by_name:
                raise NetworkError(f"{self.name}: junction {j.name} is there twice")
            by_name[j.name] = j
        for s in self.streets:
            for end in (s.a, s.b):
                if end not in by_name:
                    raise NetworkError(f"{self.name}: street {s.name} names no junction {end!r}")
            ja, jb = by_name[s.a], by_name[s.b]
            s.ja, s.jb = ja, jb
            s.centre = [ja.pos] + s.via + [jb.pos]
            s.point_arc = [0] + s.via_arc + [0]
            ja.ends.append((s, True))
            jb.ends.append((s, False))
        next_box = 0
        for k, j in enumerate(self.junctions):
            if len(j.ends) < 2:
                raise NetworkError(f"{self.name}: junction {j.name} has {len(j.ends)} street(s); dead ends are not allowed")
            j.id = next_box
            next_box += len(j.ends) if j.kind == "roundabout" else 1
            if j.kind == "signal":
                j.signal = len(self.signals)
                # Neighbouring junctions run out of step, so a green wave is not a wall of red.
                j.offset = float((j.signal * 11) % int(2 * (j.green + j.amber + j.all_red)))
                self.signals.append(j)
        self.boxes = next_box
        for s in self.streets:
            s.set_a, s.set_b = self.setback(s.ja), self.setback(s.jb)
            s.trimmed = trim(s.centre, s.set_a, s.set_b)
        self._road_lanes()
        for j in self.junctions:
            if j.kind == "roundabout":
                self._roundabout(j)
            else:
                self._junction(j)
        self._check_connected()

    def _new_lane(self, points, speed, **kw):
        lane = LaneData(len(self.lanes), points, speed, **kw)
        self.lanes.append(lane)
        return lane

    def _road_lanes(self):
        for j in self.junctions:
            self.approaches[j.name] = []
        for s in self.streets:
            app_a, app_b = Approach(s, True), Approach(s, False)
            for forward in (True, False):
                line = s.trimmed if forward else list(reversed(s.trimmed))
                for k, d in enumerate(s.lane_offsets(forward)):
                    lane = self._new_lane(offset(line, d), s.speed, street=s, forward=forward, index=k)
                    # Forward lanes leave a and arrive at b.
                    (app_a.outgoing if forward else app_b.outgoing).append(lane)
                    (app_b.incoming if forward else app_a.incoming).append(lane)
            self.approaches[s.a].append(app_a)
            self.approaches[s.b].append(app_b)
            # Traffic arriving at a comes from the street's first bend towards a.
            app_a.heading_in = heading_of(sub(s.centre[0], s.centre[1]))
            app_b.heading_in = heading_of(sub(s.centre[-1], s.centre[-2]))

    def _junction(self, j):
        apps = self.approaches[j.name]
        if j.kind == "signal":
            # Group 0 is the east-west road (along X), group 1 the north-south one, on every
            # junction alike, so level data can name a light's group from the map alone.
            axis = 90.0
            for a in apps:
                g = abs(angle_gap(axis, a.heading_in)) % 180
                a.group = 0 if min(g, 180 - g) < 45 else 1
            if all(a.group == 0 for a in apps) or all(a.group == 1 for a in apps):
                raise NetworkError(f"{self.name}: the lights at {j.name} need streets on two axes")
        elif j.kind == "priority":
            top = max(a.street.rank for a in apps)
            major = [a for a in apps if a.street.rank == top]
            if len(major) == 1 or len(major) == len(apps):
                # The straightest pair has the priority.
                best = None
                for x in apps:
                    for y in apps:
                        if x is not y:
                            g = abs(abs(angle_gap(x.heading_in, y.heading_in)) - 180)
                            if best is None or g < best[0]:
                                best = (g, x, y)
                major = [best[1], best[2]]
            for a in apps:
                a.group = 0 if a in major else 1
        for a in apps:
            for lane in a.incoming:
                if j.kind == "signal":
                    lane.signal, lane.group = j.signal, a.group
                elif a.group == 1:
                    lane.yield_ = True
        for a in apps:
            for lane in a.incoming:
                made = False
                for b in apps:
                    if b is a or not b.outgoing:
                        continue
                    # The turn: how far the leaving direction is from the arriving one.
                    leave = (b.heading_in + 180.0) % 360.0
                    turn = angle_gap(a.heading_in, leave)
                    if abs(turn) > 150:
                        continue
                    nin, nout = len(a.incoming), len(b.outgoing)
                    i = lane.index
                    if abs(turn) < 35:
                        targets = [min(i, nout - 1)] + (list(range(nin, nout)) if i == nin - 1 else [])
                    elif turn > 0:
                        # A left turn (the heading grows): from the leftmost lane into the leftmost.
                        targets = [0] if i == 0 else []
                    else:
                        targets = [nout - 1] if i == nin - 1 else []
                    for t in targets:
                        self._connect(lane, b.outgoing[t], j.id)
                        made = True
                if not made:
                    # No turn suits this lane: let it go straight on or wherever the road leads.
                    for b in apps:
                        if b is not a and b.outgoing:
                            self._connect(lane, b.outgoing[min(lane.index, len(b.outgoing) - 1)], j.id)
                            made = True
                            break
                if not made:
                    raise NetworkError(f"{self.name}: lane {lane.id} ends at {j.name} with nowhere to go")
        # A lane leaving that no turn fed (a two-lane road out of a corner): the lanes that turn
        # into its neighbour may turn into it too.
        for b in apps:
            fed = {}
            for a in apps:
                for lane in a.incoming:
                    for c in lane.next:
                        out = self.lanes[self.lanes[c].next[0]]
                        if out in b.outgoing:
                            fed.setdefault(out.index, []).append(lane)
            for out in b.outgoing:
                if out.index not in fed and fed:
                    near = min(fed, key=lambda i: abs(i - out.index))
                    for lane in fed[near]:
                        self._connect(lane, out, j.id)

    def _connect(self, into, out, box, points=None):
        p0, p1 = into.points[-1], out.points[0]
        pts = points or bezier(p0, into.direction_at_end(), p1, out.direction_at_start())
        c = self._new_lane(pts, min(into.speed, out.speed, 11.0), junction=box)
        into.next.append(c.id)
        c.next.append(out.id)
        return c

    def _roundabout(self, j):
        apps = sorted(self.approaches[j.name], key=lambda a: (a.heading_in + 180.0) % 360.0)
        r = j.radius
        # Where each street meets the ring, as a heading from the centre.
        at = [(a.heading_in + 180.0) % 360.0 for a in apps]
        spread = 22.0
        ring = []
        for k, a in enumerate(apps):
            a0 = at[k] + spread
            a1 = at[(k + 1) % len(apps)] - spread
            while a1 <= a0:
                a1 += 360.0
            ring.append(self._new_lane(arc(j.pos, r, a0, a1), 8.3))
        for k, a in enumerate(apps):
            prev, cur = ring[k - 1], ring[k]
            box = j.id + k
            for lane in a.incoming:
                lane.yield_ = True
                self._connect(lane, cur, box)
            self._connect(prev, cur, box, arc(j.pos, r, at[k] - spread, at[k] + spread, 3.0))
            for out in a.outgoing:
                self._connect(prev, out, box)

    def _check_connected(self):
        """Every lane can be reached from every other: one strongly connected graph."""
        ids = [l.id for l in self.lanes]
        nxt = {l.id: l.next for l in self.lanes}
        prv = {i: [] for i in ids}
        for l in self.lanes:
            for n in l.next:
                prv[n].append(l.id)

        def reach(start, edges):
            seen, todo = {start}, [start]
            while todo:
                for n in edges[todo.pop()]:
                    if n not in seen:
                        seen.add(n)
                        todo.append(n)
            return seen

        fwd, back = reach(ids[0], nxt), reach(ids[0], prv)
        missing = [i for i in ids if i not in fwd or i not in back]
        if missing:
            lane = self.lanes[missing[0]]
            where = lane.street.name if lane.street else f"junction box {lane.junction}"
            raise NetworkError(f"{self.name}: {len(missing)} lane(s) are cut off from the rest, e.g. lane {lane.id} on {where}")

    # --- questions the scenery and the checks ask -------------------------------------------

    def nearest_lane(self, p, heading, max_angle=10.0):
        best = None
        for lane in self.lanes:
            pts = lane.points
            for i in range(len(pts) - 1):
                a, b = pts[i], pts[i + 1]
                d = sub(b, a)
                seg = length(d)
                if seg < 1e-6:
                    continue
                t = max(0.0, min(1.0, ((p[0] - a[0]) * d[0] + (p[1] - a[1]) * d[1]) / (seg * seg)))
                q = add(a, mul(d, t))
                if abs(angle_gap(heading, heading_of(d))) > max_angle:
                    continue
                dist = length(sub(p, q))
                ahead = polyline_length(pts) - (polyline_length(pts[:i + 1]) + t * seg)
                if best is None or dist < best[0]:
                    best = (dist, lane, ahead)
        return best
