"""Proves the Career level templates sound against their city maps: each level's route (its
"Route" lanes) is connected in the lane graph from the car's start lane to the bay's lane, every
red-light zone sits just past a signalled stop line of that route and switches with that lane's
signal and group, no wrong-road area lies on the route, and each direction hint comes before a
turn of the route (or, the sign, before the bay).

    python3 -m content_gen.career_levels.check_levels [--levels FILE] [--dir content/templates/career]

(from tools/; the levels default to the Career level list beside the generator)

One line per level. Exit 0 all sound, 1 a level is not (each problem names level and field),
2 the files or the command line are wrong."""
import argparse
import json
import math
import os
import sys

from content_gen.career_levels import make_levels
from content_gen.city import map_reader as citymod
from content_gen.content_tree import ContentError, ContentTree

ROOT = make_levels.ROOT
HINT_RANGE = (15.0, 30.0)  # a hint's centre before the stop line


def comp(obj, kind):
    for c in obj.get("components", []):
        if c.get("type") == kind:
            return c
    return None


def check_level(number, city, tpl):
    """(summary, [problems])"""
    problems = []
    root = tpl.get("object", {})
    where = "level %d" % number

    def bad(field, text):
        problems.append("%s: %s: %s" % (where, field, text))

    cp = comp(root, "CarPosition")
    kids = {c.get("name"): c for c in root.get("children", [])}
    if not cp or "carPos" not in cp:
        bad("CarPosition", "missing")
        return "", problems
    if "finish" not in kids:
        bad("finish", "missing")
        return "", problems
    route_obj = kids.get("Route")
    try:
        route = [int(c["name"][5:]) for c in route_obj["children"]]
    except (TypeError, KeyError, ValueError):
        bad("Route", "needs children Lane_<id>")
        return "", problems
    car = (float(cp["carPos"][0]), float(cp["carPos"][2]))
    start = city.nearest(car, float(cp.get("rot", 0)))
    if not start or start[0] != route[0]:
        bad("CarPosition", "the car starts on lane %s, the route on lane %d" % (start and start[0], route[0]))
    fpos = kids["finish"].get("position", [0, 0, 0])
    bay = None
    for n, (x, z, _) in city.bays.items():
        if math.hypot(x - fpos[0], z - fpos[2]) < 0.05:
            bay = n
    if bay is None:
        bad("finish", "at (%.1f, %.1f), the centre of no bay of the map" % (fpos[0], fpos[2]))
        return "", problems
    blocked = city.bay_blocked(bay)
    if blocked:
        bad("finish", "bay %d has a parked car at (%.1f, %.1f) in the way of pulling in" % ((bay,) + blocked))
    bay_lane, bay_s = city.bay_lane(bay)
    if route[-1] != bay_lane:
        bad("Route", "ends on lane %d, but bay %d is beside lane %d" % (route[-1], bay, bay_lane))
    for a, b in zip(route, route[1:]):
        if a not in city.lanes or b not in city.lanes[a].next:
            bad("Route", "lane %d does not lead into lane %d" % (a, b))
    if problems:
        return "", problems
    start_s = city.lanes[route[0]].project(car)[0]
    pts = make_levels.polyline(city, route, start_s, bay_s)
    stops = {}
    for k, lid in enumerate(route[:-1]):
        lane = city.lanes[lid]
        if lane.signal >= 0:
            stops[lid] = (lane, route[k + 1])
    zoned = set()
    turns = {}
    for k, lid in enumerate(route[:-1]):
        if city.lanes[route[k + 1]].junction >= 0:
            turns[lid] = city.turn_of(route[k + 1])
    hints = 0
    for name, o in kids.items():
        pos = o.get("position", [0, 0, 0])
        x, z = float(pos[0]), float(pos[2])
        box = comp(o, "BoxCollider")
        if comp(o, "t_light_red"):
            sw = comp(o, "RedLightSwitch")
            if not box or not box.get("isTrigger"):
                bad(name, "a red-light zone needs a trigger BoxCollider")
            hit = None
            for lid, (lane, _) in stops.items():
                ex, ez = lane.points[-1]
                h = math.radians(lane.heading_at(lane.length))
                along = (x - ex) * math.sin(h) + (z - ez) * math.cos(h)
                across = (x - ex) * math.cos(h) - (z - ez) * math.sin(h)
                if 1.0 <= along <= 4.0 and abs(across) < 1.0:
                    hit = lane
            if not hit:
                bad(name, "not 1 to 4 m past a signalled stop line of the route")
            elif not sw or sw.get("signal") != hit.signal or sw.get("group") != hit.group:
                bad(name, "RedLightSwitch should be {signal %d, group %d}" % (hit.signal, hit.group))
            else:
                zoned.add(hit.id)
        elif o.get("tag") == "fail":
            if not box or not box.get("isTrigger"):
                bad(name, "a wrong-road area needs a trigger BoxCollider")
            reach = math.hypot(*[box["size"][0], box["size"][2]]) / 2 if box else 0.0
            if make_levels.distance_to(pts, x, z) < reach + 0.5:
                bad(name, "lies on the route")
        else:
            kind = next((k for k in ("yon_sag", "yon_sol", "yon_ileri", "yon_sign") if comp(o, k)), None)
            if not kind:
                continue
            hints += 1
            placed = city.nearest((x, z), float(o.get("rotation", [0, 0, 0])[1]), 20.0, 1.0)
            if not placed or placed[0] not in route:
                bad(name, "%s is not on the route" % kind)
                continue
            lid, s = placed[0], placed[1]
            if kind == "yon_sign":
                if lid != bay_lane or not 0 < bay_s - s <= 40.0:
                    bad(name, "yon_sign is not shortly before the bay")
                continue
            want = {"yon_sag": "right", "yon_sol": "left", "yon_ileri": "straight"}[kind]
            before = city.lanes[lid].length - s
            if turns.get(lid) != want:
                bad(name, "%s before a route that goes %s" % (kind, turns.get(lid, "on to the bay")))
            elif not HINT_RANGE[0] <= before <= HINT_RANGE[1]:
                bad(name, "%s is %.1f m before the junction, not %g-%g" % ((kind, before) + HINT_RANGE))
    for lid in stops:
        if lid not in zoned:
            bad("RedLight", "no red-light zone at the stop line of lane %d (signal %d)" % (lid, city.lanes[lid].signal))
    length = make_levels.polyline(city, route, start_s, bay_s)
    metres = sum(math.dist(a, b) for a, b in zip(length, length[1:]))
    summary = "%.0f m, %d lights, %d turns, %d hints" % (
        metres, len(stops), sum(1 for t in turns.values() if t != "straight"), hints)
    return summary, problems


def main():
    ap = argparse.ArgumentParser(description="Checks the Career level templates.")
    ap.add_argument("--levels", default=make_levels.LEVELS)
    ap.add_argument("--dir", default=os.path.join(ROOT, "content/templates/career"))
    try:
        a = ap.parse_args()
    except SystemExit:
        return 2
    try:
        data = make_levels.load_levels(ContentTree(), a.levels)
        cities = {int(k): citymod.City(os.path.join(ROOT, v)) for k, v in data["maps"].items()}
    except (ContentError, ValueError) as e:
        print(e, file=sys.stderr)
        return 2
    failed = False
    for n in range(1, len(data["levels"]) + 1):
        path = os.path.join(a.dir, "level_%02d.json" % n)
        try:
            with open(path) as f:
                tpl = json.load(f)
        except (OSError, json.JSONDecodeError) as e:
            print("can't read %s: %s" % (path, e), file=sys.stderr)
            return 2
        m = make_levels.map_of(n - 1)
        summary, problems = check_level(n, cities[m], tpl)
        print("level %d (map_%d): %s" % (n, m, "sound, " + summary if not problems else "NOT SOUND"))
        for p in problems:
            print("  " + p)
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
