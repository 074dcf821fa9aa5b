"""The Stunt map: a concrete park with lanes of stunts, all run along +Z from the south edge.
The car starts at (610, 0, 0) facing +Z at the foot of the ramp lane.

Lanes (x): 520 the jump over a gap; 610 ramps of three heights with landing zones; along the
east wall a wall ride: blue and white quarter-pipes on their side, rising towards +X, driven
into at a slant. Colliders follow the meshes' formulas (src/game/art/stunt_meshes.cpp): a ramp
or a quarter-pipe is a row of convex pieces under its face. No quarter-pipe faces a lane head
on and there is no loop: met square, a tight curve catches the car's long flat body under its
front and takes half its speed at the foot, and one wide enough for it would not fit the park."""

import math

from content_gen.content_json import vec
from content_gen.drift_stunt_maps.map_pieces import buildings_round, ground, line, slab, trees_round
from content_gen.scene_pieces import box_collider, placed, renderer

PLAZA = (480.0, 740.0, -60.0, 520.0)
WALL_RIDE_X, WALL_RIDE_RADIUS = 727.0, 6.0  # the wall ride's foot, and how tall it curves up


RAMP_TOE = 0.4       # as the ramp's mesh: the share of its length that curves up from the ground
RAMP_TOE_STEPS = 6   # as the ramp's mesh


def ramp_profile(height, length):
    """(z, y) along the riding face from the foot at z = -length/2 to the top at +length/2, as
    the ramp's mesh: a curve tangent to the ground over the toe, then straight. A kink at the
    foot would meet the front of a fast car's body before its wheels could lift it."""
    toe = RAMP_TOE * length
    slope = height / (length - toe / 2)
    pts = []
    for i in range(RAMP_TOE_STEPS + 1):
        s = toe * i / RAMP_TOE_STEPS
        pts.append((s - length / 2, slope * s * s / (2 * toe)))
    pts.append((length / 2, height))
    return pts


def ramp(name, x, z, width, height, length, heading=0):
    """A wedge rising along its +Z; (x, z) is its middle. One convex piece per step of its
    face, each down to the ground."""
    hx = width / 2
    prof = ramp_profile(height, length)
    comps = [renderer("ramp", size=vec(width, height, length))]
    for (za, ya), (zb, yb) in zip(prof, prof[1:]):
        pts = []
        for sx in (-hx, hx):
            pts += [vec(sx, 0, za), vec(sx, 0, zb), vec(sx, yb, zb)]
            if ya > 0:
                pts.append(vec(sx, ya, za))
        comps.append({"type": "ConvexHullCollider", "points": pts})
    return placed(name, x, z, heading, components=comps)


PIPE_LIP = 0.3         # as the quarter-pipe's mesh: the deck behind its edge


def quarter_pipe(name, x, z, width, radius, segments, heading=0):
    """A quarter circle rising from its foot at (x, z) along its +Z to a vertical face, as the
    mesh; one convex piece per segment, from the face back to the deck's back wall."""
    hx = width / 2
    back = radius + PIPE_LIP
    arc = [(radius * math.sin(math.pi / 2 * i / segments), radius - radius * math.cos(math.pi / 2 * i / segments))
           for i in range(segments + 1)]
    comps = [renderer("quarter_pipe", size=vec(width, radius, 1), segments=segments)]
    for (za, ya), (zb, yb) in zip(arc, arc[1:]):
        pts = []
        for sx in (-hx, hx):
            pts += [vec(sx, ya, za), vec(sx, yb, zb), vec(sx, yb, back), vec(sx, ya, back)]
        comps.append({"type": "ConvexHullCollider", "points": pts, "friction": 0.3})
    return placed(name, x, z, heading, components=comps)


def landing(name, x, z, length, width=12):
    """A landing zone bold enough to aim for from the chase camera: a thick outline, a zebra band
    where the wheels should come down and arrows on along the way out."""
    hw = width / 2
    out = [line(f"{name}Start", x - hw, z, x + hw, z, 0.9), line(f"{name}End", x - hw, z + length, x + hw, z + length, 0.9),
           line(f"{name}Left", x - hw, z, x - hw, z + length, 0.8), line(f"{name}Right", x + hw, z, x + hw, z + length, 0.8),
           placed(f"{name}Band", x, z + 2.5, components=[renderer("marking", size=vec(width - 2, 1, 3), style=3)])]
    for i, along in enumerate((length * 0.45, length * 0.8)):
        out.append(placed(f"{name}Arrow{i}", x, z + along, components=[renderer("marking", size=vec(1.6, 1, 5), style=2)]))
    return out


def plaza():
    x0, x1, z0, z1 = PLAZA
    out = [slab("Plaza", x0, x1, z0, z1, texture="concrete", color="#C9C6BF", tiling=0.25)]
    for i, x in enumerate((565.0,)):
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
    # The wall ride along the east wall: quarter-pipes on their side, end to end.
    for i in range(3):
        out.append(quarter_pipe(f"WallRide{i}", WALL_RIDE_X, 60 + i * 60, 60, WALL_RIDE_RADIUS, 12, heading=90))
    out.append(line("WallRideLead", WALL_RIDE_X - 9, 10, WALL_RIDE_X - 9, 210, 0.6, 1))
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
    children = (ground(610, 230, 1000, hole=PLAZA) + plaza() + trees_round("Park", x0 - 4, x1 + 4, z0 - 4, z1 + 4, 16, 2000)
                + buildings_round("Far", 610, 230, 400, 14, 3000))
    return {"name": "StuntMap", "children": children}
