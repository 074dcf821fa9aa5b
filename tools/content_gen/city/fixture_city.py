"""A small grid city in the city maps' template format, for the Career tools and their tests
until (and beside) the real maps: two-way streets between four-way junctions, lights at some,
give-way at the rest, one one-way street and parallel bays beside the kerb.

    python3 -m content_gen.city.fixture_city OUT.json [--cols N] [--rows N] [--block M] [--oneway]

Deterministic: the same arguments write the same file."""
import argparse
import math
import sys

from content_gen.content_json import template_text

HALF_BOX = 8.0     # junction centre to stop line
LANE_SIDE = 1.75   # lane centre to the road's centre line
BAY_SIDE = 3.0     # lane centre to a bay's centre
BAY_SIZE = (2.5, 7.5)


def heading_of(d):
    return math.degrees(math.atan2(d[0], d[1]))


def right_of(d):
    # +X is on the left at heading 0, so the right of (dx, dz) is (-dz, dx).
    return (-d[1], d[0])


def rnd(v):
    return round(v, 3)


def p3(x, z):
    return [rnd(x), 0, rnd(z)]


def bezier(a, c, b, step=3.0):
    n = max(2, int(math.ceil((math.dist(a, c) + math.dist(c, b)) / step)))
    out = []
    for i in range(n + 1):
        t = i / n
        x = (1 - t) ** 2 * a[0] + 2 * (1 - t) * t * c[0] + t * t * b[0]
        z = (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * c[1] + t * t * b[1]
        out.append((x, z))
    return out


def build(cols, rows, block, oneway, name, bays_every=3, offset=None):
    nodes = {(i, j): (i * block, j * block) for i in range(cols) for j in range(rows)}
    # Lights at junctions of four arms on a chequer; give-way elsewhere.
    def arms(i, j):
        return sum(1 for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1)) if (i + di, j + dj) in nodes)

    signalled = {k for k in nodes if arms(*k) >= 3 and (k[0] + k[1]) % 2 == 1}
    # One one-way street: the middle row's second block, driven towards +X only.
    one_way = {((1, rows // 2), (2, rows // 2))} if oneway and cols > 2 else set()
    roads = []  # (from node, to node)
    for (i, j) in sorted(nodes):
        for di, dj in ((1, 0), (0, 1)):
            k = (i + di, j + dj)
            if k not in nodes:
                continue
            if ((i, j), k) in one_way:
                roads.append(((i, j), k))
            elif (k, (i, j)) in one_way:
                roads.append((k, (i, j)))
            else:
                roads.append(((i, j), k))
                roads.append((k, (i, j)))
    lanes = []
    road_id = {}
    for a, b in roads:
        ax, az = nodes[a]
        bx, bz = nodes[b]
        L = math.dist((ax, az), (bx, bz))
        d = ((bx - ax) / L, (bz - az) / L)
        r = right_of(d)
        start = (ax + d[0] * HALF_BOX + r[0] * LANE_SIDE, az + d[1] * HALF_BOX + r[1] * LANE_SIDE)
        end = (bx - d[0] * HALF_BOX + r[0] * LANE_SIDE, bz - d[1] * HALF_BOX + r[1] * LANE_SIDE)
        lid = len(lanes) + 1
        road_id[(a, b)] = lid
        lanes.append({"id": lid, "a": a, "b": b, "d": d, "pts": [start, end], "next": [], "signal": -1,
                      "group": 0, "yield": False, "junction": -1})
    junction_ids = {k: n + 1 for n, k in enumerate(sorted(nodes))}
    signal_ids = {k: n + 1 for n, k in enumerate(sorted(signalled))}
    for (a, b), lid in sorted(road_id.items(), key=lambda kv: kv[1]):
        lane = lanes[lid - 1]
        along_z = abs(lane["d"][1]) > 0.5
        if b in signalled:
            lane["signal"] = signal_ids[b]
            lane["group"] = 0 if along_z else 1
        elif arms(*b) >= 3:
            lane["yield"] = not along_z  # the east-west roads give way
        for (c, e), oid in sorted(road_id.items(), key=lambda kv: kv[1]):
            if c != b or e == a:
                continue
            out = lanes[oid - 1]
            p, q = lane["pts"][-1], out["pts"][0]
            cross = lane["d"][0] * out["d"][1] - lane["d"][1] * out["d"][0]
            if abs(cross) < 1e-6:
                pts = [p, q]
            else:
                # The corner where the two lane lines meet.
                t = ((q[0] - p[0]) * out["d"][1] - (q[1] - p[1]) * out["d"][0]) / cross
                pts = bezier(p, (p[0] + lane["d"][0] * t, p[1] + lane["d"][1] * t), q)
            cid = len(lanes) + 1
            lanes.append({"id": cid, "pts": pts, "next": [oid], "signal": -1, "group": 0, "yield": False,
                          "junction": junction_ids[b], "speed": 8.0})
            lane["next"].append(cid)
    children = []
    for lane in lanes:
        comp = {"type": "Lane", "id": lane["id"], "points": [p3(*p) for p in lane["pts"]],
                "speed": lane.get("speed", 13.9), "next": lane["next"], "signal": lane["signal"],
                "group": lane["group"], "yield": lane["yield"], "junction": lane["junction"]}
        children.append({"name": "Lane_%d" % lane["id"], "components": [comp]})
    for k in sorted(signalled):
        x, z = nodes[k]
        n = signal_ids[k]
        children.append({"name": "Signal_%d" % n, "position": p3(x, z), "components": [
            {"type": "TrafficSignal", "id": n, "offset": float((n * 7) % 38 if offset is None else offset), "green": 14, "amber": 3,
             "allRed": 2}]})
    bays = []
    for lane in lanes[:len(road_id)]:
        if lane["id"] % bays_every != 0:
            continue
        (sx, sz), (ex, ez) = lane["pts"]
        L = math.dist((sx, sz), (ex, ez))
        if L < 40:
            continue
        d = lane["d"]
        r = right_of(d)
        s = 0.6 * L
        cx, cz = sx + d[0] * s + r[0] * BAY_SIDE, sz + d[1] * s + r[1] * BAY_SIDE
        n = len(bays) + 1
        bays.append({"name": "Bay_%d" % n, "position": p3(cx, cz), "rotation": [0, rnd(heading_of(d)), 0],
                     "children": [{"name": "Lines", "components": [
                         {"type": "MeshRenderer", "mesh": "bay_outline", "size": [BAY_SIZE[0], 1, BAY_SIZE[1]]}]}]})
    # Asphalt under every road and junction, grass around, so a screenshot reads as a town.
    ground = []
    xs = [p[0] for p in nodes.values()]
    zs = [p[1] for p in nodes.values()]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    # The ground the cars drive on: one box whose top is y = 0.
    ground.append({"name": "Ground", "position": [rnd(cx), -0.5, rnd(cz)], "components": [
        {"type": "BoxCollider", "size": [max(xs) - min(xs) + 80, 1, max(zs) - min(zs) + 80]}]})
    ground.append({"name": "Grass", "position": [rnd(cx), -0.02, rnd(cz)], "components": [
        {"type": "MeshRenderer", "mesh": "plane", "size": [max(xs) - min(xs) + 80, 1, max(zs) - min(zs) + 80],
         "color": "#5E8C4A"}]})
    done = set()
    for a, b in roads:
        key = tuple(sorted((a, b)))
        if key in done:
            continue
        done.add(key)
        (ax, az), (bx, bz) = nodes[a], nodes[b]
        w, l = (14.0, abs(bz - az)) if ax == bx else (abs(bx - ax), 14.0)
        if ax == bx:
            size = [7.0 if key in one_way else 7.0 * 2, 1, abs(bz - az)]
        else:
            size = [abs(bx - ax), 1, 7.0 * 2]
        ground.append({"name": "Road_%d_%d_%d_%d" % (a + b), "position": [rnd((ax + bx) / 2), -0.01, rnd((az + bz) / 2)],
                       "components": [{"type": "MeshRenderer", "mesh": "plane", "size": size, "color": "#3A3D42"}]})
    root = {"name": name, "children": ground + [
        {"name": "Traffic", "components": [{"type": "TrafficNetwork"}], "children": children},
        {"name": "Bays", "children": bays}]}
    return root


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("out")
    ap.add_argument("--cols", type=int, default=4)
    ap.add_argument("--rows", type=int, default=3)
    ap.add_argument("--block", type=float, default=90.0)
    ap.add_argument("--oneway", action="store_true")
    ap.add_argument("--name", default="CityFixture")
    ap.add_argument("--bays-every", type=int, default=3, help="a bay beside every Nth road lane")
    ap.add_argument("--offset", type=float, default=None, help="every light's offset, s (default: staggered)")
    a = ap.parse_args()
    if a.cols < 2 or a.rows < 1 or a.block < 2 * HALF_BOX + 10:
        print("fixture_city: --cols needs 2 or more, --rows 1 or more, --block %g or more" % (2 * HALF_BOX + 10),
              file=sys.stderr)
        return 2
    text = template_text(build(a.cols, a.rows, a.block, a.oneway, a.name, max(1, a.bays_every), a.offset))
    with open(a.out, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
