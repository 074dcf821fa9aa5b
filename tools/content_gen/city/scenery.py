"""What a city looks like around its network: road slabs, paint, kerbs, lights, lamps, trees,
buildings, parks, parked cars and the bays, and the "Traffic" object the traffic reads.

Draw calls follow distinct meshes, so the pieces come in few sizes: every slab is the unit box,
kerbs and lines are cut into pieces of a few standard lengths, buildings are a short list of
sizes whose wall colour (free per object) varies instead.
"""

import math

from content_gen.city.network import (LANE_WIDTH, PARKING_STRIP, add, angle_gap, heading_of, length, mul, right_of,
                                      sub, unit)
from content_gen.content_json import heading as fold_heading
from content_gen.content_json import num, vec
from content_gen.scene_pieces import renderer

CONCRETE = "#B8B4AC"
GRASS = "#6AA84F"
YELLOW = "#F4C430"
WALLS = ["#E8D8C3", "#C9D6DF", "#D8C3A5", "#A9B8A0", "#E3CFC0", "#D4DCCB", "#E6DDCB", "#C7CCD6"]
CAR_COLOURS = ["#C0392B", "#2E9BFF", "#F4C430", "#3A3D42", "#7D8A96", "#E8E8E8", "#2F6B3A", "#8E44AD",
               "#E67E22", "#1F3A5F", "#B03A5B", "#D9D9D9"]
# Building sizes (along the street, height, depth) and styles: 2 to 12 storeys.
BUILDINGS = [(16, 8, 12, 0), (16, 14, 12, 1), (20, 11, 14, 2), (20, 20, 14, 3), (24, 8, 16, 1), (24, 26, 16, 0),
             (12, 17, 12, 2), (28, 11, 18, 3), (14, 32, 14, 1), (20, 6, 12, 0)]
TREE_HEIGHTS = (5.5, 7, 6)
PARKED_RIMS = 0  # one wheel style: every parked car is then the same mesh, in its own paint
KERB_PIECES = (20.0, 10.0, 5.0)
LINE_PIECES = (24.0, 12.0, 6.0)
PAVEMENT = 4.0
BAY_LENGTH = 6.0


def draw(k):
    """A fixed pseudo-random number in [0, 1) for the whole number k: the same city every run.
    Mixed well enough that neighbouring k are unrelated (trees don't line up)."""
    x = (k * 0x9E3779B97F4A7C15 + 0x632BE59BD9B4E019) & 0xFFFFFFFFFFFFFFFF
    x = ((x ^ (x >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
    x = ((x ^ (x >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
    x ^= x >> 31
    return (x >> 11) / float(1 << 53)


def placed(name, p, heading=0.0, y=0.0, **extra):
    o = {"name": name, "position": vec(p[0], y, p[1])}
    if fold_heading(heading) != 0:
        o["rotation"] = [0, fold_heading(heading), 0]
    o.update(extra)
    return o


def slab(name, centre, heading, size, y, texture, colour, tiling):
    fields = {"size": vec(*size), "texture": texture, "worldMapped": True, "tiling": [tiling, tiling], "castShadows": False}
    if colour:
        fields["color"] = colour
    return placed(name, centre, heading, y=y, components=[renderer("box", **fields)])


def pieces(total, sizes):
    """Standard lengths that fill `total` from the start, and the gap left over at each end."""
    out = []
    left = total
    for s in sizes:
        while left >= s - 1e-6:
            out.append(s)
            left -= s
    return out, left / 2


class Box:
    """An oriented rectangle on the ground, to keep buildings off roads and each other."""

    def __init__(self, centre, heading, half_along, half_across):
        self.c = centre
        h = math.radians(heading)
        self.u = (math.sin(h), math.cos(h))
        self.v = right_of(self.u)
        self.a, self.b = half_along, half_across
        self.r = math.hypot(half_along, half_across)

    def overlaps(self, o):
        if length(sub(self.c, o.c)) > self.r + o.r:
            return False
        d = sub(o.c, self.c)
        for axis in (self.u, self.v, o.u, o.v):
            ra = self.a * abs(self.u[0] * axis[0] + self.u[1] * axis[1]) + self.b * abs(self.v[0] * axis[0] + self.v[1] * axis[1])
            rb = o.a * abs(o.u[0] * axis[0] + o.u[1] * axis[1]) + o.b * abs(o.v[0] * axis[0] + o.v[1] * axis[1])
            if abs(d[0] * axis[0] + d[1] * axis[1]) > ra + rb:
                return False
        return True


class Grid:
    def __init__(self, cell=40.0):
        self.cell, self.cells = cell, {}

    def _keys(self, b):
        c = self.cell
        x0, x1 = int(math.floor((b.c[0] - b.r) / c)), int(math.floor((b.c[0] + b.r) / c))
        z0, z1 = int(math.floor((b.c[1] - b.r) / c)), int(math.floor((b.c[1] + b.r) / c))
        return [(x, z) for x in range(x0, x1 + 1) for z in range(z0, z1 + 1)]

    def add(self, b):
        for k in self._keys(b):
            self.cells.setdefault(k, []).append(b)

    def hits(self, b):
        return any(o.overlaps(b) for k in self._keys(b) for o in self.cells.get(k, ()))


def segments(street):
    """The straight pieces of a street's centreline that are not part of a drawn bend."""
    pts = street.centre
    for i in range(len(pts) - 1):
        if street.bend_point(i) and street.bend_point(i) == street.bend_point(i + 1):
            continue
        yield pts[i], pts[i + 1]


class City:
    def __init__(self, net, parks=(), bays_on=(), extent=300.0):
        self.net = net
        self.parks = parks
        self.bays_on = set(bays_on)
        self.extent = extent
        self.free = Grid()
        self.n = 0
        self.bays = []

    def next(self):
        self.n += 1
        return self.n

    # --- ground and roads ---------------------------------------------------------------

    def ground(self):
        e = self.extent
        return [
            {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": vec(2 * e + 200, 1, 2 * e + 200)}]},
            {"name": "Grass", "position": [0, -0.04, 0], "components": [
                renderer("plane", size=vec(2 * e + 400, 1, 2 * e + 400), texture="grass", worldMapped=True,
                         tiling=[0.125, 0.125], castShadows=False)]},
            {"name": "Paving", "position": [0, -0.025, 0], "components": [
                renderer("plane", size=vec(2 * e, 1, 2 * e), color=CONCRETE, texture="concrete", worldMapped=True,
                         tiling=[0.33, 0.33], castShadows=False)]},
        ]

    def reach(self, j, street):
        """How far a street's slab runs on past the centre of a junction: to the far kerb of the
        widest other road there."""
        if j.kind == "roundabout":
            return 0.0
        return max((s.paved_width for s, _ in j.ends if s is not street), default=0.0) / 2 * 0.95

    def roads(self):
        out = []
        for s in self.net.streets:
            k = 0
            for a, b in segments(s):
                d = sub(b, a)
                k += 1
                # A slab that ends at a junction reaches across the road it meets, so the
                # junction needs no slab of its own and nothing sticks out beyond it.
                ext_a = self.reach(s.ja, s) if a == s.centre[0] else 0.0
                ext_b = self.reach(s.jb, s) if b == s.centre[-1] else 0.0
                u = unit(d)
                a, b = sub(a, mul(u, ext_a)), add(b, mul(u, ext_b))
                d, ext = sub(b, a), 0.0
                out.append(slab(f"Road_{s.name}_{k}", mul(add(a, b), 0.5), heading_of(d),
                                (s.paved_width, 0.1, length(d) + ext), -0.05, "asphalt", None, 0.2))
                self.free.add(Box(mul(add(a, b), 0.5), heading_of(d), length(d) / 2 + 2, s.paved_width / 2 + PAVEMENT))
            for n, (centre, radius, a0, a1) in enumerate(s.bends):
                lo, hi = min(a0, a1), max(a0, a1)
                out.append(placed(f"Bend_{s.name}_{n + 1}", centre, lo, y=0.0, components=[
                    renderer("road_arc", radius=num(radius), size=vec(s.paved_width, 1, 1), count=int(round(hi - lo)),
                             texture="asphalt", worldMapped=True, tiling=[0.2, 0.2], castShadows=False)]))
                for t in range(0, int(hi - lo) + 1, 5):
                    h = math.radians(lo + t)
                    p = (centre[0] + radius * math.sin(h), centre[1] + radius * math.cos(h))
                    self.free.add(Box(p, lo + t + 90, 4, s.paved_width / 2 + PAVEMENT))
        for j in self.net.junctions:
            w = max(s.paved_width for s, _ in j.ends)
            if j.kind == "roundabout":
                r = j.radius
                out.append(placed(f"Ring_{j.name}", j.pos, 0, y=0.001, components=[
                    renderer("road_arc", radius=num(r + 0.5), size=vec(2 * LANE_WIDTH + 1, 1, 1), count=360,
                             texture="asphalt", worldMapped=True, tiling=[0.2, 0.2], castShadows=False)]))
                out.append(placed(f"Island_{j.name}", j.pos, 0, tag="engel", components=[
                    renderer("roundabout_island", radius=num(r - LANE_WIDTH / 2 - 0.5)),
                    {"type": "CylinderCollider", "radius": num(r - LANE_WIDTH / 2 - 0.5), "height": 0.6, "center": [0, 0.3, 0]}],
                    children=[placed("Tree", (0, 0), 30, y=0.3, components=[renderer("tree", style=2, height=6)])]))
                self.free.add(Box(j.pos, 0, r + 12, r + 12))
            else:
                self.free.add(Box(j.pos, 0, w / 2 + PAVEMENT + 2, w / 2 + PAVEMENT + 2))
        return out

    # --- paint --------------------------------------------------------------------------

    def line_along(self, name, a, b, side, style, colour=None, width=0.15):
        """Lines of standard lengths from a to b, `side` metres to the right of it."""
        d = unit(sub(b, a))
        n = right_of(d)
        total = length(sub(b, a))
        cut, gap = pieces(total, LINE_PIECES)
        s = gap
        out = []
        for k, piece in enumerate(cut):
            c = add(add(a, mul(d, s + piece / 2)), mul(n, side))
            fields = {"style": style, "size": vec(width, 1, piece)}
            if colour:
                fields["color"] = colour
            out.append(placed(f"{name}_{k + 1}", c, heading_of(d), components=[renderer("marking", **fields)]))
            s += piece
        return out

    def paint(self):
        out = []
        for s in self.net.streets:
            pts = s.trimmed
            two_way = s.forward and s.back
            for i in range(len(pts) - 1):
                a, b = pts[i], pts[i + 1]
                seg = length(sub(b, a))
                if seg < 5.5:
                    continue
                name = f"Line_{s.name}_{i + 1}"
                if two_way:
                    if s.forward > 1 or s.back > 1:
                        out += self.line_along(name + "C", a, b, 0.0, 0, YELLOW, 0.25)
                        out += self.line_along(name + "F", a, b, LANE_WIDTH, 1)
                        out += self.line_along(name + "B", a, b, -LANE_WIDTH, 1)
                    else:
                        out += self.line_along(name, a, b, 0.0, 1)
                elif s.forward > 1:
                    out += self.line_along(name, a, b, 0.0, 1)
            if not two_way:
                # Arrows in every lane, the way the traffic goes.
                a, b = pts[0], pts[-1]
                d = unit(sub(pts[1], pts[0]))
                total = s.trimmed_length
                for k, off in enumerate(s.lane_offsets(True)):
                    t = 8.0
                    while t < total - 6.0:
                        p, dd = s.point_along(t)
                        out.append(placed(f"Arrow_{s.name}_{k + 1}_{int(t)}", add(p, mul(right_of(dd), off)), heading_of(dd),
                                          components=[renderer("marking", style=2, size=[1.0, 1, 5])]))
                        t += 45.0
        for j in self.net.junctions:
            for app in self.net.approaches[j.name]:
                s = app.street
                d_in = unit((math.sin(math.radians(app.heading_in)), math.cos(math.radians(app.heading_in))))
                setback = s.set_a if app.at_start else s.set_b
                stop = add(j.pos, mul(d_in, -setback))
                # Stop or give-way line across the arriving lanes.
                if app.incoming:
                    offs = s.lane_offsets(not app.at_start)
                    mid = (min(offs) + max(offs)) / 2
                    c = add(add(stop, mul(d_in, -0.3)), mul(right_of(d_in), mid))
                    # Stop lines at the lights, dashed give-way lines where the lane yields.
                    gives_way = j.kind == "roundabout" or (j.kind == "priority" and app.group == 1)
                    style = 1 if gives_way else 0
                    if j.kind == "signal" or gives_way:
                        out.append(placed(f"Stop_{j.name}_{s.name}", c, app.heading_in + 90, components=[
                            renderer("marking", style=style, size=vec(0.45, 1, len(app.incoming) * LANE_WIDTH))]))
                if j.kind == "signal":
                    zc = add(j.pos, mul(d_in, -(setback - 2.0)))
                    out.append(placed(f"Zebra_{j.name}_{s.name}", zc, app.heading_in, components=[
                        renderer("marking", style=3, size=vec(s.width, 1, 3))]))
        return out

    # --- kerbs, lamps, trees --------------------------------------------------------------

    def edges(self):
        out = []
        k = 0
        for s in self.net.streets:
            pts = s.trimmed
            for i in range(len(pts) - 1):
                a, b = pts[i], pts[i + 1]
                d = unit(sub(b, a))
                seg = length(sub(b, a))
                bend = s.on_bend(a, b)
                for side in (1, -1):
                    e = side * (s.paved_width / 2 + 0.15)
                    if bend:
                        c = add(mul(add(a, b), 0.5), mul(right_of(d), e))
                        k += 1
                        out.append(placed(f"Kerb_{k}", c, heading_of(d) + 90,
                                          components=[renderer("kerb", size=vec(5 if seg < 7.5 else 10, 1, 1))]))
                        continue
                    cut, gap = pieces(seg, KERB_PIECES)
                    t = gap
                    for piece in cut:
                        k += 1
                        c = add(add(a, mul(d, t + piece / 2)), mul(right_of(d), e))
                        # The kerb model runs along its X.
                        out.append(placed(f"Kerb_{k}", c, heading_of(d) + 90, components=[renderer("kerb", size=vec(piece, 1, 1))]))
                        t += piece
        return out

    def furniture(self):
        out = []
        for s in self.net.streets:
            total = s.trimmed_length
            for side in (1, -1):
                e = s.paved_width / 2 + 0.9
                if s.lamps:
                    t = 10.0 if side > 0 else 25.0
                    while t < total - 5:
                        p, d = s.point_along(t)
                        q = add(p, mul(right_of(d), side * e))
                        n = self.next()
                        # The lamp's arm reaches over +Z: turn it to reach over the road.
                        out.append(placed(f"Lamp_{n}", q, heading_of(mul(right_of(d), -side)), tag="engel", components=[
                            renderer("lamp_post", height=7),
                            {"type": "CylinderCollider", "radius": 0.15, "height": 7, "center": [0, 3.5, 0]}]))
                        t += 36.0
                if s.trees:
                    t = 18.0
                    while t < total - 8:
                        p, d = s.point_along(t)
                        q = add(p, mul(right_of(d), side * (s.paved_width / 2 + 2.6)))
                        n = self.next()
                        out.append(self.tree(f"StreetTree_{n}", q, n))
                        t += 15.0
        return out

    def tree(self, name, p, n):
        # One height per kind: each size of tree is a mesh (and a draw call) of its own.
        style = int(draw(n + 200) * 3)
        return placed(name, p, int(draw(n + 100) * 360), tag="engel", components=[
            renderer("tree", style=style, height=TREE_HEIGHTS[style]),
            {"type": "CylinderCollider", "radius": 0.3, "height": 3, "center": [0, 1.5, 0]}])

    # --- lights ---------------------------------------------------------------------------

    def signals(self):
        out = []
        for j in self.net.signals:
            heads = []
            for app in self.net.approaches[j.name]:
                if not app.incoming:
                    continue
                s = app.street
                d_in = (math.sin(math.radians(app.heading_in)), math.cos(math.radians(app.heading_in)))
                setback = s.set_a if app.at_start else s.set_b
                p = add(add(j.pos, mul(d_in, -(setback - 0.5))), mul(right_of(d_in), s.paved_width / 2 + 0.7))
                local = sub(p, j.pos)
                heads.append(placed(f"Head_{s.name}", local, app.heading_in + 180, tag="engel", components=[
                    renderer("traffic_light", height=3.4),
                    {"type": "SignalHead", "group": app.group},
                    {"type": "CylinderCollider", "radius": 0.15, "height": 3.4, "center": [0, 1.7, 0]}]))
            out.append(placed(f"Signal_{j.signal}", j.pos, components=[
                {"type": "TrafficSignal", "id": j.signal, "offset": num(j.offset), "green": num(j.green),
                 "amber": num(j.amber), "allRed": num(j.all_red)}], children=heads))
        return out

    def traffic(self):
        lanes = []
        for lane in self.net.lanes:
            c = {"type": "Lane", "id": lane.id, "points": [vec(p[0], 0, p[1]) for p in lane.points],
                 "speed": num(lane.speed), "next": lane.next}
            if lane.signal >= 0:
                c["signal"] = lane.signal
                c["group"] = lane.group
            if lane.yield_:
                c["yield"] = True
            if lane.junction >= 0:
                c["junction"] = lane.junction
            lanes.append({"name": f"Lane_{lane.id}", "components": [c]})
        return {"name": "Traffic", "components": [{"type": "TrafficNetwork"}],
                "children": [{"name": "Lanes", "children": lanes}, {"name": "Signals", "children": self.signals()}]}

    # --- parking --------------------------------------------------------------------------

    def parking(self):
        """Parallel bays in the strip beside the kerb lane of streets that have one: most taken,
        some left free as level destinations ("Bays"/"Bay_<n>")."""
        cars, paint = [], []
        n_slot = 0
        for s in self.net.streets:
            if not s.parking:
                continue
            total = s.trimmed_length
            for forward in (True, False):
                if not (s.forward if forward else s.back):
                    continue
                side = s.width / 2 + PARKING_STRIP / 2
                t = 10.0
                while t + BAY_LENGTH < total - 10.0:
                    p, d = s.point_along(t + BAY_LENGTH / 2)
                    if s.on_bend_at(t) or s.on_bend_at(t + BAY_LENGTH):
                        t += BAY_LENGTH
                        continue
                    if not forward:
                        d = mul(d, -1)
                    c = add(p, mul(right_of(d), side))
                    h = heading_of(d)
                    n_slot += 1
                    paint.append(placed(f"BayLines_{n_slot}", c, h + 90, components=[
                        renderer("bay_lines", size=vec(BAY_LENGTH, 1, PARKING_STRIP))]))
                    r = draw(n_slot * 7 + len(s.name))
                    if s.name in self.bays_on and r < 0.3:
                        self.bays.append(placed(f"Bay_{len(self.bays) + 1}", c, h))
                    elif r < 0.62:
                        cars.append(placed(f"Parked_{n_slot}", c, h, tag="engel", components=[
                            renderer("car", style=PARKED_RIMS, color=CAR_COLOURS[int(draw(n_slot + 3000) * len(CAR_COLOURS))]),
                            {"type": "BoxCollider", "size": [1.8, 1.45, 4.1], "center": [0, 0.725, 0]}]))
                    t += BAY_LENGTH
        return cars, paint

    # --- blocks -----------------------------------------------------------------------------

    def park_areas(self):
        out = []
        for k, (cx, cz, w, d) in enumerate(self.parks):
            self.free.add(Box((cx, cz), 0, d / 2, w / 2))
            trees = []
            n = int(w * d / 180)
            for i in range(n):
                m = self.next()
                x = (draw(m + 11) - 0.5) * (w - 6)
                z = (draw(m + 17) - 0.5) * (d - 6)
                trees.append(self.tree(f"Tree_{i + 1}", (x, z), m))
            benches = []
            for i in range(3):
                benches.append(placed(f"Bench_{i + 1}", ((i - 1) * w / 4, -d / 2 + 3), 0, y=0.12,
                                      components=[renderer("bench")]))
            out.append(placed(f"Park_{k + 1}", (cx, cz), y=0.06, components=[
                renderer("box", size=vec(w, 0.12, d), color=GRASS, texture="grass", worldMapped=True, tiling=[0.125, 0.125],
                         castShadows=False)], children=trees + benches))
        return out

    def buildings(self):
        out = []
        n = 0
        for s in self.net.streets:
            for a, b in segments(s):
                d = unit(sub(b, a))
                seg = length(sub(b, a))
                for side, row in ((1, 0), (-1, 0), (1, 1), (-1, 1)):
                    t = 4.0 + row * 7
                    while t < seg - 4:
                        n += 1
                        w, h, dep, style = BUILDINGS[int(draw(n * 13 + 5) * len(BUILDINGS))]
                        if t + w > seg:
                            t += 4
                            continue
                        # The second row stands behind the first, where the block is deep enough.
                        back = s.paved_width / 2 + PAVEMENT + 1.5 + dep / 2 + draw(n + 77) * 2 + row * 24
                        c = add(add(a, mul(d, t + w / 2)), mul(right_of(d), side * back))
                        if abs(c[0]) > self.extent - dep or abs(c[1]) > self.extent - dep:
                            t += 6
                            continue
                        # The building's front (+Z) faces the street.
                        h_face = heading_of(mul(right_of(d), -side))
                        box = Box(c, h_face, dep / 2 + 1.0, w / 2 + 1.0)
                        if self.free.hits(box):
                            t += 4
                            continue
                        self.free.add(box)
                        out.append(placed(f"Building_{n}", c, h_face, tag="engel", components=[
                            renderer("building", size=vec(w, h, dep), style=style, color=WALLS[int(draw(n + 500) * len(WALLS))]),
                            {"type": "BoxCollider", "size": vec(w, h, dep), "center": vec(0, h / 2, 0)}]))
                        t += w + 2 + draw(n + 900) * 4
        return out

    def template(self, root_name):
        children = self.ground() + self.roads()
        parks = self.park_areas()
        cars, bay_paint = self.parking()
        children += self.paint() + bay_paint + self.edges() + self.furniture() + parks + self.buildings() + cars
        children.append(self.traffic())
        children.append({"name": "Bays", "children": self.bays})
        return {"name": root_name, "children": children}
