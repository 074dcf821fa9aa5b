"""Pieces both maps use: the ground, slabs, painted lines, cones and the scenery round them."""

import math

from content_gen.content_json import num, vec
from content_gen.scene_pieces import box_collider, draw, placed, renderer


def ground(cx, cz, size, hole=None):
    """One collider for all the ground (hard everywhere), grass to where the fog closes in. The
    grass leaves out `hole` (x0, x1, z0, z1), a rectangle paved over, so no pixel of it is
    painted twice."""
    def grass(name, x0, x1, z0, z1):
        return placed(name, (x0 + x1) / 2, (z0 + z1) / 2, y=-0.02, components=[
            renderer("plane", size=vec(x1 - x0, 1, z1 - z0), texture="grass", worldMapped=True,
                     tiling=[0.125, 0.125], castShadows=False)])

    reach = size * 0.75
    gx0, gx1, gz0, gz1 = cx - reach, cx + reach, cz - reach, cz + reach
    out = [placed("Ground", cx, cz, y=-0.5, components=[box_collider((size, 1, size), 0)])]
    if hole is None:
        return out + [grass("Grass", gx0, gx1, gz0, gz1)]
    x0, x1, z0, z1 = hole
    return out + [grass("GrassSouth", gx0, gx1, gz0, z0), grass("GrassNorth", gx0, gx1, z1, gz1),
                  grass("GrassWest", gx0, x0, z0, z1), grass("GrassEast", x1, gx1, z0, z1)]


def slab(name, x0, x1, z0, z1, texture="asphalt", color=None, top=0.0, tiling=0.2):
    """A flat surface of the ground from x0..x1, z0..z1, its top at `top`."""
    fields = {"size": vec(x1 - x0, 0.1, z1 - z0), "texture": texture, "worldMapped": True,
              "tiling": [tiling, tiling], "castShadows": False}
    if color:
        fields["color"] = color
    return placed(name, (x0 + x1) / 2, (z0 + z1) / 2, y=top - 0.05, components=[renderer("box", **fields)])


def line(name, x0, z0, x1, z1, width=0.2, style=0):
    """A painted line from (x0, z0) to (x1, z1)."""
    dx, dz = x1 - x0, z1 - z0
    length = math.hypot(dx, dz)
    h = math.degrees(math.atan2(dx, dz))
    return placed(name, (x0 + x1) / 2, (z0 + z1) / 2, h,
                  components=[renderer("marking", size=vec(width, 1, length), style=style, castShadows=False)])


def cone(name, x, z):
    return placed(name, x, z, tag="engel", components=[renderer("traffic_cone"), box_collider((0.4, 0.7, 0.4), 0.35)])


def trees_round(prefix, x0, x1, z0, z1, gap, seed, sides=(0, 1, 2, 3)):
    """A loose belt of trees just outside a rectangle (sides: 0 south, 1 east, 2 north, 3 west)."""
    out = []
    n = seed
    for side in sides:
        a = 0.0
        span = (x1 - x0) if side % 2 == 0 else (z1 - z0)
        while a < span:
            n += 1
            off = 6 + draw(n) * 10
            if side == 0:
                x, z = x0 + a, z0 - off
            elif side == 1:
                x, z = x1 + off, z0 + a
            elif side == 2:
                x, z = x1 - a, z1 + off
            else:
                x, z = x0 - off, z1 - a
            out.append(placed(f"{prefix}Tree_{n}", x, z, int(draw(n + 100) * 360), components=[
                renderer("tree", style=int(draw(n + 200) * 3), height=num(5 + draw(n + 300) * 3))]))
            a += gap * (0.7 + draw(n + 400) * 0.6)
    return out


def buildings_round(prefix, cx, cz, radius, count, seed):
    out = []
    for i in range(count):
        t = 2 * math.pi * i / count + draw(seed + i) * 0.2
        x, z = cx + radius * math.sin(t), cz + radius * math.cos(t)
        size = [num(24 + draw(seed + i + 50) * 20), num(8 + draw(seed + i + 60) * 16), num(12 + draw(seed + i + 70) * 8)]
        out.append(placed(f"{prefix}Building_{i}", x, z, math.degrees(t) + 180,
                          components=[renderer("building", size=size, style=i % 4)]))
    return out
