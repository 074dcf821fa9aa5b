#!/usr/bin/env python3
"""Makes the two city maps, content/templates/city/map_0.json and map_1.json, from their street
plans in maps.py.

    tools/city/make_maps.py            # writes content/templates/city/
    tools/city/make_maps.py --check    # exit 1 if a written file is out of date
    tools/city/make_maps.py --out DIR  # writes DIR/map_0.json and DIR/map_1.json

Each map's network must be one strongly connected graph and every free-drive start must stand in
a lane with 40 m of it ahead; otherwise nothing is written and the exit code is 2.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)

from content_json import Output, template_text  # noqa: E402

import maps  # noqa: E402
from network import NetworkError  # noqa: E402
from scenery import City  # noqa: E402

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


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "content", "templates", "city"), help="folder to write")
    parser.add_argument("--check", action="store_true", help="compare with the files there instead of writing")
    args = parser.parse_args(argv)
    files = {}
    for which in ("map_0", "map_1"):
        try:
            files[which + ".json"] = template_text(build(which))
        except NetworkError as e:
            print(f"make_maps: {e}", file=sys.stderr)
            return 2
    out = Output(args.out, args.check)
    for name, text in files.items():
        out.write(name, text)
    return out.finish("make_maps")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
