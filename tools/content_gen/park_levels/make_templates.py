"""Makes the Park map and the 40 Park level templates from tools/content_gen/park_levels/levels.json.

    python3 -m content_gen.park_levels.make_templates            # from tools/: writes content/templates/park/
    python3 -m content_gen.park_levels.make_templates --check    # exit 1 if a written file is out of date
    python3 -m content_gen.park_levels.make_templates --out DIR  # writes DIR/map.json, DIR/level_01.json, ...

Level N (index N-1) becomes park/level_NN: a root with the car's start (CarPosition), the bay
named "finish", the time-limit pin and one object tagged "engel" per obstacle, with a model and a
collider of the size levels.json gives. The output depends on levels.json alone.
"""

import json
import os
import sys

from content_gen import generator_cli
from content_gen.content_json import heading, num, template_text, vec
from content_gen.content_tree import ContentError, source_path
from content_gen.park_levels.park_map import map_template
from content_gen.scene_pieces import box_collider, renderer

# The level data stays beside the level checker, which reads it too.
LEVELS = source_path("tools", "content_gen", "park_levels", "levels.json")
OUT = source_path("content", "templates", "park")

# Standard [width, length] of the kinds whose size levels.json fixes (docs/levels.md).
STANDARD_SIZE = {"cone": (0.4, 0.4), "bollard": (0.3, 0.3), "barrier": (2.0, 0.5), "parkedCar": (1.8, 4.1),
                 "pillar": (0.5, 0.5), "planter": (1.0, 2.0)}
OBJECT_NAME = {"cone": "Cone", "bollard": "Bollard", "barrier": "Barrier", "parkedCar": "ParkedCar",
               "pillar": "Pillar", "planter": "Planter", "wall": "Wall", "kerb": "Kerb"}

# Colliders reach well above the car body's underside (0.25 m), so touching any obstacle counts.
WALL_HEIGHT = 1.2
KERB_COLLIDER_HEIGHT = 0.6
PILLAR_HEIGHT = 3.2
PLANTER_HEIGHT = 0.5

CAR_COLOURS = ["#C0392B", "#2E9BFF", "#F4C430", "#3A3D42", "#7D8A96", "#E8E8E8", "#2F6B3A", "#8E44AD",
               "#E67E22", "#1F3A5F", "#B03A5B"]

BAY_GLOW = "#39D35355"
BAY_GLOW_EMISSION = "#2A9A3C"


def obstacle(kind, name, x, z, h, size, level, n):
    """One obstacle: its object stands on the ground at the obstacle's centre, turned to its heading."""
    width, length = size
    o = {"name": name, "tag": "engel", "position": vec(x, 0, z)}
    rot = h
    kids = []
    if kind == "cone":
        rot = h + (n * 23) % 90  # round: a turn of its square foot only makes rows look less stiff
        comps = [renderer("traffic_cone"),
                 {"type": "CylinderCollider", "radius": num(width / 2), "height": 0.7, "center": [0, 0.35, 0]}]
    elif kind == "bollard":
        comps = [{"type": "CylinderCollider", "radius": num(width / 2), "height": 0.9, "center": [0, 0.45, 0]}]
        kids = [{"name": "Post", "position": [0, 0.45, 0],
                 "components": [renderer("cylinder", radius=num(width / 2), height=0.9, color="#3A3D42", smoothness=0.4)]},
                {"name": "Band", "position": [0, 0.72, 0],
                 "components": [renderer("cylinder", radius=num(width / 2 + 0.005), height=0.12, color="#F4C430",
                                         smoothness=0.5)]}]
    elif kind == "barrier":
        comps = [renderer("barrier", size=vec(width, 1, 1)), box_collider((width, 0.9, length), 0.45)]
    elif kind == "parkedCar":
        comps = [renderer("car", style=(level * 3 + n * 5) % 11, color=CAR_COLOURS[(level * 7 + n * 3) % len(CAR_COLOURS)]),
                 box_collider((width, 1.45, length), 0.725)]
    elif kind == "pillar":
        comps = [box_collider((width, PILLAR_HEIGHT, length), PILLAR_HEIGHT / 2)]
        kids = [{"name": "Column", "position": vec(0, PILLAR_HEIGHT / 2, 0),
                 "components": [renderer("box", size=vec(width, PILLAR_HEIGHT, length), color="#B8B4AC",
                                         texture="concrete", worldMapped=True, tiling=[0.5, 0.5])]},
                {"name": "Band", "position": [0, 0.45, 0],
                 "components": [renderer("box", size=vec(width + 0.02, 0.9, length + 0.02), color="#F4C430")]}]
    elif kind == "planter":
        comps = [box_collider((width, PLANTER_HEIGHT + 0.1, length), (PLANTER_HEIGHT + 0.1) / 2)]
        kids = [{"name": "Box", "position": vec(0, PLANTER_HEIGHT / 2, 0),
                 "components": [renderer("box", size=vec(width, PLANTER_HEIGHT, length), color="#B8B4AC",
                                         texture="concrete", worldMapped=True, tiling=[0.5, 0.5])]},
                {"name": "Soil", "position": vec(0, PLANTER_HEIGHT + 0.01, 0),
                 "components": [renderer("box", size=vec(width - 0.16, 0.03, length - 0.16), color="#5A4632",
                                         castShadows=False)]}]
        shrubs = max(1, int(length / 0.9))
        for k in range(shrubs):
            along = (k + 0.5) / shrubs * length - length / 2
            kids.append({"name": f"Shrub_{k + 1}", "position": vec(0, PLANTER_HEIGHT + 0.3, along),
                         "components": [renderer("sphere", radius=num(min(width, 0.9) * 0.42), segments=10,
                                                 color="#5E9B45")]})
    elif kind == "wall":
        rot = h - 90  # the model runs along its X; the data's length runs along the heading
        comps = [renderer("wall", size=vec(length, WALL_HEIGHT, width)), box_collider((length, WALL_HEIGHT, width), WALL_HEIGHT / 2)]
    elif kind == "kerb":
        rot = h - 90
        comps = [renderer("kerb", size=vec(length, 1, 1)), box_collider((length, KERB_COLLIDER_HEIGHT, width), KERB_COLLIDER_HEIGHT / 2)]
    else:
        raise ValueError(f"level {level}: no model for obstacle kind {kind!r}")
    if heading(rot) != 0:
        o["rotation"] = [0, heading(rot), 0]
    o["components"] = comps
    if kids:
        o["children"] = kids
    return o


def spread(level):
    """The level's obstacles one by one, rows spread out, in file order."""
    for entry in level.get("obstacles", []):
        kind = entry["kind"]
        if kind not in OBJECT_NAME:
            raise ValueError(f"level {level['index']}: unknown obstacle kind {kind!r}")
        size = entry.get("size") or STANDARD_SIZE.get(kind)
        if size is None:
            raise ValueError(f"level {level['index']}: a {kind} needs a size")
        step = entry.get("step", [0, 0])
        for k in range(entry.get("count", 1)):
            yield kind, entry["pos"][0] + k * step[0], entry["pos"][1] + k * step[1], entry.get("heading", 0), size


def finish(bay):
    w, l = bay["size"]
    cx, cz = bay["centre"]
    o = {"name": "finish", "position": vec(cx, 0, cz)}
    if heading(bay.get("heading", 0)) != 0:
        o["rotation"] = [0, heading(bay.get("heading", 0)), 0]
    o["children"] = [
        {"name": "Outline", "components": [renderer("bay_outline", size=vec(w, 1, l))]},
        {"name": "Glow", "position": [0, 0.012, 0],
         "components": [renderer("plane", size=vec(w - 0.3, 1, l - 0.3), color=BAY_GLOW, emission=BAY_GLOW_EMISSION,
                                 castShadows=False, receiveShadows=False)]},
        {"name": "Marker", "position": [0, 2.2, 0], "scale": 1.4,
         "components": [renderer("marker", castShadows=False),
                        {"type": "IdleMotion", "bobHeight": 0.25, "bobSeconds": 1.6, "degreesPerSecond": 90}]}]
    return o


def level_template(level):
    index = level["index"]
    x, _, z = level["carPos"]
    rot = int(level["rot"])
    counts = {}
    obstacles = []
    for n, (kind, ox, oz, h, size) in enumerate(spread(level)):
        counts[kind] = counts.get(kind, 0) + 1
        obstacles.append(obstacle(kind, f"{OBJECT_NAME[kind]}_{counts[kind]}", ox, oz, h, size, index, n))
    pin = {"name": "StartPin", "position": vec(x, 0, z)}
    if heading(rot) != 0:
        pin["rotation"] = [0, heading(rot), 0]
    # The pin's trigger covers the car at its start: the car drives off through it.
    pin["components"] = [{"type": "DestroyPin", "timer": num(level.get("timer", 90))},
                         {"type": "BoxCollider", "isTrigger": True, "size": [3, 2, 6], "center": [0, 1, 0]}]
    return {"name": f"ParkLevel_{index + 1:02d}",
            "components": [{"type": "CarPosition", "carPos": vec(x, 0, z), "rot": rot}],
            "children": [finish(level["bay"]), pin] + obstacles}


def generate(tree, levels_path=LEVELS, out=OUT):
    try:
        data = json.loads(tree.read(levels_path))
    except ValueError as e:
        raise ContentError(f"can't read {levels_path}: {e}")
    lot = data.get("lot", {})
    levels = sorted(data.get("levels", []), key=lambda L: L.get("index", -1))
    if [L.get("index") for L in levels] != list(range(len(levels))):
        raise ContentError(f"{levels_path}: level indices must run 0, 1, 2, ... without gaps")
    tree.write(os.path.join(out, "map.json"),
               template_text(map_template(lot.get("halfSize", 60), lot.get("wallThickness", 0.3))))
    for level in levels:
        try:
            text = template_text(level_template(level))
        except KeyError as e:
            raise ContentError(f"{levels_path}: level {level['index']}: missing {e}")
        except (TypeError, ValueError) as e:
            raise ContentError(f"{levels_path}: {e}")
        tree.write(os.path.join(out, f"level_{level['index'] + 1:02d}.json"), text)


def main(argv=None):
    def options(parser):
        parser.add_argument("--levels", default=LEVELS, help="the level file")
        parser.add_argument("--out", default=OUT, help="folder to write")

    # Nothing is written unless every level could be made.
    return generator_cli.run("park_levels.make_templates", __doc__, lambda tree, a: generate(tree, a.levels, a.out),
                             options, argv)


if __name__ == "__main__":
    sys.exit(main())
