"""Makes the two city maps, content/templates/city/map_0.json and map_1.json, from their street
plans in maps.py.

    python3 -m content_gen.city.make_maps            # from tools/: writes content/templates/city/
    python3 -m content_gen.city.make_maps --check    # exit 1 if a written file is out of date
    python3 -m content_gen.city.make_maps --out DIR  # writes DIR/map_0.json and DIR/map_1.json

Each map's network must be one strongly connected graph and every free-drive start must stand in
a lane with 40 m of it ahead; otherwise nothing is written and the exit code is 2.
"""

import os
import sys

from content_gen import generator_cli
from content_gen.city import maps
from content_gen.city.network import NetworkError
from content_gen.city.scenery import City
from content_gen.content_json import template_text
from content_gen.content_tree import source_path

OUT = source_path("content", "templates", "city")
CLEAR_AHEAD = 40.0


def check_starts(net, starts):
    for k, (x, z, h) in enumerate(starts):
        found = net.nearest_lane((x, z), h)
        if found is None or found[0] > 0.5:
            raise NetworkError(f"{net.name}: start {k} ({x}, {z}) heading {h} is not on a lane going that way")
        if found[2] < CLEAR_AHEAD:
            raise NetworkError(f"{net.name}: start {k} ({x}, {z}) has only {found[2]:.1f} m of lane ahead")


def build(which):
    net, parks, bays_on, starts = getattr(maps, which)()
    check_starts(net, starts)
    city = City(net, parks, bays_on)
    root = city.template("Map_" + which[-1])
    if not city.bays:
        raise NetworkError(f"{which}: no parking bay left free for a destination")
    return root


def generate(tree, out=OUT):
    for which in ("map_0", "map_1"):
        tree.write(os.path.join(out, which + ".json"), template_text(build(which)))


def main(argv=None):
    return generator_cli.run_into_folder("city.make_maps", __doc__, generate, OUT, argv)


if __name__ == "__main__":
    sys.exit(main())
