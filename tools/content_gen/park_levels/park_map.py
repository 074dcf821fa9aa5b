"""The Park map: the square lot every Park level is played on, inside its boundary wall, with rows
of parked cars along the wall, a pavement with lamp posts outside it, trees and buildings round it.

Everything the player can touch inside the wall lies in the outer band the levels leave free
(their pieces stay within 45 m of the centre); the wall and those pieces are tagged "engel".
"""

from content_gen.content_json import num, vec
from content_gen.scene_pieces import draw, placed, renderer

CAR_COLOURS = ["#C0392B", "#2E9BFF", "#F4C430", "#3A3D42", "#7D8A96", "#E8E8E8", "#2F6B3A", "#8E44AD",
               "#E67E22", "#1F3A5F", "#B03A5B", "#D9D9D9"]

BAY_WIDTH, BAY_DEPTH = 2.6, 5.2
BAYS_PER_ROW = 12
ROW_CENTRES = (-22.0, 22.0)  # along each side
WALL_HEIGHT = 1.4
PAVEMENT = 4.0


# The four sides, each as (name, heading facing out of the lot, point at distance d along position a).
SIDES = [("North", 0, lambda d, a: (a, d)), ("East", 90, lambda d, a: (d, -a)),
         ("South", 180, lambda d, a: (-a, -d)), ("West", -90, lambda d, a: (-d, a))]


def ground(half, t):
    lot = 2 * (half + t) + 0.4
    return [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
        {"name": "Grass", "position": [0, -0.02, 0],
         "components": [renderer("plane", size=[600, 1, 600], texture="grass", worldMapped=True, tiling=[0.125, 0.125],
                                 castShadows=False)]},
        {"name": "Lot", "position": [0, -0.05, 0],
         "components": [renderer("box", size=vec(lot, 0.1, lot), texture="asphalt", worldMapped=True, tiling=[0.2, 0.2],
                                 castShadows=False)]},
    ]


def boundary(half, t):
    length = 2 * (half + t)
    out = []
    for name, h, at in SIDES:
        x, z = at(half + t / 2, 0)
        # The wall's model runs along its X.
        out.append(placed(f"Wall{name}", x, z, 90 if name in ("East", "West") else 0, tag="engel", components=[
            renderer("wall", size=vec(length, WALL_HEIGHT, t)),
            {"type": "BoxCollider", "size": vec(length, WALL_HEIGHT, t), "center": vec(0, WALL_HEIGHT / 2, 0)}]))
    return out


def pavement(half, t):
    inner = half + t
    outer = inner + PAVEMENT
    out = []
    for name, h, at in SIDES:
        along = 2 * outer if name in ("North", "South") else 2 * inner
        x, z = at(inner + PAVEMENT / 2, 0)
        size = vec(along, 0.15, PAVEMENT) if name in ("North", "South") else vec(PAVEMENT, 0.15, along)
        out.append(placed(f"Pavement{name}", x, z, y=0.075, components=[
            renderer("box", size=size, color="#B8B4AC", texture="concrete", worldMapped=True, tiling=[0.33, 0.33],
                     castShadows=False)]))
        kx, kz = at(outer + 0.15, 0)
        out.append(placed(f"Kerb{name}", kx, kz, 90 if name in ("East", "West") else 0,
                          components=[renderer("kerb", size=vec(2 * outer + 0.6, 1, 1))]))
        for k, a in enumerate((-45, -15, 15, 45)):
            lx, lz = at(inner + 1.2, a)
            # The lamp's arm reaches over +Z: turn it to reach over the lot.
            out.append(placed(f"Lamp{name}_{k + 1}", lx, lz, h + 180,
                              components=[renderer("lamp_post", height=7)]))
    return out


def parking_rows(half, t):
    """Rows of bays against the inside of the wall, about half of them taken."""
    out = []
    centre = half - 0.3 - BAY_DEPTH / 2
    n = 0
    for side, (name, h, at) in enumerate(SIDES):
        for r, mid in enumerate(ROW_CENTRES):
            x, z = at(centre, mid)
            # The bays open towards +Z of the lines' model: turn them to open towards the lot.
            out.append(placed(f"Bays{name}_{r + 1}", x, z, h + 180,
                              components=[renderer("bay_lines", size=[BAY_WIDTH, 1, BAY_DEPTH], count=BAYS_PER_ROW)]))
            for b in range(BAYS_PER_ROW):
                n += 1
                if draw(n) < 0.45:
                    continue
                a = mid + (b - (BAYS_PER_ROW - 1) / 2) * BAY_WIDTH
                cx, cz = at(centre + 0.1, a)
                nose_in = draw(n + 1000) < 0.7
                out.append(placed(f"Parked{name}_{r + 1}_{b + 1}", cx, cz, h if nose_in else h + 180, tag="engel",
                                  components=[
                                      renderer("car", style=int(draw(n + 2000) * 11),
                                               color=CAR_COLOURS[int(draw(n + 3000) * len(CAR_COLOURS))]),
                                      {"type": "BoxCollider", "size": [1.8, 1.45, 4.1], "center": [0, 0.725, 0]}]))
    return out


def aisle_markings(half):
    out = []
    d = half - 0.3 - BAY_DEPTH - 3.2
    edge = d - 3.5  # the inner edge of the aisle round the lot
    for name, h, at in SIDES:
        x, z = at(edge, 0)
        out.append(placed(f"AisleEdge{name}", x, z, h + 90,
                          components=[renderer("marking", style=1, size=[0.15, 1, num(2 * edge)], color="#F4C430")]))
        for k, a in enumerate((-22, 22)):
            x, z = at(d, a)
            # The arrows lead one way round the lot.
            out.append(placed(f"Arrow{name}_{k + 1}", x, z, h + 90,
                              components=[renderer("marking", style=2, size=[0.9, 1, 4])]))
    return out


def corner_islands(half):
    out = []
    c = half - 4.5
    for k, (sx, sz) in enumerate(((1, 1), (1, -1), (-1, -1), (-1, 1))):
        x, z = sx * c, sz * c
        kerbs = []
        for j, (dx, dz, h) in enumerate(((0, 2.35, 0), (0, -2.35, 0), (2.35, 0, 90), (-2.35, 0, 90))):
            kerbs.append(placed(f"Kerb_{j + 1}", dx, dz, h, components=[renderer("kerb", size=[5, 1, 1])]))
        out.append(placed(f"Island_{k + 1}", x, z, tag="engel", components=[
            {"type": "BoxCollider", "size": [5, 0.6, 5], "center": [0, 0.3, 0]}],
            children=[placed("Grass", 0, 0, y=0.07, components=[
                renderer("box", size=[4.4, 0.14, 4.4], texture="grass", worldMapped=True, tiling=[0.25, 0.25], castShadows=False)]),
                placed("Tree", 0, 0, 37 * k, y=0.14, components=[renderer("tree", style=k % 3, height=num(5.5 + draw(k + 50)))])]
            + kerbs))
    return out


def trees(half, t):
    out = []
    d = half + t + PAVEMENT + 3.5
    n = 0
    for name, h, at in SIDES:
        a = -d + 4
        while a < d - 4:
            n += 1
            x, z = at(d + draw(n) * 2.5, a)
            out.append(placed(f"Tree{name}_{n}", x, z, int(draw(n + 100) * 360),
                              components=[renderer("tree", style=int(draw(n + 200) * 3), height=num(4.8 + draw(n + 300) * 2.4))]))
            a += 9 + draw(n + 400) * 5
    return out


# Buildings round the lot: (name, x, z, heading, size, style).
BUILDINGS = [
    ("Offices", -52, 84, 0, [34, 10, 14], 0), ("Tower", -8, 88, 0, [26, 21, 18], 1), ("Shops", 36, 83, 0, [40, 7, 12], 2),
    ("Hotel", 86, 40, 90, [36, 15, 16], 3), ("Depot", 84, -14, 90, [40, 8, 14], 0), ("Garage", 85, -58, 90, [30, 11, 14], 2),
    ("Flats", 40, -86, 180, [32, 17, 16], 1), ("Clinic", -12, -84, 180, [36, 8, 12], 2), ("School", -58, -85, 180, [30, 10, 14], 0),
    ("Library", -84, -40, -90, [34, 11, 14], 3), ("Mall", -86, 14, -90, [40, 9, 18], 1), ("Studio", -84, 60, -90, [26, 13, 14], 2),
]


def buildings():
    return [placed(name, x, z, h, components=[renderer("building", size=size, style=style)])
            for name, x, z, h, size, style in BUILDINGS]


def map_template(half, wall_thickness):
    half = float(half)
    t = float(wall_thickness)
    children = (ground(half, t) + boundary(half, t) + pavement(half, t) + parking_rows(half, t) + aisle_markings(half)
                + corner_islands(half) + trees(half, t) + buildings())
    return {"name": "ParkMap", "children": children}
