"""Makes the three level-list scenes, level_park, level_career and level_cp, each with its 40
level buttons in a grid of 8 by 5 over a view of the Park lot.

    python3 -m content_gen.level_lists.make_level_lists          # from tools/: writes content/scenes/level_*.json
    python3 -m content_gen.level_lists.make_level_lists --check  # exit 1 if a written file is out of date

A button is named with its level number 1..40 (the level components read it from the name). Park
buttons show the stars won; every button past the first carries a lock that goes once the level
before it has been won.
"""

import math
import os
import sys

from content_gen import generator_cli
from content_gen.content_json import num, scene_text
from content_gen.content_tree import source_path

OUT = source_path("content", "scenes")

LEVELS = 40
COLUMNS = 8
BUTTON = (170, 140)
GAP = 26
GRID_CENTRE_Y = -44

PANEL = "#1C2430D9"
ACCENT = "#2E9BFF"
ACCENT_LIP = "#1D6DC0"
LOCKED = "#1C2430"  # opaque: the number and stars under a lock must not show through
LOCK_ICON = "#C9D1DB"

# Scene, level component, progress key prefix, title, subtitle, stars shown. Texts the player
# reads are (English, Chinese) pairs; the game shows the one of the display language.
LISTS = [
    ("level_park", "Level_Park", "p_", ("PARK", "停车"),
     ("Stop in the green bay before the time runs out", "在时间用完前停进绿色车位"), True),
    ("level_career", "Level_Career", "career_", ("CAREER", "生涯"),
     ("Drive through town and keep to the rules", "穿过城区，遵守交通规则"), False),
    ("level_cp", "Level_Cp", "cp_", ("CHECKPOINT", "检查点"),
     ("Reach every gate before the clock stops", "在倒计时结束前通过每一道关门"), False),
]
LOADING = ("LOADING…", "加载中…")


def rect(anchor=(0.5, 0.5), size=(100, 100), pivot=None, anchor_max=None):
    """A UiRect, leaving out what the defaults say (anchors and pivot in the middle)."""
    r = {"type": "UiRect"}
    pivot = pivot if pivot is not None else anchor
    if list(anchor) != [0.5, 0.5] or anchor_max:
        r["anchorMin"] = list(anchor)
        r["anchorMax"] = list(anchor_max or anchor)
    if list(pivot) != [0.5, 0.5]:
        r["pivot"] = list(pivot)
    r["size"] = list(size)
    return r


def stretch(inset=0):
    return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-2 * inset, -2 * inset]}


def text(value, size, color="#FFFFFF", align="center", **extra):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "align": align}
    t.update(extra)
    return t


def bilingual(texts):
    """The label that shows the English or the Chinese text of a pair by the display language."""
    english, chinese = texts
    return {"type": "LanguageTextComponent", "ChineseText": chinese, "EnglishText": english}


def image(color, radius=0, sprite=None, touches=True):
    i = {"type": "Image", "color": color}
    if sprite:
        i["sprite"] = sprite
    if radius:
        i["cornerRadius"] = radius
    if not touches:
        i["raycastTarget"] = False
    return i


def look_at(eye, target):
    """Rotation [pitch, heading, 0] of a camera at `eye` looking at `target`."""
    dx, dy, dz = (t - e for t, e in zip(target, eye))
    return [num(math.degrees(math.atan2(-dy, math.hypot(dx, dz))), 2), num(math.degrees(math.atan2(dx, dz)), 2), 0]


def backdrop():
    eye = (-46, 38, -70)
    return [
        {"name": "Camera", "position": list(eye), "rotation": look_at(eye, (0, 0, -6)),
         "components": [{"type": "Camera", "fieldOfView": 50, "farClip": 260}]},
        {"name": "Sun", "rotation": [40, 125, 0], "components": [{"type": "Light", "shadowDistance": 90}]},
        {"name": "SkyLight", "components": [{"type": "Light", "kind": "hemisphere"}]},
        {"name": "Sky", "components": [{"type": "Sky", "fogStart": 0.6}]},
        {"template": "park/map", "name": "Lot"},
    ]


def lock(n, prefix):
    return {"name": "Lock", "components": [stretch(), image(LOCKED, 24), {"type": "Locks", "str": prefix}],
            "children": [
                {"name": "Shackle", "position": [0, 22, 0],
                 "components": [rect(size=(44, 50)), image(LOCK_ICON, sprite="ring", touches=False)]},
                {"name": "Body", "position": [0, -2, 0],
                 "components": [rect(size=(60, 46)), image(LOCK_ICON, 9, touches=False)]},
                {"name": "Keyhole", "position": [0, 0, 0],
                 "components": [rect(size=(12, 16)), image(LOCKED, 6, touches=False)]},
                {"name": "Number", "position": [0, 10, 0],
                 "components": [rect((0.5, 0), (150, 36), (0.5, 0)), text(str(n), 28, LOCK_ICON)]}]}



def button(n, component, prefix, stars):
    col, row = (n - 1) % COLUMNS, (n - 1) // COLUMNS
    rows = (LEVELS + COLUMNS - 1) // COLUMNS
    x = (col - (COLUMNS - 1) / 2) * (BUTTON[0] + GAP)
    y = ((rows - 1) / 2 - row) * (BUTTON[1] + GAP)
    face = {"name": "Face", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, -8]},
        image(ACCENT, 22, touches=False)]}
    number = {"name": "Number", "position": [0, 18 if stars else 4, 0],
              "components": [rect(size=(BUTTON[0], 80)), text(str(n), 60)]}
    kids = [face, number]
    if stars:
        kids.append({"name": "Stars", "position": [0, 18, 0], "components": [
            rect((0.5, 0), (120, 40), (0.5, 0)),
            image("#FFFFFF00", sprite="stars_0", touches=False),
            {"type": "RawImage", "raycastTarget": False},
            {"type": "LevelStar", "starTex": ["stars_0", "stars_1", "stars_2", "stars_3"]},
            {"type": "StarRow"}]})
    if n > 1:
        kids.append(lock(n, prefix))
    return {"name": str(n), "position": [num(x), num(y), 0], "components": [
        rect(size=BUTTON), image(ACCENT_LIP, 24),
        # The lock overlay shows that a level is shut; the button itself is not dimmed.
        {"type": "Button", "onClick": f"Canvas/Grid/{n}/{component}.Bas", "disabledTint": "#FFFFFF"},
        {"type": component, "loading": "Canvas/Loading"}], "children": kids}


def canvas(component, prefix, title, subtitle, stars):
    header = [
        {"name": "Shade", "components": [stretch(), image("#0E15208C", touches=False)]},
        {"name": "Back", "position": [40, -40, 0], "components": [
            rect((0, 1), (110, 110)), image(PANEL, sprite="circle"), {"type": "Button", "onClick": "Canvas/Back/BackToMenu.Back"},
            {"type": "BackToMenu"}],
         "children": [{"name": "Icon", "components": [rect(size=(64, 64)), image("#FFFFFF", sprite="arrow_left", touches=False)]}]},
        {"name": "Title", "position": [0, -34, 0], "components": [rect((0.5, 1), (1200, 80)), text(title[0], 64), bilingual(title)]},
        {"name": "Subtitle", "position": [0, -112, 0],
         "components": [rect((0.5, 1), (1200, 44)), text(subtitle[0], 28, "#C9D1DB"), bilingual(subtitle)]},
    ]
    grid = {"name": "Grid", "position": [0, GRID_CENTRE_Y, 0], "components": [rect(size=(1600, 840))],
            "children": [button(n, component, prefix, stars) for n in range(1, LEVELS + 1)]}
    loading = {"name": "Loading", "active": False, "components": [stretch(), image("#0E1520F2"), {"type": "LoadingView"}],
               "children": [{"name": "Text", "components": [
                   stretch(), text(LOADING[0], 36, verticalAlign="middle"), bilingual(LOADING)]}]}
    return {"name": "Canvas", "components": [{"type": "Canvas"}], "children": header + [grid, loading]}


# Decides the display language in whichever scene the game starts in; later ones remove themselves.
LANGUAGE_MANAGER = {"name": "LanguageManager", "components": [{"type": "LanguageManager"}]}


def generate(tree, out=OUT):
    for scene, component, prefix, title, subtitle, stars in LISTS:
        objects = [LANGUAGE_MANAGER] + backdrop() + [canvas(component, prefix, title, subtitle, stars)]
        tree.write(os.path.join(out, scene + ".json"), scene_text(objects))


def main(argv=None):
    return generator_cli.run_into_folder("level_lists.make_level_lists", __doc__, generate, OUT, argv)


if __name__ == "__main__":
    sys.exit(main())
