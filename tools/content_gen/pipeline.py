"""Every content generator, in the one order they run in (tools/make_content.py runs them)."""

from collections import namedtuple

from content_gen import content_readme
from content_gen.career_levels import make_levels as career_levels
from content_gen.checkpoint_levels import make_levels as checkpoint_levels
from content_gen.city import make_maps as city_maps
from content_gen.content_tree import ContentError
from content_gen.drift_stunt_maps import make_maps as drift_stunt_maps
from content_gen.garage import make_panels as garage_panels
from content_gen.level_lists import make_level_lists as level_lists
from content_gen.park_levels import make_templates as park_levels

# `after`: the steps whose files this one reads, which must therefore run before it; `why` says
# what it reads. `makes`: what its files are, for content/README.md.
Step = namedtuple("Step", "name module after why makes")

# The one order the generators run in. The Career and Checkpoint levels are routed through the
# lanes of the city maps, so the maps come first and the levels see the maps of the same run; the
# other steps read only their own sources.
STEPS = [
    Step("city maps", city_maps, (), "its street plans (city/maps.py) alone",
         "the two city maps of Career, Checkpoint and Free drive, with their lanes, lights and bays"),
    Step("career levels", career_levels, ("city maps",),
         "routes each level through the lanes and bays of the city maps; keeps its table in docs/levels.md",
         "the 40 Career levels: start, bay, red-light zones, wrong-road areas, hints and route"),
    Step("checkpoint levels", checkpoint_levels, ("city maps",),
         "draws each drive from the lanes of the city maps; keeps its table in docs/levels.md",
         "the 40 Checkpoint levels: start, gates, time pickup, limit and drive"),
    Step("park levels", park_levels, (), "tools/content_gen/park_levels/levels.json alone",
         "the Park lot and the 40 Park levels"),
    Step("drift and stunt maps", drift_stunt_maps, (), "their pieces alone", "the Drift map and the Stunt park"),
    Step("level lists", level_lists, (), "their layout alone",
         "the level-list scenes of Park, Career and Checkpoint"),
    Step("garage panels", garage_panels, (), "the garage table (garage/panels_table.py) alone",
         "the main menu's garage: the hub and a panel per section"),
]


def check_order(steps):
    """Raises ValueError when a step runs before a step it reads from."""
    seen = set()
    for step in steps:
        for needed in step.after:
            if needed not in seen:
                raise ValueError(f"{step.name} reads the files of {needed}, which must run before it")
        seen.add(step.name)


def command(step):
    return "python3 -m " + step.module.__name__


def run(tree):
    """Runs every step into the tree, then makes the table of content/README.md from which step
    made each file. Raises ContentError, naming the step, on input a step refuses."""
    check_order(STEPS)
    made_by = {}
    for step in STEPS:
        before = set(tree.made)
        try:
            step.module.generate(tree)
        except ContentError as e:
            raise ContentError(f"{step.name}: {e}")
        for path in set(tree.made) - before:
            made_by[path] = step
    content_readme.generate(tree, {p: (s.makes, command(s)) for p, s in made_by.items()})
