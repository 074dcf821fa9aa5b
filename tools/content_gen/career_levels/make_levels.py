"""Makes the 40 Career level templates from the level list and the two city maps.

    python3 -m content_gen.career_levels.make_levels          # from tools/: content/templates/career/level_01..40.json,
                                                              # docs/levels.md's table
    python3 -m content_gen.career_levels.make_levels --check  # exit 1, naming them, when those files are stale
    python3 -m content_gen.career_levels.make_levels --levels F --out DIR [--doc FILE]

A level is a start on a lane and a bay; its route is the game's shortest route through the lane
graph from the start lane to the bay's lane (through any `via` lanes in turn). The template gets
the car's start, the finish at the bay, a red-light zone past every signalled stop line the route
crosses, wrong-road areas across the wrong turns off the route and the wrong-way ends of one-way
streets at its junctions, and a direction hint before each turn. A level may name its start and
bay, or ask for a route by its shape (`pick`), which the tool finds in the map: the same files
always give the same levels. Exit 0 done, 1 stale (--check), 2 bad input."""
import json
import math
import os
import sys

from content_gen import generator_cli
from content_gen.city import map_reader as citymod
from content_gen.content_json import template_text
from content_gen.content_tree import SOURCE_ROOT as ROOT
from content_gen.content_tree import ContentError
from content_gen.doc_splice import splice

LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels.json")
OUT = os.path.join(ROOT, "content/templates/career")
DOC = os.path.join(ROOT, "docs/levels.md")
DOC_BEGIN = "<!-- career levels: made by tools/make_content.py (content_gen.career_levels) -->"
DOC_END = "<!-- end of career levels -->"

ZONE_FROM, ZONE_TO = 1.0, 4.0     # a red-light zone's span past the stop line
HINT_BEFORE = 22.0                # a direction hint's centre before the stop line
HINT_LENGTH = 6.0
FAIL_IN = 4.0                     # a wrong-road area's centre this far into the wrong road
BOX_WIDTH = 3.4                   # across one 3.5 m lane
BOX_HEIGHT = 2.5
START_IN = 6.0                    # default start this far along the start lane
BAY_RUN_IN = 25.0                 # the route needs this much of the bay's lane before the bay
ROUTE_CLEARANCE = 2.5             # wrong-road areas keep this far from the route's centreline


class LevelError(ContentError):
    pass


def rnd(v):
    v = round(v, 2)
    return 0.0 if v == 0 else v


def box(name, x, z, heading, width, length, comps, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    o["position"] = [rnd(x), 0, rnd(z)]
    o["rotation"] = [0, rnd(heading), 0]
    o["components"] = [{"type": "BoxCollider", "isTrigger": True, "size": [width, BOX_HEIGHT, length],
                        "center": [0, BOX_HEIGHT / 2, 0]}] + comps
    return o


def finish_object(x, z, heading):
    return {"name": "finish", "position": [rnd(x), 0, rnd(z)], "rotation": [0, rnd(heading), 0], "children": [
        {"name": "Outline", "components": [{"type": "MeshRenderer", "mesh": "bay_outline", "size": [2.6, 1, 6.0]}]},
        {"name": "Glow", "position": [0, 0.012, 0], "components": [
            {"type": "MeshRenderer", "mesh": "plane", "size": [2.3, 1, 5.7], "color": "#39D35355",
             "emission": "#2A9A3C", "castShadows": False, "receiveShadows": False}]},
        {"name": "Marker", "position": [0, 2.2, 0], "scale": 1.4, "components": [
            {"type": "MeshRenderer", "mesh": "marker", "castShadows": False},
            {"type": "IdleMotion", "bobHeight": 0.25, "bobSeconds": 1.6, "degreesPerSecond": 90}]}]}


def lane_points(city, lid, a, b):
    """Points of a lane from a to b, every metre or so; whole lanes are kept, being asked for
    again and again by the candidate search."""
    whole = a == 0.0 and b == city.lanes[lid].length
    cache = city.__dict__.setdefault("_lane_points", {})
    if whole and lid in cache:
        return cache[lid]
    lane = city.lanes[lid]
    n = max(1, int(math.ceil((b - a) / 1.0)))
    pts = [lane.point_at(a + (b - a) * i / n) for i in range(n + 1)]
    if whole:
        cache[lid] = pts
    return pts


def polyline(city, route, start_s, bay_s):
    """Points of the route's centreline, every metre or so."""
    pts = []
    for k, lid in enumerate(route):
        a = start_s if k == 0 else 0.0
        b = bay_s if k == len(route) - 1 else city.lanes[lid].length
        pts += lane_points(city, lid, a, b)
    return pts


class Near:
    """The points of a polyline in 4 m cells, to ask quickly whether a place is within reach."""

    CELL = 4.0

    def __init__(self, pts):
        self.cells = {}
        for x, z in pts:
            self.cells.setdefault((math.floor(x / self.CELL), math.floor(z / self.CELL)), []).append((x, z))

    def within(self, x, z, reach):
        r = int(math.ceil(reach / self.CELL))
        cx, cz = math.floor(x / self.CELL), math.floor(z / self.CELL)
        for i in range(cx - r, cx + r + 1):
            for j in range(cz - r, cz + r + 1):
                for px, pz in self.cells.get((i, j), ()):
                    if math.hypot(px - x, pz - z) <= reach:
                        return True
        return False


def distance_to(pts, x, z):
    return min(math.hypot(px - x, pz - z) for px, pz in pts)


def plan(city, start_lane, start_s, bay, via=()):
    """The level's route and everything placed along it; raises LevelError on a route that can't be."""
    if start_lane not in city.lanes or not city.is_road(start_lane):
        raise LevelError("start.lane %s is no road lane of the map" % start_lane)
    if bay not in city.bays:
        raise LevelError("bay %s is not in the map's Bays" % bay)
    found = city.bay_lane(bay)
    if not found:
        raise LevelError("bay %d has no road lane within 10 m" % bay)
    blocked = city.bay_blocked(bay)
    if blocked:
        raise LevelError("bay %d has a parked car at (%.1f, %.1f) in the way of pulling in" % ((bay,) + blocked))
    bay_lane, bay_s = found
    route = [start_lane]
    for goal in list(via) + [bay_lane]:
        if goal not in city.lanes:
            raise LevelError("via lane %s is not in the map" % goal)
        if goal == route[-1] and goal == bay_lane and len(route) == 1 and bay_s > start_s:
            continue
        leg = city.route(route[-1], goal)
        if not leg:
            raise LevelError("no route from lane %d to lane %d" % (route[-1], goal))
        route += leg[1:]
    if len(set(route)) != len(route):
        raise LevelError("the route uses a lane twice")
    if len(route) == 1 and bay_s - start_s < BAY_RUN_IN:
        raise LevelError("the bay is less than %g m ahead of the start" % BAY_RUN_IN)
    if len(route) > 1 and bay_s < BAY_RUN_IN * 0.6:
        raise LevelError("the bay is %.1f m into its lane, too near the junction" % bay_s)
    if not 0.0 <= start_s < city.lanes[start_lane].length:
        raise LevelError("start.s %.1f is off lane %d" % (start_s, start_lane))
    near = Near(polyline(city, route, start_s, bay_s))
    on_route = set(route)
    out = {"route": route, "start": (start_lane, start_s), "bay": bay, "bayLane": (bay_lane, bay_s),
           "lights": [], "turns": [], "fails": [], "hints": []}
    length = sum(city.lanes[l].length for l in route) - start_s - (city.lanes[bay_lane].length - bay_s)
    bx, bz, _ = city.bays[bay]
    bp = city.lanes[bay_lane].point_at(bay_s)
    out["length"] = length + math.hypot(bx - bp[0], bz - bp[1])
    junctions = []
    for k, lid in enumerate(route[:-1]):
        lane = city.lanes[lid]
        nxt = route[k + 1]
        if lane.signal >= 0:
            out["lights"].append((lid, lane.signal, lane.group))
        if city.lanes[nxt].junction >= 0:
            turn = city.turn_of(nxt)
            out["turns"].append((lid, nxt, turn))
            junctions.append(city.lanes[nxt].junction)
            for other in lane.next:
                if other == nxt:
                    continue
                for wrong in city.lanes[other].next:
                    if wrong in on_route:
                        continue
                    w = city.lanes[wrong]
                    x, z = w.point_at(FAIL_IN)
                    if not near.within(x, z, ROUTE_CLEARANCE + 1.0):
                        out["fails"].append(("turn", wrong, x, z, w.heading_at(FAIL_IN)))
    # The wrong-way ends of one-way streets at the junctions the route crosses.
    for lane in city.order:
        if lane.id in on_route or lane.junction >= 0 or not city.is_one_way(lane.id):
            continue
        if not any(city.lanes[n].junction in junctions for n in lane.next):
            continue
        s = lane.length - FAIL_IN
        x, z = lane.point_at(s)
        if not near.within(x, z, ROUTE_CLEARANCE + 1.0):
            out["fails"].append(("oneway", lane.id, x, z, lane.heading_at(s)))
    # Direction hints 15-30 m before each turn, where the route is on that approach.
    for k, (lid, conn, turn) in enumerate(out["turns"]):
        lane = city.lanes[lid]
        first = start_s if lid == start_lane else 0.0
        s = lane.length - HINT_BEFORE
        if s - HINT_LENGTH / 2 < first:
            continue
        if turn == "straight" and lane.signal < 0:
            continue  # straight on through a give-way needs no arrow
        kind = {"left": "yon_sol", "right": "yon_sag", "straight": "yon_ileri"}[turn]
        out["hints"].append((kind, lid, s))
    s = bay_s - HINT_BEFORE
    if s - HINT_LENGTH / 2 > (start_s if bay_lane == start_lane else 0.0):
        out["hints"].append(("yon_sign", bay_lane, s))
    return out


def template(city, number, p):
    lane, s = p["start"]
    L = city.lanes[lane]
    x, z = L.point_at(s)
    children = []
    bx, bz, bh = city.bays[p["bay"]]
    children.append(finish_object(bx, bz, bh))
    for n, (lid, sig, group) in enumerate(p["lights"], 1):
        lane_obj = city.lanes[lid]
        h = lane_obj.heading_at(lane_obj.length)
        d = ((ZONE_FROM + ZONE_TO) / 2)
        ex, ez = lane_obj.points[-1]
        cx, cz = ex + math.sin(math.radians(h)) * d, ez + math.cos(math.radians(h)) * d
        children.append(box("RedLight_%d" % n, cx, cz, h, BOX_WIDTH, ZONE_TO - ZONE_FROM,
                            [{"type": "t_light_red"}, {"type": "RedLightSwitch", "signal": sig, "group": group}]))
    for n, (kind, lid, fx, fz, h) in enumerate(p["fails"], 1):
        children.append(box(("WrongWay_%d" if kind == "oneway" else "WrongTurn_%d") % n, fx, fz, h, BOX_WIDTH, 2.0,
                            [], tag="fail"))
    for n, (kind, lid, hs) in enumerate(p["hints"], 1):
        lane_obj = city.lanes[lid]
        hx, hz = lane_obj.point_at(hs)
        children.append(box("Hint_%d" % n, hx, hz, lane_obj.heading_at(hs), BOX_WIDTH, HINT_LENGTH,
                            [{"type": kind}]))
    # The route as data for the autopilot: lane ids in order, on an object that does nothing.
    children.append({"name": "Route", "active": False,
                     "children": [{"name": "Lane_%d" % lid} for lid in p["route"]]})
    root = {"name": "CareerLevel_%02d" % number,
            "components": [{"type": "CarPosition", "carPos": [rnd(x), 0, rnd(z)], "rot": int(round(L.heading_at(s)))}],
            "children": children}
    return root


def features(p):
    turns = [t for _, _, t in p["turns"] if t != "straight"]
    return {"length": p["length"], "lights": len(p["lights"]), "turns": len(turns),
            "oneWay": sum(1 for f in p["fails"] if f[0] == "oneway")}


def in_range(v, r):
    return r is None or r[0] <= v <= r[1]


def candidates(city):
    """Every route from near the start of a road lane to a bay, with its shape; made once a map."""
    if getattr(city, "candidates", None) is None:
        city.candidates = []
        for st in city.order:
            if st.junction >= 0 or st.length < START_IN + 10:
                continue
            tree = city.shortest_from(st.id)
            for b in sorted(city.bays):
                found = city.bay_lane(b)
                if not found or found[0] not in tree[0]:
                    continue
                try:
                    p = plan(city, st.id, START_IN, b)
                except LevelError:
                    continue
                city.candidates.append((features(p), p))
    return city.candidates


def pick(city, want, used, where):
    """The candidate route whose shape fits `want`, nearest its middle length, fresh bays first."""
    best = None
    mid = (want["length"][0] + want["length"][1]) / 2 if want.get("length") else 0
    used_bays = {u[1] for u in used}
    used_starts = {u[0] for u in used}
    for f, p in candidates(city):
        if not (in_range(f["length"], want.get("length")) and in_range(f["lights"], want.get("lights"))
                and in_range(f["turns"], want.get("turns"))):
            continue
        if want.get("oneWay") and f["oneWay"] == 0:
            continue
        st, b = p["start"][0], p["bay"]
        key = ((st, b) in used, b in used_bays, st in used_starts, round(abs(f["length"] - mid)), st, b)
        if best is None or key < best[0]:
            best = (key, p)
    if not best:
        raise LevelError("%s: no route in the map fits pick %s" % (where, json.dumps(want, sort_keys=True)))
    return best[1]


def load_levels(tree, path):
    data = tree.read_json(path)
    if not isinstance(data, dict) or not isinstance(data.get("levels"), list) or not isinstance(data.get("maps"), dict):
        raise LevelError("%s: needs \"maps\" {\"0\": file, \"1\": file} and a list \"levels\"" % path)
    return data


def map_of(index):
    return 1 if index % 2 == 0 else 0


def build_all(tree, levels_path):
    """[(number, map, plan, template)], or raises LevelError naming the level and field. The
    maps are read through the tree: those made earlier in the same run."""
    data = load_levels(tree, levels_path)
    cities = {}
    for key in ("0", "1"):
        if key not in data["maps"]:
            raise LevelError("%s: maps.%s is missing" % (levels_path, key))
        try:
            path = os.path.join(ROOT, data["maps"][key])
            cities[int(key)] = citymod.City(path, tree.read(path))
        except ContentError as e:
            raise LevelError("%s: maps.%s: %s" % (levels_path, key, e))
    out = []
    used = {0: set(), 1: set()}
    problems = []
    for n, lv in enumerate(data["levels"]):
        where = "level %s" % lv.get("index", "?")
        try:
            if lv.get("index") != n:
                raise LevelError("%s: index should be %d (levels in order from 0)" % (where, n))
            m = map_of(n)
            if "map" in lv and lv["map"] != m:
                raise LevelError("%s: map is %s, but level %d is on map_%d" % (where, lv["map"], n, m))
            c = cities[m]
            if "pick" in lv:
                p = pick(c, lv["pick"], used[m], where)
            else:
                st = lv.get("start")
                if not isinstance(st, dict) or "lane" not in st:
                    raise LevelError("%s: needs start {\"lane\": id, \"s\": metres} or pick" % where)
                if "bay" not in lv:
                    raise LevelError("%s: bay is missing" % where)
                try:
                    p = plan(c, st["lane"], float(st.get("s", START_IN)), lv["bay"], lv.get("via", []))
                except LevelError as e:
                    raise LevelError("%s: %s" % (where, e))
            used[m].add((p["start"][0], p["bay"]))
            out.append((n + 1, m, lv.get("title", ""), p, template(c, n + 1, p)))
        except LevelError as e:
            problems.append(str(e))
    if len(data["levels"]) != 40 and not data.get("partial"):
        problems.append("%s: has %d levels, needs 40" % (levels_path, len(data["levels"])))
    if problems:
        raise LevelError("\n".join(problems))
    return out


def doc_table(levels):
    rows = ["| level | title | map | route m | lights | turns (left, right) | wrong-road areas |",
            "|---:|---|---:|---:|---:|---|---:|"]
    for number, m, title, p, _ in levels:
        turns = [t for _, _, t in p["turns"] if t != "straight"]
        rows.append("| %d | %s | map_%d | %.0f | %d | %d (%d, %d) | %d |" % (
            number, title, m, p["length"], len(p["lights"]), len(turns), turns.count("left"), turns.count("right"),
            len(p["fails"])))
    return "\n".join(rows) + "\n"


def with_doc(text, table):
    spliced = splice(text, DOC_BEGIN, DOC_END, table)
    if spliced is None:
        raise LevelError("the document has no career table markers")
    return spliced


def generate(tree, levels_path=LEVELS, out=OUT, doc=DOC):
    """The level templates into `out` and, with `doc`, the table in that document."""
    levels = build_all(tree, levels_path)
    for n, _, _, _, t in levels:
        tree.write(os.path.join(out, "level_%02d.json" % n), template_text(t))
    if doc:
        tree.write(doc, with_doc(tree.read(doc), doc_table(levels)))


def main(argv=None):
    def options(parser):
        parser.add_argument("--levels", default=LEVELS)
        parser.add_argument("--out", default=OUT)
        parser.add_argument("--doc", default=None, help="the document whose career table to keep (default "
                            "docs/levels.md when writing to the shipped folder)")

    def make(tree, a):
        # The table in docs/levels.md goes with the shipped templates, or into the --doc named.
        doc = a.doc or (DOC if os.path.abspath(a.out) == OUT else None)
        generate(tree, a.levels, a.out, doc)

    return generator_cli.run("career_levels.make_levels", __doc__, make, options, argv)


if __name__ == "__main__":
    sys.exit(main())
