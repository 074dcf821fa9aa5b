"""A city map template as the level tools read it: the lanes and lights under its "Traffic"
object, the bays under "Bays", the lane graph with the game's own shortest route, and what a
route crosses (lights, turns, one-way streets). Shared by the Career and Checkpoint tools."""
import heapq
import json
import math

from content_gen.content_tree import ContentError

TURN_DEGREES = 30.0  # a connector that turns more than this is a left or right turn
BAY_ROW = 1.5           # a parked car this near a bay's line is in its row
BAY_CLEAR_BEHIND = 9.0  # m behind a bay's centre that no parked car may stand


class MapError(ContentError):
    pass


def heading_of(dx, dz):
    return math.degrees(math.atan2(dx, dz))


def wrap(a):
    while a > 180.0:
        a -= 360.0
    while a <= -180.0:
        a += 360.0
    return a


class Lane:
    def __init__(self, comp, where):
        try:
            self.id = int(comp["id"])
            self.points = [(float(p[0]), float(p[2])) for p in comp["points"]]
        except (KeyError, TypeError, ValueError, IndexError):
            raise MapError("%s: a Lane needs an id and points [[x, y, z], ...]" % where)
        self.speed = float(comp.get("speed", 13.9))
        self.next = [int(n) for n in comp.get("next", [])]
        self.signal = int(comp.get("signal", -1))
        self.group = int(comp.get("group", 0))
        self.yield_ = bool(comp.get("yield", False))
        self.junction = int(comp.get("junction", -1))
        if len(self.points) < 2:
            raise MapError("%s: lane %d needs at least two points" % (where, self.id))
        self.along = [0.0]
        for a, b in zip(self.points, self.points[1:]):
            self.along.append(self.along[-1] + math.dist(a, b))

    @property
    def length(self):
        return self.along[-1]

    def point_at(self, s):
        s = min(max(s, 0.0), self.length)
        for i in range(1, len(self.points)):
            if s <= self.along[i] or i == len(self.points) - 1:
                span = self.along[i] - self.along[i - 1]
                t = (s - self.along[i - 1]) / span if span > 0 else 0.0
                a, b = self.points[i - 1], self.points[i]
                return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        return self.points[-1]

    def direction_at(self, s):
        s = min(max(s, 0.0), self.length)
        for i in range(1, len(self.points)):
            if s <= self.along[i] or i == len(self.points) - 1:
                a, b = self.points[i - 1], self.points[i]
                n = math.dist(a, b) or 1.0
                return ((b[0] - a[0]) / n, (b[1] - a[1]) / n)
        return (0.0, 1.0)

    def heading_at(self, s):
        return heading_of(*self.direction_at(s))

    def project(self, p):
        """(s, signed offset + left, distance) of the nearest point of the lane to p."""
        best = None
        for i in range(1, len(self.points)):
            a, b = self.points[i - 1], self.points[i]
            dx, dz = b[0] - a[0], b[1] - a[1]
            L = math.hypot(dx, dz)
            if L <= 0:
                continue
            ux, uz = dx / L, dz / L
            t = min(max((p[0] - a[0]) * ux + (p[1] - a[1]) * uz, 0.0), L)
            qx, qz = p[0] - a[0] - ux * t, p[1] - a[1] - uz * t
            d = math.hypot(qx, qz)
            if best is None or d < best[2]:
                best = (self.along[i - 1] + t, uz * qx - ux * qz, d)
        return best


def _compose(parent, obj):
    """World (x, z, heading) of a child from its parent's; rotations about the vertical only."""
    px, pz, ph = parent
    pos = obj.get("position", [0, 0, 0])
    rot = obj.get("rotation", [0, 0, 0])
    c, s = math.cos(math.radians(ph)), math.sin(math.radians(ph))
    x, z = float(pos[0]), float(pos[2])
    # A heading h turns +Z towards +X: (0, 1) -> (sin h, cos h).
    return (px + c * x + s * z, pz - s * x + c * z, ph + float(rot[1]))


class City:
    def __init__(self, path, text=None):
        """The map in the file at `path`, or in `text` when it was made earlier in the same run
        and is not on the disk yet."""
        self.path = path
        try:
            if text is None:
                with open(path) as f:
                    text = f.read()
            data = json.loads(text)
        except OSError as e:
            raise MapError("can't read %s: %s" % (path, e.strerror))
        except json.JSONDecodeError as e:
            raise MapError("%s is not JSON: %s" % (path, e))
        root = data.get("object") if isinstance(data, dict) else None
        if not isinstance(root, dict):
            raise MapError("%s: a template has one root under \"object\"" % path)
        self.lanes = {}
        self.order = []
        self.signals = {}
        self.bays = {}
        traffic = [c for c in root.get("children", []) if c.get("name") == "Traffic"]
        if len(traffic) != 1:
            raise MapError("%s: needs one child \"Traffic\" under its root, has %d" % (path, len(traffic)))
        self._walk(traffic[0], "%s: Traffic" % path)
        for lane in self.order:
            for n in lane.next:
                if n not in self.lanes:
                    raise MapError("%s: lane %d: next names lane %d, which is not there" % (path, lane.id, n))
            if lane.signal >= 0 and lane.signal not in self.signals:
                raise MapError("%s: lane %d: signal %d is not there" % (path, lane.id, lane.signal))
        bays = [c for c in root.get("children", []) if c.get("name") == "Bays"]
        base = _compose((0.0, 0.0, 0.0), root)
        for b in bays[:1]:
            bb = _compose(base, b)
            for c in b.get("children", []):
                name = c.get("name", "")
                if not name.startswith("Bay_") or not name[4:].isdigit():
                    continue
                x, z, h = _compose(bb, c)
                self.bays[int(name[4:])] = (x, z, wrap(h))
        # Parked cars (obstacles beside the kerb): their centres and headings.
        self.parked = []
        for c in root.get("children", []):
            if c.get("name", "").startswith("Parked_"):
                self.parked.append(_compose(base, c))
        self._trees = {}
        self._bay_lanes = {}
        self._one_way = {}
        self.previous = {}
        for lane in self.order:
            for n in lane.next:
                self.previous.setdefault(n, []).append(lane.id)

    def _walk(self, obj, where):
        for comp in obj.get("components", []):
            if comp.get("type") == "Lane":
                lane = Lane(comp, "%s/%s" % (where, obj.get("name", "?")))
                if lane.id in self.lanes:
                    raise MapError("%s: lane %d is there twice" % (self.path, lane.id))
                self.lanes[lane.id] = lane
                self.order.append(lane)
            elif comp.get("type") == "TrafficSignal":
                sid = int(comp.get("id", -1))
                self.signals[sid] = {k: float(comp.get(k, d)) for k, d in
                                     (("offset", 0.0), ("green", 14.0), ("amber", 3.0), ("allRed", 2.0))}
        for c in obj.get("children", []):
            self._walk(c, "%s/%s" % (where, c.get("name", "?")))

    def is_road(self, lid):
        return self.lanes[lid].junction < 0

    def nearest(self, p, heading=None, max_angle=45.0, max_distance=6.0, roads_only=False):
        """The game's LaneGraph::nearest: the first lane in file order at the least distance."""
        best = None
        cos_limit = math.cos(math.radians(max_angle))
        for lane in self.order:
            if roads_only and lane.junction >= 0:
                continue
            for i in range(1, len(lane.points)):
                a, b = lane.points[i - 1], lane.points[i]
                dx, dz = b[0] - a[0], b[1] - a[1]
                L = math.hypot(dx, dz)
                if L <= 0:
                    continue
                ux, uz = dx / L, dz / L
                if heading is not None:
                    wx, wz = math.sin(math.radians(heading)), math.cos(math.radians(heading))
                    if ux * wx + uz * wz < cos_limit:
                        continue
                t = min(max((p[0] - a[0]) * ux + (p[1] - a[1]) * uz, 0.0), L)
                qx, qz = p[0] - a[0] - ux * t, p[1] - a[1] - uz * t
                d = math.hypot(qx, qz)
                if d > max_distance or (best and d >= best[2]):
                    continue
                best = (lane.id, lane.along[i - 1] + t, d)
        return best

    def bay_lane(self, n):
        """The road lane beside bay n and how far along it the bay is: the nearest road lane."""
        if n not in self._bay_lanes:
            x, z, _ = self.bays[n]
            found = self.nearest((x, z), None, 180.0, 10.0, roads_only=True)
            self._bay_lanes[n] = None if found is None else (found[0], found[1])
        return self._bay_lanes[n]

    def bay_blocked(self, n):
        """The parked car standing in the run-in of bay n, or None. A bay is driven into forwards
        off its lane: a parked car in the bay just behind it leaves too short a gap to pull in."""
        x, z, h = self.bays[n]
        fx, fz = math.sin(math.radians(h)), math.cos(math.radians(h))
        for px, pz, _ in self.parked:
            along = (px - x) * fx + (pz - z) * fz
            side = abs((px - x) * fz - (pz - z) * fx)
            if side < BAY_ROW and -BAY_CLEAR_BEHIND < along < 0.0:
                return (px, pz)
        return None

    def shortest_from(self, start):
        """Costs and predecessors as the game's LaneGraph::route reckons them: each lane left
        behind adds its length. Ties go to the lane reached first, lanes in file order. Kept per
        start lane: the level tools ask for the same trees thousands of times."""
        if start not in self._trees:
            self._trees[start] = self._shortest_from(start)
        return self._trees[start]

    def _shortest_from(self, start):
        cost = {start: 0.0}
        prev = {}
        heap = [(0.0, 0, start)]
        tick = 1
        while heap:
            c, _, lid = heapq.heappop(heap)
            if c > cost[lid]:
                continue
            lane = self.lanes[lid]
            for n in lane.next:
                nc = c + lane.length
                if n not in cost or nc < cost[n]:
                    cost[n] = nc
                    prev[n] = lid
                    heapq.heappush(heap, (nc, tick, n))
                    tick += 1
        return cost, prev

    def route(self, start, goal, tree=None):
        cost, prev = tree or self.shortest_from(start)
        if goal not in cost:
            return []
        chain = [goal]
        while chain[-1] != start:
            chain.append(prev[chain[-1]])
        return chain[::-1]

    def turn_of(self, lid):
        """"left", "right" or "straight" for a connector lane; None on a road."""
        lane = self.lanes[lid]
        if lane.junction < 0:
            return None
        turn = wrap(lane.heading_at(lane.length) - lane.heading_at(0.0))
        # Heading grows from +Z towards +X, which is on the left.
        if turn > TURN_DEGREES:
            return "left"
        if turn < -TURN_DEGREES:
            return "right"
        return "straight"

    def is_one_way(self, lid):
        """A road lane with no road lane beside it the other way."""
        if lid not in self._one_way:
            self._one_way[lid] = self._is_one_way(lid)
        return self._one_way[lid]

    def _is_one_way(self, lid):
        lane = self.lanes[lid]
        if lane.junction >= 0:
            return False
        mid = lane.point_at(lane.length / 2)
        h = lane.heading_at(lane.length / 2)
        for other in self.order:
            if other.id == lid or other.junction >= 0:
                continue
            s, _, d = other.project(mid)
            if d < 9.0 and abs(wrap(other.heading_at(s) - h)) > 150.0:
                return False
        return True
