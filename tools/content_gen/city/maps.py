"""The two cities as street plans.

Each plan lists its junctions by name (kind: lights, priority or roundabout) and its streets
between them. Streets run from their first junction to their second; `forward`/`back` are the
lanes each way (back=0: one-way), `via` bends them through points or arcs. The free-drive start
points of each city (START_0, START_1) each stand in a lane, with a long clear run ahead.
"""

from content_gen.city.network import Junction as J
from content_gen.city.network import Network
from content_gen.city.network import Street as S

AVENUE = 16.7  # m/s, 60 km/h
STREET = 13.9  # 50 km/h
BEND = 11.1

# (x, z, heading) of the free-drive starts, in the order the scene assembler draws them.
START_0 = [(141, 119, 45), (66, 120, 0), (-105, 215, 180)]
START_1 = [(60, 141, -90), (45, 194, 90), (65, 141, -90), (216, 120, 0)]


def row(prefix, z, xs, kinds, **street):
    """Junctions along a street at height z and the streets between them, west to east."""
    js = [J(f"{prefix}{k}", x, z, kind) for k, (x, kind) in enumerate(zip(xs, kinds))]
    ss = [S(f"{prefix}{k}{k + 1}", js[k].name, js[k + 1].name, **street) for k in range(len(js) - 1)]
    return js, ss


def chain(name, junction_names, **street):
    return [S(f"{name}{k}", junction_names[k], junction_names[k + 1], **street) for k in range(len(junction_names) - 1)]


def map_0():
    js, ss = [], []

    def add(pair):
        js.extend(pair[0])
        ss.extend(pair[1])

    # Columns: -106.75 (x1), 0 (the north-south avenue), 67.75, 170 (south half), the edges at +-260.
    add(row("S", -260, [-106.75, 0, 67.75, 170], ["priority"] * 4, speed=STREET, parking=True))
    add(row("R", -120, [-260, -106.75, 0, 67.75, 170, 260],
            ["priority", "signal", "signal", "signal", "signal", "priority"], speed=STREET, parking=False))
    add(row("A", 0, [-260, -106.75, 0, 67.75, 170, 260],
            ["priority", "signal", "signal", "signal", "priority", "priority"], forward=2, back=2, speed=AVENUE, rank=2,
            trees=True))
    # A one-way street westwards, with bays along it.
    js.extend([J("W0", -260, 110, "priority"), J("W1", -106.75, 110, "signal"), J("W2", 0, 110, "priority")])
    ss.extend([S("W01", "W1", "W0", forward=1, back=0, speed=STREET, parking=True),
               S("W12", "W2", "W1", forward=1, back=0, speed=STREET, parking=True)])
    js.extend([J("H0", 0, 175.526, "priority"), J("H1", 67.75, 175.526, "signal"), J("H2", 200, 175.526, "priority"),
               J("H3", 260, 175.526, "priority")])
    ss.extend(chain("H", ["H0", "H1", "H2", "H3"], speed=STREET))
    js.extend([J("N0", -106.75, 260, "priority"), J("N1", 0, 260, "priority"), J("N2", 67.75, 260, "priority")])
    ss.extend(chain("N", ["N0", "N1", "N2"], speed=STREET))
    js.append(J("D0", 67.75, 43.276, "priority"))
    # The diagonal avenue north-east from the park's corner.
    ss.append(S("Diag", "D0", "H2", speed=STREET, rank=2, trees=True))
    # Columns, south to north.
    ss.extend(chain("C1_", ["S0", "R1", "A1", "W1", "N0"], speed=STREET))
    ss.extend(chain("C2_", ["S1", "R2", "A2", "W2", "H0", "N1"], forward=2, back=2, speed=AVENUE, rank=2))
    ss.extend(chain("C3_", ["S2", "R3", "A3", "D0"], speed=STREET))
    ss.append(S("C3_3", "D0", "H1", speed=STREET))
    ss.append(S("C3_4", "H1", "N2", speed=STREET))
    ss.extend(chain("C4_", ["S3", "R4", "A4"], forward=1, back=0, speed=STREET))
    ss.extend(chain("E", ["R5", "A5", "H3"], speed=STREET))
    ss.extend(chain("Wst", ["R0", "A0", "W0"], speed=STREET))
    # The rounded corners of the ring road.
    ss.append(S("CornerSW", "R0", "S0", via=[("arc", -220, -220, 40, -90, -180)], speed=BEND))
    ss.append(S("CornerSE", "S3", "R5", via=[("arc", 220, -220, 40, 180, 90)], speed=BEND))
    ss.append(S("CornerNE", "H3", "N2", via=[("arc", 220, 220, 40, 90, 0)], speed=BEND))
    ss.append(S("CornerNW", "N0", "W0", via=[("arc", -220, 220, 40, 0, -90)], speed=BEND))
    net = Network("map_0", js, ss)
    parks = [(-53, 55, 80, 78), (120, -60, 70, 80), (-183, -190, 90, 50)]
    return net, parks, ["W01", "W12", "S01", "S12", "S23"], START_0


def map_1():
    js, ss = [], []

    def add(pair):
        js.extend(pair[0])
        ss.extend(pair[1])

    # Columns: -250 (the one-way west edge), -130, 0 (the avenue), 110, 217.75 (the east edge).
    add(row("S", -280, [-130, 0, 110], ["priority"] * 3, speed=STREET, parking=True))
    js.extend([J("R0", -250, -140, "priority"), J("R1", -130, -140, "signal"), J("R2", 0, -140, "roundabout"),
               J("R3", 110, -140, "signal"), J("R4", 217.75, -140, "priority")])
    ss.extend(chain("R", ["R0", "R1", "R2", "R3", "R4"], speed=STREET))
    add(row("A", 0, [-250, -130, 0, 110, 217.75], ["priority", "signal", "signal", "signal", "priority"], forward=2,
            back=2, speed=AVENUE, rank=2, trees=True))
    js_m, ss_m = row("M", 80, [-250, -130, 0, 110, 217.75], ["priority", "signal", "signal", "signal", "priority"],
                     speed=STREET)
    for street in ss_m[2:]:
        # Parked cars east of the avenue only: the western half is in view of two free-drive starts.
        street.parking = True
    add((js_m, ss_m))
    add(row("K", 142.75, [-130, 0, 110], ["priority", "signal", "priority"], speed=STREET))
    add(row("P", 192.25, [-250, -130, 0, 110, 217.75], ["priority", "signal", "signal", "signal", "priority"],
            speed=STREET, trees=True))
    add(row("N", 260, [-130, 0, 110], ["priority"] * 3, speed=STREET))
    ss.extend(chain("C1_", ["S0", "R1", "A1", "M1", "K0", "P1", "N0"], speed=STREET))
    ss.extend(chain("C2_", ["S1", "R2", "A2", "M2", "K1", "P2", "N1"], forward=2, back=2, speed=AVENUE, rank=2))
    ss.extend(chain("C3_", ["S2", "R3", "A3", "M3", "K2", "P3", "N2"], speed=STREET))
    # The west edge is one-way southwards, two lanes.
    ss.extend(chain("Wst", ["P0", "M0", "A0", "R0"], forward=2, back=0, speed=STREET))
    ss.extend(chain("E", ["R4", "A4", "M4", "P4"], speed=STREET))
    ss.append(S("CornerSW", "R0", "S0", via=[("arc", -210, -240, 40, -90, -180)], speed=BEND))
    ss.append(S("CornerSE", "S2", "R4", via=[("arc", 177.75, -240, 40, 180, 90)], speed=BEND))
    ss.append(S("CornerNE", "P4", "N2", via=[("arc", 177.75, 220, 40, 90, 0)], speed=BEND))
    ss.append(S("CornerNW", "N0", "P0", via=[("arc", -210, 220, 40, 0, -90)], speed=BEND))
    net = Network("map_1", js, ss)
    parks = [(-67, 40, 98, 52), (55, -72, 74, 104), (160, 230, 60, 40)]
    return net, parks, ["M23", "M34", "S01", "S12"], START_1
