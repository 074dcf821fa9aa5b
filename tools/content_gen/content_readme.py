"""The table of content/README.md: every file under content/, with the generator that makes it or
the word that it is hand-kept. A file that no generator made and that HAND_KEPT does not list is
refused, so nothing new lands in content/ unmarked."""

import os

from content_gen.content_tree import ContentError, source_path
from content_gen.doc_splice import splice

CONTENT = source_path("content")
README = os.path.join(CONTENT, "README.md")
TABLE_BEGIN = "<!-- content files: made by tools/make_content.py -->"
TABLE_END = "<!-- end of content files -->"

# The files edited by hand, by path under content/, with what each is.
HAND_KEPT = {
    "scenes/start.json": "the start screen the game opens on, then on to the menu",
    "scenes/menu.json": "the main menu with the showroom car, the mode and level buttons and the garage's panels",
    "scenes/free.json": "the one gameplay scene of all six modes: the player's car, the HUD, the pause menu; "
                        "its assembler builds the chosen mode's map and level",
    "scenes/demo_parking.json": "a still scene of the car in a bay, for looking at the renderer",
    "scenes/demo_ui.json": "a scene of UI pieces, for looking at the UI",
    "templates/cars/hatchback_physics.json": "the player's car as it drives: rigid body and collider, wheel "
                                             "colliders, controller, chase camera settings and sounds",
    "templates/cars/hatchback_model.json": "what the player's car looks like: body, cockpit, rims, spoilers, "
                                           "exhausts, plates and lights, which the garage switches",
    "templates/checkpoint/marker.json": "the marker the gameplay scene puts on a Checkpoint level's gates",
    "templates/demo/language_badge.json": "a badge whose picture follows the display language, which a test "
                                          "scenario puts into demo_ui",
    "templates/gameplay/suspension_slider.json": "the pause menu's suspension slider",
    "templates/menu/cross_promotion.json": "the menu's panel that shows another game",
    "templates/menu/garage_locks.json": "which garage choices stay behind a lock until the player unlocks them",
    "templates/menu/item_lock.json": "the lock put over a locked garage choice",
    "templates/menu/save_notice.json": "the menu's banner that tells the player once a run that progress "
                                       "won't be kept",
    "templates/more_games_panel.json": "the menu's panel of more games",
    "fonts/LICENSE-wqy-microhei.txt": "the font's copyright and licence (Apache-2.0 or GPL-3+ with the font "
                                      "exception), as Debian ships it",
}

# The files the build copies in (CMakeLists.txt), kept out of git: by path, with what each is.
COPIED_IN = {
    "fonts/wqy-microhei.ttc": "the game's font, WenQuanYi Micro Hei, copied in when the build is configured "
                              "from Debian's fonts-wqy-microhei (fonts/LICENSE-wqy-microhei.txt)",
}


def _on_disk():
    out = set()
    for folder, _, files in os.walk(CONTENT):
        out.update(os.path.join(folder, f) for f in files)
    return out


def _name(path):
    return os.path.relpath(path, CONTENT)


def _rows(made, files):
    """(path shown, made by, what it is) for each folder a generator makes whole, else for each
    run of files one generator makes in a folder, and for each hand-kept file."""
    rows = []
    folders = {}
    for path in files:
        folders.setdefault(os.path.dirname(path), []).append(path)
    for folder, paths in sorted(folders.items()):
        groups = {}
        for path in sorted(paths):
            if path in made:
                groups.setdefault(made[path], []).append(os.path.basename(path))
            elif _name(path) in HAND_KEPT:
                rows.append((f"`{_name(path)}`", "hand-kept", HAND_KEPT[_name(path)]))
            elif _name(path) in COPIED_IN:
                rows.append((f"`{_name(path)}`", "the build (`CMakeLists.txt`)", COPIED_IN[_name(path)]))
        for (makes, command), names in groups.items():
            where = "" if folder == CONTENT else _name(folder) + "/"
            if where and len(names) == len(paths):
                shown = f"`{where}`"
            elif len(names) <= 3:
                shown = ", ".join(f"`{where}{n}`" for n in names)
            else:
                shown = f"`{where}{names[0]}` … `{names[-1]}`"
            rows.append((shown, f"`{command}`", makes))
    return sorted(rows)


def generate(tree, made):
    """The README's table from `made` ({path: (what, command)}) and HAND_KEPT; raises ContentError
    naming each file under content/ that is neither, and each hand-kept one that is missing."""
    made = {p: m for p, m in made.items() if p.startswith(CONTENT + os.sep)}
    made[README] = ("this file; its table is made by tools/make_content.py from its list of generators",
                    "tools/make_content.py")
    files = _on_disk() | set(made) | {os.path.join(CONTENT, name) for name in COPIED_IN}
    problems = [f"content/{_name(p)}: made by no generator and not listed as hand-kept in {__name__}"
                for p in sorted(files) if p not in made and _name(p) not in HAND_KEPT and _name(p) not in COPIED_IN]
    problems += [f"content/{name}: listed as hand-kept in {__name__}, but not there"
                 for name in sorted(HAND_KEPT) if os.path.join(CONTENT, name) not in files]
    if problems:
        raise ContentError("\n".join(problems))
    table = "| file or folder | made by | what it is |\n| --- | --- | --- |\n"
    table += "".join(f"| {shown} | {by} | {what} |\n" for shown, by, what in _rows(made, files))
    text = splice(tree.read(README), TABLE_BEGIN, TABLE_END, table)
    if text is None:
        raise ContentError(f"{README}: no content table markers")
    tree.write(README, text)
