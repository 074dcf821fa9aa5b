"""Makes the Drift and Stunt maps.

    python3 -m content_gen.drift_stunt_maps.make_maps            # from tools/: writes content/templates/drift/map.json
                                                                 # and stunt/map.json
    python3 -m content_gen.drift_stunt_maps.make_maps --check    # exit 1 if a written file is out of date
    python3 -m content_gen.drift_stunt_maps.make_maps --out DIR  # writes DIR/drift/map.json and DIR/stunt/map.json

The gameplay scene instantiates each map at the origin and puts the car at the mode's start:
Drift at (532, 0, 354) heading 0, on the open asphalt pad; Stunt at (610, 0, 0) heading 0, at
the foot of the ramp lane.
"""

import os
import sys

from content_gen import generator_cli
from content_gen.content_json import template_text
from content_gen.content_tree import source_path
from content_gen.drift_stunt_maps import drift_map, stunt_map

OUT = source_path("content", "templates")


def generate(tree, out=OUT):
    tree.write(os.path.join(out, "drift", "map.json"), template_text(drift_map.map_template()))
    tree.write(os.path.join(out, "stunt", "map.json"), template_text(stunt_map.map_template()))


def main(argv=None):
    return generator_cli.run_into_folder("drift_stunt_maps.make_maps", __doc__, generate, OUT, argv)


if __name__ == "__main__":
    sys.exit(main())
