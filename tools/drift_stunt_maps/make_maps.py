#!/usr/bin/env python3
"""Makes the Drift and Stunt maps.

    tools/drift_stunt_maps/make_maps.py            # writes content/templates/drift/map.json and stunt/map.json
    tools/drift_stunt_maps/make_maps.py --check    # exit 1 if a written file is out of date
    tools/drift_stunt_maps/make_maps.py --out DIR  # writes DIR/drift/map.json and DIR/stunt/map.json

The gameplay scene instantiates each map at the origin and puts the car at the mode's start:
Drift at (532, 0, 354) heading 0, on the open asphalt pad; Stunt at (610, 0, 0) heading 0, at
the foot of the ramp lane.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)

from content_json import Output, template_text  # noqa: E402

import drift_map  # noqa: E402
import stunt_map  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(ROOT, "content", "templates"))
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    out = Output(args.out, args.check)
    out.write(os.path.join("drift", "map.json"), template_text(drift_map.map_template()))
    out.write(os.path.join("stunt", "map.json"), template_text(stunt_map.map_template()))
    return out.finish("make_maps.py")


if __name__ == "__main__":
    sys.exit(main())
