"""Proves the Checkpoint level templates sound against their city maps: each level's drive (its
"Route" lanes) is connected in the lane graph and starts where the car does, its gates stand on
road lanes of the drive in the order the level lists them, its pickup places lie on road lanes of
the drive, and its time limit leaves a careful driver time to spare (the whole drive before the
last ten levels; from one refill of the bar to the next, whichever place the pickup stands at,
in every level).

    python3 -m content_gen.checkpoint_levels.check_levels [--dir content/templates/checkpoint] [--maps M0 M1]

One line per level. Exit 0 all sound, 1 a level is not (each problem names level and field),
2 the files or the command line are wrong."""
import argparse
import json
import math
import os
import sys

from content_gen.checkpoint_levels import make_levels
from content_gen.city import map_reader as citymod

ROOT = make_levels.ROOT
ON_LANE = 0.5     # m: a gate or pickup place this near a lane's centreline stands on it
LANE_END = 3.0    # m: and this far from the lane's ends, out of the junction boxes


def comp(obj, kind):
    for c in obj.get("components", []):
        if c.get("type") == kind:
            return c
    return None


def place_on_drive(city, chain, offsets, x, z):
    """(distance along the drive, lane id, s) of the nearest road lane of the drive, or None."""
    best = None
    for k, lid in enumerate(chain):
        lane = city.lanes[lid]
        if lane.junction >= 0:
            continue
        s, _, d = lane.project((x, z))
        if d <= ON_LANE and (best is None or d < best[3]):
            best = (offsets[k] + s, lid, s, d)
    return best and best[:3]


def check_level(number, city, tpl):
    """(summary, [problems])"""
    problems = []
    where = "level %d" % number

    def bad(field, text):
        problems.append("%s: %s: %s" % (where, field, text))

    root = tpl.get("object", {})
    cp = comp(root, "Checkpoint")
    kids = {c.get("name"): c for c in root.get("children", [])}
    if not cp:
        bad("Checkpoint", "missing on the root")
        return "", problems
    try:
        chain = [int(c["name"][5:]) for c in kids["Route"]["children"]]
    except (TypeError, KeyError, ValueError):
        bad("Route", "needs children Lane_<id>")
        return "", problems
    for lid in chain:
        if lid not in city.lanes:
            bad("Route", "lane %d is not in the map" % lid)
            return "", problems
    for a, b in zip(chain, chain[1:]):
        if b not in city.lanes[a].next:
            bad("Route", "lane %d does not lead into lane %d" % (a, b))
    if len(set(chain)) != len(chain):
        bad("Route", "uses a lane twice")
    if city.lanes[chain[0]].junction >= 0 or city.lanes[chain[-1]].junction >= 0:
        bad("Route", "starts or ends inside a junction")
    if problems:
        return "", problems
    offsets, total = [], 0.0
    for lid in chain:
        offsets.append(total)
        total += city.lanes[lid].length

    start = kids.get("Start")
    if not start or cp.get("carPos") != "%s/Start" % root.get("name"):
        bad("Start", "the Checkpoint's carPos should name the child Start")
        return "", problems
    sx, sz = float(start["position"][0]), float(start["position"][2])
    found = city.nearest((sx, sz), float(start.get("rotation", [0, 0, 0])[1]), 30.0, ON_LANE)
    if not found or found[0] != chain[0]:
        bad("Start", "at (%.1f, %.1f) is not on lane %d, where the drive begins" % (sx, sz, chain[0]))
        return "", problems
    begin = found[1]

    # Gates: every one listed, on a road lane of the drive, each further along than the last.
    names = ["%s/Gate_%d" % (root.get("name"), k) for k in range(1, len(cp.get("pt", [])) + 1)]
    if cp.get("pt") != names or not names:
        bad("Checkpoint.pt", "should list Gate_1 .. Gate_%d in order" % len(cp.get("pt", [])))
    last = begin
    for k in range(1, len(names) + 1):
        name = "Gate_%d" % k
        g = kids.get(name)
        if not g:
            bad(name, "missing")
            continue
        x, z = float(g["position"][0]), float(g["position"][2])
        at = place_on_drive(city, chain, offsets, x, z)
        if not at:
            bad(name, "at (%.1f, %.1f) is on no road lane of the drive" % (x, z))
            continue
        d, lid, s = at
        if not LANE_END <= s <= city.lanes[lid].length - LANE_END:
            bad(name, "%.1f m along lane %d, inside a junction's reach" % (s, lid))
        if d <= last:
            bad(name, "comes before the gate or start ahead of it on the drive")
        last = d
    drive_length = last - begin

    # Pickup places: on the drive, and the places the pickup can be drawn at.
    pickup = kids.get("Pickup")
    add = pickup and comp(pickup, "AddTime")
    if not add:
        bad("Pickup", "needs an AddTime")
        return "", problems
    spots = []
    for path in add.get("pos", []):
        name = path.split("/")[-1]
        o = kids.get(name)
        if not o:
            bad("Pickup.pos", "names %s, which is not in the level" % path)
            continue
        x, z = float(o["position"][0]), float(o["position"][2])
        at = place_on_drive(city, chain, offsets, x, z)
        if not at:
            bad(name, "at (%.1f, %.1f) is on no road lane of the drive" % (x, z))
            continue
        spots.append(at[0] - begin)
    if not spots:
        bad("Pickup.pos", "no place on the drive")
        return "", problems

    # The time: a careful driver through every gate, the bar refilled at the pickup.
    limit = float(cp.get("levelTime", 0))
    careful = drive_length / make_levels.CAREFUL_SPEED + make_levels.GATE_WAIT
    stretch = max(max(spots), drive_length - min(spots)) / make_levels.CAREFUL_SPEED + make_levels.GATE_WAIT
    if limit <= stretch:
        bad("levelTime", "%g s is too short: a careful driver needs %.0f s between refills" % (limit, stretch))
    if number <= make_levels.LEVELS - 10 and limit <= careful:
        bad("levelTime", "%g s is short of the careful drive's %.0f s, before the last ten levels" % (limit, careful))
    return "sound, %.0f m, %d gates, limit %g s, careful %.0f s (%.0f s between refills)" % (
        drive_length, len(names), limit, careful, stretch), problems


def main():
    ap = argparse.ArgumentParser(description="Checks the Checkpoint level templates.")
    ap.add_argument("--dir", default=os.path.join(ROOT, "content/templates/checkpoint"))
    ap.add_argument("--maps", nargs=2, default=make_levels.MAPS)
    a = ap.parse_args()
    try:
        cities = {m: citymod.City(os.path.join(ROOT, p)) for m, p in enumerate(a.maps)}
    except citymod.MapError as e:
        print(e, file=sys.stderr)
        return 2
    failed = False
    for n in range(1, make_levels.LEVELS + 1):
        path = os.path.join(a.dir, "level_%02d.json" % n)
        m = 1 if (n - 1) % 2 == 0 else 0
        try:
            with open(path) as f:
                tpl = json.load(f)
        except (OSError, json.JSONDecodeError) as e:
            print("level %d: can't read %s: %s" % (n, path, e), file=sys.stderr)
            return 2
        summary, problems = check_level(n, cities[m], tpl)
        for p in problems:
            print(p)
        if problems:
            failed = True
        else:
            print("level %d (map_%d): %s" % (n, m, summary))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
