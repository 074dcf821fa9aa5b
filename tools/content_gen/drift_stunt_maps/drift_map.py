"""The Drift map: a 360 m square asphalt pad with painted circles, lanes and cone gates, and a
flowing circuit with kerbs and grass run-off beside it. The car starts at (532, 0, 354) facing +Z,
54 m inside the pad's south edge with nothing ahead but open asphalt."""

import math

from content_gen.content_json import num, vec
from content_gen.drift_stunt_maps.map_pieces import buildings_round, cone, ground, line, slab, trees_round
from content_gen.scene_pieces import box_collider, placed, renderer

PAD = (352.0, 712.0, 300.0, 660.0)  # x0, x1, z0, z1
CIRCLES = [(472.0, 450.0, 26.0), (592.0, 450.0, 26.0), (532.0, 570.0, 34.0)]  # x, z, radius
ROAD_WIDTH = 14.0
STEP = 5.0
# The circuit's centreline, clockwise seen from above; a closed Catmull-Rom curve through them.
CIRCUIT = [(330, 320), (330, 640), (305, 705), (230, 720), (165, 670), (175, 590), (235, 545), (240, 470),
           (165, 425), (100, 360), (115, 270), (200, 235), (290, 250)]


def pad():
    x0, x1, z0, z1 = PAD
    out = [slab("Pad", x0, x1, z0, z1)]
    w = 0.3
    # The pad's edge, a grid of dashed lanes and the drift circles.
    out += [line("EdgeSouth", x0 + 1, z0 + 1, x1 - 1, z0 + 1, w), line("EdgeNorth", x0 + 1, z1 - 1, x1 - 1, z1 - 1, w),
            line("EdgeWest", x0 + 1, z0 + 1, x0 + 1, z1 - 1, w), line("EdgeEast", x1 - 1, z0 + 1, x1 - 1, z1 - 1, w)]
    for i, x in enumerate((412, 652)):
        out.append(line(f"LaneX{i}", x, z0 + 10, x, z1 - 10, 0.2, 1))
    for i, z in enumerate((390, 630)):
        out.append(line(f"LaneZ{i}", x0 + 10, z, x1 - 10, z, 0.2, 1))
    for c, (cx, cz, r) in enumerate(CIRCLES):
        n = 40
        for i in range(n):
            a0, a1 = 2 * math.pi * i / n, 2 * math.pi * (i + 1) / n
            out.append(line(f"Circle{c}_{i}", cx + r * math.sin(a0), cz + r * math.cos(a0),
                            cx + r * math.sin(a1), cz + r * math.cos(a1), 0.3))
        # A ring of cones to drift round.
        for i in range(8):
            a = 2 * math.pi * i / 8
            out.append(cone(f"Pivot{c}_{i}", cx + 2.5 * math.sin(a), cz + 2.5 * math.cos(a)))
    # A slalom of cone gates across the north of the pad.
    for i in range(8):
        x = 400 + i * 36
        out.append(cone(f"Slalom{i}", x, 630 + (6 if i % 2 else -6)))
    # Tyre walls along the far edges.
    for i in range(18):
        out.append(placed(f"BarrierNorth{i}", x0 + 10 + i * 20, z1 + 3, tag="engel",
                          components=[renderer("barrier", size=vec(18, 1, 1)), box_collider((18, 1.0, 0.6), 0.5)]))
        out.append(placed(f"BarrierEast{i}", x1 + 3, z0 + 10 + i * 20, 90, tag="engel",
                          components=[renderer("barrier", size=vec(18, 1, 1)), box_collider((18, 1.0, 0.6), 0.5)]))
    for i in range(12):
        out.append(placed(f"Lamp{i}", x0 + 15 + i * 30, z0 - 4, 0, components=[renderer("lamp_post", height=9)]))
    return out


def catmull(points, t):
    n = len(points)
    i = int(math.floor(t)) % n
    f = t - math.floor(t)
    p0, p1, p2, p3 = (points[(i + k) % n] for k in (-1, 0, 1, 2))
    return tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * f + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * f * f
                        + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * f ** 3) for j in (0, 1))


def centreline():
    """The circuit resampled at equal steps of about STEP metres."""
    dense = [catmull(CIRCUIT, i / 40.0) for i in range(len(CIRCUIT) * 40)]
    lengths = [0.0]
    for i in range(1, len(dense) + 1):
        a, b = dense[i - 1], dense[i % len(dense)]
        lengths.append(lengths[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    total = lengths[-1]
    count = int(round(total / STEP))
    step = total / count
    out, j = [], 0
    for k in range(count):
        s = k * step
        while lengths[j + 1] < s:
            j += 1
        a, b = dense[j], dense[(j + 1) % len(dense)]
        f = (s - lengths[j]) / max(lengths[j + 1] - lengths[j], 1e-9)
        out.append((a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f))
    return out, step


def circuit():
    pts, step = centreline()
    n = len(pts)
    out = []
    for i in range(n):
        a, b = pts[i], pts[(i + 1) % n]
        c = pts[(i + 2) % n]
        h0 = math.atan2(b[0] - a[0], b[1] - a[1])
        h1 = math.atan2(c[0] - b[0], c[1] - b[1])
        turn = math.atan2(math.sin(h1 - h0), math.cos(h1 - h0))
        mx, mz = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        # Pieces overlap so curves leave no gaps at the outside of a bend. The run-off beside
        # them is the grass itself: no second layer under the road.
        length = step + ROAD_WIDTH * abs(math.tan(turn / 2)) + 0.6
        deg = math.degrees(h0)
        out.append(placed(f"Road{i}", mx, mz, deg, y=-0.05, components=[
            renderer("box", size=vec(ROAD_WIDTH, 0.1, length), texture="asphalt", worldMapped=True, tiling=[0.2, 0.2],
                     castShadows=False)]))
        # Edge lines, and kerbs on both sides where the road bends.
        rx, rz = math.cos(h0), -math.sin(h0)  # to the road's right (-X of its frame is +X world at heading 0)
        for side, sgn in (("L", 1), ("R", -1)):
            ox, oz = rx * sgn * (ROAD_WIDTH / 2 - 0.5), rz * sgn * (ROAD_WIDTH / 2 - 0.5)
            out.append(line(f"Edge{side}{i}", a[0] + ox, a[1] + oz, b[0] + ox, b[1] + oz, 0.25))
            if abs(turn) > 0.03:
                kx, kz = rx * sgn * (ROAD_WIDTH / 2 + 0.15), rz * sgn * (ROAD_WIDTH / 2 + 0.15)
                out.append(placed(f"Kerb{side}{i}", mx + kx, mz + kz, deg + 90, components=[
                    renderer("kerb", size=vec(num(step + 0.2), 1, 1), castShadows=False)]))
    # Where the circuit meets the pad.
    out.append(slab("Apron", 336, PAD[0], 420, 540))  # up to the pad's edge, not over it
    return out


def map_template():
    x0, x1, z0, z1 = PAD
    children = (ground(400, 480, 1000, hole=PAD) + pad() + circuit()
                + trees_round("Pad", x0 - 8, x1 + 8, z0 - 8, z1 + 8, 14, 0, sides=(0, 1, 2))
                + buildings_round("Far", 400, 480, 420, 14, 900))
    return {"name": "DriftMap", "children": children}
