"""The Stunt map: a concrete park with lanes of stunts, all run along +Z from the south edge.
The car starts at (610, 0, 0) facing +Z at the foot of the ramp lane.

Lanes (x): 520 the jump over a gap, 565 the wall ride, 610 ramps of three heights with landing
zones, 655 the quarter-pipe, 700 the loop. Colliders follow the meshes' formulas
(src/game/art/stunt_meshes.cpp): ramps are convex hulls, the quarter-pipe a stack of convex
slabs, the loop a triangle mesh of its riding face and its outside."""

import math

from common import box_collider, buildings_round, cone, ground, line, placed, renderer, slab, trees_round
from content_json import num, vec

PLAZA = (480.0, 740.0, -60.0, 520.0)
PIPE_LIP = 0.3        # as the quarter-pipe's mesh
LOOP_THICKNESS = 0.3  # as the loop's mesh


def ramp(name, x, z, width, height, length, heading=0):
    """A wedge rising along its +Z; (x, z) is its middle."""
    hx, z0, z1 = width / 2, -length / 2, length / 2
    pts = [vec(sx, 0, z0) for sx in (-hx, hx)] + [vec(sx, 0, z1) for sx in (-hx, hx)] + \
          [vec(sx, height, z1) for sx in (-hx, hx)]
    return placed(name, x, z, heading, components=[
        renderer("ramp", size=vec(width, height, length)),
        {"type": "ConvexHullCollider", "points": pts}])


def quarter_pipe(name, x, z, width, radius, segments=12, heading=0):
    """Its foot at (x, z), rising along its +Z."""
    hx = width / 2
    back = radius + PIPE_LIP
    arc = [(radius * math.sin(math.pi / 2 * i / segments), radius - radius * math.cos(math.pi / 2 * i / segments))
           for i in range(segments + 1)]
    comps = [renderer("quarter_pipe", size=vec(width, radius, 1), segments=segments)]
    for i in range(segments):
        (za, ya), (zb, yb) = arc[i], arc[i + 1]
        pts = []
        for sx in (-hx, hx):
            pts += [vec(sx, ya, za), vec(sx, yb, zb), vec(sx, yb, back), vec(sx, ya, back)]
        if i == 0:
            pts = [p for p in pts if not (p[1] == 0 and p[2] == 0)] + [vec(-hx, 0, 0), vec(hx, 0, 0)]
        comps.append({"type": "ConvexHullCollider", "points": pts})
    return placed(name, x, z, heading, components=comps)


def loop(name, x, z, width, radius, shift, segments=48):
    """Entered at (x, z) going +Z; it comes out `shift` metres further along +X."""
    verts, tris = [], []
    for i in range(segments + 1):
        t = 2 * math.pi * i / segments
        cx, cy, cz = shift * t / (2 * math.pi), radius - radius * math.cos(t), radius * math.sin(t)
        nx, ny, nz = 0, math.cos(t), -math.sin(t)
        for d in (0, LOOP_THICKNESS):
            for sx in (-width / 2, width / 2):
                verts.append(vec(cx + sx, cy - ny * d, cz - nz * d))
    for i in range(segments):
        a, b = 4 * i, 4 * (i + 1)
        tris += [a, a + 1, b + 1, a, b + 1, b]                  # riding face
        tris += [a + 2, b + 3, a + 3, a + 2, b + 2, b + 3]      # outside
    return placed(name, x, z, components=[
        renderer("loop", radius=num(radius), size=vec(width, 1, shift), segments=segments),
        {"type": "MeshCollider", "vertices": verts, "triangles": tris}])


def landing(name, x, z, length):
    return [line(f"{name}Start", x - 6, z, x + 6, z, 0.4), line(f"{name}End", x - 6, z + length, x + 6, z + length, 0.4),
            line(f"{name}Left", x - 6, z, x - 6, z + length, 0.3), line(f"{name}Right", x + 6, z, x + 6, z + length, 0.3)]


def plaza():
    x0, x1, z0, z1 = PLAZA
    out = [slab("Plaza", x0, x1, z0, z1, texture="concrete", color="#C9C6BF", tiling=0.25)]
    for i, x in enumerate((542.5, 587.5, 632.5, 677.5)):
        out.append(line(f"LaneLine{i}", x, z0 + 5, x, z1 - 5, 0.25, 1))
    # Ramp lane: three heights, each with a landing zone after it.
    out.append(ramp("RampLow", 610, 40, 8, 1.0, 8))
    out += landing("LandLow", 610, 52, 18)
    out.append(ramp("RampMid", 610, 120, 8, 2.0, 12))
    out += landing("LandMid", 610, 134, 26)
    out.append(ramp("RampHigh", 610, 220, 8, 3.5, 16))
    out += landing("LandHigh", 610, 236, 40)
    # The jump over a gap: take-off, 16 m of danger paint, a landing ramp down.
    out.append(ramp("GapTakeoff", 520, 90, 10, 2.5, 12))
    for i in range(8):
        out.append(line(f"GapPaint{i}", 516, 98 + i * 2, 524, 98 + i * 2, 0.6))
    out.append(ramp("GapLanding", 520, 121, 10, 2.5, 14, heading=180))
    out += landing("LandGap", 520, 130, 30)
    # The wall ride: a long bank leaning in over the lane.
    out.append(ramp("WallRide", 572, 200, 60, 4.5, 4, heading=-90))
    # The quarter-pipe at the end of its lane.
    out.append(quarter_pipe("QuarterPipe", 655, 160, 16, 6))
    # The loop, with a long run-up and the way out beside it.
    out.append(loop("Loop", 698, 200, 5, 7, 6))
    out += landing("LoopOut", 704, 216, 30)
    # Cones lining the run-ups.
    for i in range(10):
        out.append(cone(f"LoopCone{i}", 693, 20 + i * 16))
    # Walls round the park.
    length = x1 - x0
    for name, x, z, h, L in (("WallNorth", (x0 + x1) / 2, z1 + 0.3, 0, length), ("WallSouth", (x0 + x1) / 2, z0 - 0.3, 0, length),
                             ("WallEast", x1 + 0.3, (z0 + z1) / 2, 90, z1 - z0), ("WallWest", x0 - 0.3, (z0 + z1) / 2, 90, z1 - z0)):
        out.append(placed(name, x, z, h, components=[renderer("wall", size=vec(L, 1.2, 0.6)),
                                                     box_collider((L, 1.2, 0.6), 0.6)]))
    for i in range(10):
        out.append(placed(f"Lamp{i}", x0 - 3, z0 + 20 + i * 56, 90, components=[renderer("lamp_post", height=9)]))
    return out


def map_template():
    x0, x1, z0, z1 = PLAZA
    children = (ground(610, 230, 1000) + plaza() + trees_round("Park", x0 - 4, x1 + 4, z0 - 4, z1 + 4, 16, 2000)
                + buildings_round("Far", 610, 230, 400, 14, 3000))
    return {"name": "StuntMap", "children": children}
