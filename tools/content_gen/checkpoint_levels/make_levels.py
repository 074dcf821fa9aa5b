"""Makes the 40 Checkpoint level templates from the two city maps.

    python3 -m content_gen.checkpoint_levels.make_levels          # from tools/: content/templates/checkpoint/
                                                                  # level_01..40.json, docs/levels.md's table
    python3 -m content_gen.checkpoint_levels.make_levels --check  # exit 1, naming them, when those files are stale
    python3 -m content_gen.checkpoint_levels.make_levels --maps M0 M1 --out DIR [--doc FILE] [--figures FILE]

A level is a drive through the city along the lane graph: from a start on a road lane through
a chain of lanes picked for the level, with its gates spread along the drive (3 gates on the
first level, 15 on the last) and four places for its time pickup on the drive between a third
and a half of the way. The time limit is what a careful driver needs, with time to spare early
on and less than the whole drive in the last ten, where the pickup makes up the rest.
Even levels are on map_1, odd ones on map_0. The same maps always give the same levels.
Exit 0 done, 1 stale (--check), 2 bad input."""
import math
import os
import random
import re
import sys

from content_gen import generator_cli
from content_gen.city import map_reader as citymod
from content_gen.content_json import template_text
from content_gen.content_tree import SOURCE_ROOT as ROOT
from content_gen.content_tree import ContentError
from content_gen.doc_splice import splice

HERE = os.path.dirname(os.path.abspath(__file__))
MAPS = ("content/templates/city/map_0.json", "content/templates/city/map_1.json")
OUT = os.path.join(ROOT, "content/templates/checkpoint")
DOC = os.path.join(ROOT, "docs/levels.md")
FIGURES = os.path.join(HERE, "autopilot_figures.txt")
DOC_BEGIN = "<!-- checkpoint levels: made by tools/make_content.py (content_gen.checkpoint_levels) -->"
DOC_END = "<!-- end of checkpoint levels -->"
LEVELS = 40
START_IN = 6.0           # the start this far along its lane
CAREFUL_SPEED = 7.5      # m/s a careful driver averages, lights and corners included
GATE_WAIT = 4.0          # s the limit allows besides the drive
CLEAR_OF_ENDS = 8.0      # m a gate or pickup keeps from the ends of its road lane
PICKUP_FROM, PICKUP_TO = 0.33, 0.5  # of the drive, where the pickup's places are


class LevelError(ContentError):
    pass


def rnd(v):
    v = round(v, 2)
    return 0.0 if v == 0 else v


def gates_of(index):
    return 3 + (12 * index + LEVELS // 2) // (LEVELS - 1)


def length_of(index):
    """Metres of drive the level asks for: 350 m at first, 1900 m at the end."""
    return 350.0 + 1550.0 * index / (LEVELS - 1)


def spare_of(index):
    """The limit over the careful drive's time: plenty at first, short of it in the last ten."""
    if index >= LEVELS - 10:
        return 0.85 - 0.01 * (index - (LEVELS - 10))
    return 1.7 - 0.6 * index / (LEVELS - 11)


def drive(city, index):
    """A chain of road and junction lanes of about the level's length, from a road lane, never
    using a lane twice; picked from the map with the level's own seed."""
    rng = random.Random(1000 + index)
    want = length_of(index)
    roads = [l for l in city.order if l.junction < 0 and l.length > START_IN + 20]
    if not roads:
        raise LevelError("the map has no road lane long enough to start on")
    for _attempt in range(400):
        start = rng.choice(roads)
        chain, used = [start.id], {start.id}
        total = start.length - START_IN
        while total < want:
            options = [n for n in city.lanes[chain[-1]].next if n not in used]
            # A junction lane leads on to a road lane: keep both, so turns come in pairs.
            if not options:
                break
            nxt = rng.choice(sorted(options))
            chain.append(nxt)
            used.add(nxt)
            total += city.lanes[nxt].length
        if total >= want and city.lanes[chain[-1]].junction < 0:
            return chain
    raise LevelError("no drive of %.0f m found in the map" % want)


def places(city, chain, fractions):
    """Points (x, z, lane id) at the given fractions of the drive's length, on road lanes."""
    lengths = [city.lanes[l].length - (START_IN if k == 0 else 0.0) for k, l in enumerate(chain)]
    total = sum(lengths)
    out = []
    for f in fractions:
        d = f * total
        for k, lid in enumerate(chain):
            if d <= lengths[k] or k == len(chain) - 1:
                lane = city.lanes[lid]
                s = min(lane.length, d + (START_IN if k == 0 else 0.0))
                if lane.junction >= 0:  # move on to the road beyond the junction
                    lid = chain[min(k + 1, len(chain) - 1)]
                    lane, s = city.lanes[lid], min(8.0, city.lanes[lid].length / 2)
                # Out of the junction mouths at either end of the road: a gate or pickup there
                # would be taken while turning, or stand in the box.
                clear = min(CLEAR_OF_ENDS, lane.length / 2)
                s = min(max(s, clear), lane.length - clear)
                x, z = lane.point_at(s)
                out.append((x, z, lid))
                break
            d -= lengths[k]
    return out, total


def plan(city, index):
    chain = drive(city, index)
    n = gates_of(index)
    gates, total = places(city, chain, [(k + 1) / n for k in range(n)])
    pickups, _ = places(city, chain, [PICKUP_FROM + (PICKUP_TO - PICKUP_FROM) * k / 3 for k in range(4)])
    careful = total / CAREFUL_SPEED + GATE_WAIT
    limit = int(math.ceil(careful * spare_of(index)))
    lights = sum(1 for l in chain[:-1] if city.lanes[l].signal >= 0)
    start = city.lanes[chain[0]]
    sx, sz = start.point_at(START_IN)
    return {"chain": chain, "gates": gates, "pickups": pickups, "length": total, "limit": limit,
            "careful": careful, "lights": lights, "start": (sx, sz, start.heading_at(START_IN))}


def template(number, p):
    name = "CheckpointLevel_%02d" % number
    sx, sz, sh = p["start"]
    children = [{"name": "Start", "position": [rnd(sx), 0, rnd(sz)], "rotation": [0, rnd(sh), 0]}]
    for k, (x, z, _) in enumerate(p["gates"], 1):
        children.append({"name": "Gate_%d" % k, "position": [rnd(x), 0, rnd(z)]})
    for k, (x, z, _) in enumerate(p["pickups"]):
        children.append({"name": "PickupPlace_%d" % k, "position": [rnd(x), 0, rnd(z)]})
    children.append({"name": "Pickup", "position": [rnd(p["pickups"][0][0]), 0, rnd(p["pickups"][0][1])],
                     "components": [
                         {"type": "BoxCollider", "isTrigger": True, "size": [3.5, 3, 3.5], "center": [0, 1.5, 0]},
                         {"type": "AddTime", "pos": ["%s/PickupPlace_%d" % (name, k) for k in range(4)]}],
                     "children": [{"name": "Spin", "components": [{"type": "Rotate", "alt": "%s/Pickup/Spin/Clock" % name}],
                                   "children": [{"name": "Clock", "position": [0, 0.8, 0], "components": [
                                       {"type": "MeshRenderer", "mesh": "time_pickup", "castShadows": False}]}]}]})
    # The drive as data for the autopilot: lane ids in order, on an object that does nothing.
    children.append({"name": "Route", "active": False,
                     "children": [{"name": "Lane_%d" % lid} for lid in p["chain"]]})
    root = {"name": name, "components": [
        {"type": "Checkpoint", "levelTime": p["limit"], "carPos": "%s/Start" % name,
         "pt": ["%s/Gate_%d" % (name, k) for k in range(1, len(p["gates"]) + 1)]}], "children": children}
    return root


def build_all(tree, maps):
    """The levels on the maps read through the tree: those made earlier in the same run."""
    cities = {}
    for m, path in enumerate(maps):
        try:
            path = os.path.join(ROOT, path)
            cities[m] = citymod.City(path, tree.read(path))
        except ContentError as e:
            raise LevelError("map_%d: %s" % (m, e))
    out, problems = [], []
    for i in range(LEVELS):
        m = 1 if i % 2 == 0 else 0
        try:
            p = plan(cities[m], i)
            out.append((i + 1, m, p, template(i + 1, p)))
        except LevelError as e:
            problems.append("level %d (map_%d): %s" % (i + 1, m, e))
    if problems:
        raise LevelError("\n".join(problems))
    return out


def autopilot_left(path):
    """Seconds left on the bar per level from the autopilot's figures file (its result lines)."""
    left = {}
    try:
        with open(path) as f:
            for line in f:
                m = re.match(r"checkpoint (\d+): won, .* ([0-9.]+) s left$", line.strip())
                if m:
                    left[int(m.group(1))] = m.group(2)
    except OSError:
        pass
    return left


def doc_table(levels, left):
    rows = ["| level | map | gates | drive (m) | lights | time limit (s) | careful drive (s) | autopilot left (s) |",
            "| --- | --- | --- | --- | --- | --- | --- | --- |"]
    for number, m, p, _ in levels:
        rows.append("| %d | map_%d | %d | %.0f | %d | %d | %.0f | %s |" % (
            number, m, len(p["gates"]), p["length"], p["lights"], p["limit"], p["careful"], left.get(number, "-")))
    return "\n".join(rows)


def with_doc(text, table):
    spliced = splice(text, DOC_BEGIN, DOC_END, table + "\n")
    if spliced is None:
        return text.rstrip("\n") + "\n\n## Checkpoint levels\n\n" + DOC_BEGIN + "\n" + table + "\n" + DOC_END + "\n"
    return spliced


def generate(tree, maps=MAPS, out=OUT, doc=DOC, figures=FIGURES):
    """The level templates into `out` and, with `doc`, the table in that document."""
    levels = build_all(tree, maps)
    for n, _, _, t in levels:
        tree.write(os.path.join(out, "level_%02d.json" % n), template_text(t))
    if doc:
        try:
            text = tree.read(doc)
        except ContentError:
            text = "# Levels\n"
        tree.write(doc, with_doc(text, doc_table(levels, autopilot_left(figures))))


def main(argv=None):
    def options(parser):
        parser.add_argument("--maps", nargs=2, default=MAPS)
        parser.add_argument("--out", default=OUT)
        parser.add_argument("--doc", default=None, help="the document whose checkpoint table to keep (default "
                            "docs/levels.md when writing to the shipped folder)")
        parser.add_argument("--figures", default=FIGURES,
                            help="the autopilot's results (autopilot_figures.sh) for the table's last column")

    def make(tree, a):
        # The table in docs/levels.md goes with the shipped templates, or into the --doc named.
        doc = a.doc or (DOC if os.path.abspath(a.out) == OUT else None)
        generate(tree, a.maps, a.out, doc, a.figures)

    return generator_cli.run("checkpoint_levels.make_levels", __doc__, make, options, argv)


if __name__ == "__main__":
    sys.exit(main())
