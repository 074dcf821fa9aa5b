#!/usr/bin/env python3
"""tools/check_layers.py shown bad trees: each probe adds one fault to a small tree that keeps the
rule, and the checker must fail naming the file and line of it. The real tree must pass."""

import os
import subprocess
import sys
import tempfile
import unittest

TOP = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CHECKER = os.path.join(TOP, "tools", "check_layers.py")

# One or two files in each layer, including as each layer may.
GOOD = {
    "CMakeLists.txt": "add_library(platform INTERFACE)\n",
    "platform/component.h": "#include <string>\n",
    "engine/core/access.h": '#include "platform/component.h"\n',
    "engine/render/renderer.h": '#include <GLES3/gl3.h>\n#include "engine/core/access.h"\n',
    "game/driving/steer.h": '#include <glm/vec2.hpp>\n#include "platform/component.h"\n',
    "game/menu/menu.cpp": '#include "driving/steer.h"\n',
    "planner/geometry.h": "#include <cmath>\n",
    "planner/level_data.cpp": '#include <nlohmann/json.hpp>\n#include "planner/geometry.h"\n',
    "app/app.cpp": '#include <SDL.h>\n#include "driving/steer.h"\n#include "engine/render/renderer.h"\n'
                   '#include "planner/geometry.h"\n',
}


def link(to):
    return ("link", to)


# What each probe shows, the files it adds, and each fault it must raise: where, and a word of why.
PROBES = [
    ("platform reaches the engine", {"platform/scene.h": '#include <vector>\n#include "engine/core/access.h"\n'},
     [("platform/scene.h:2", "crosses")]),
    ("the runtime reaches a backend", {"engine/core/scene.cpp": '#include "engine/render/renderer.h"\n'},
     [("engine/core/scene.cpp:1", "crosses")]),
    ("the engine reaches the game", {"engine/render/hud.cpp": '#include "game/driving/steer.h"\n'},
     [("engine/render/hud.cpp:1", "crosses")]),
    ("the game reaches the engine", {"game/driving/pedal.cpp": '#include "engine/core/access.h"\n'},
     [("game/driving/pedal.cpp:1", "crosses")]),
    ("the planner reaches the platform", {"planner/drive.cpp": '#include "planner/geometry.h"\n'
                                                               '#include "platform/component.h"\n'},
     [("planner/drive.cpp:2", "crosses")]),
    ("the app reaches outside src/", {"app/autoplay.cpp": '#include "park_levels/path_planner.h"\n'},
     [("app/autoplay.cpp:1", "not in src/")]),
    ("the game uses SDL", {"game/driving/touch.cpp": "#include <cmath>\n#include <SDL2/SDL.h>\n"},
     [("game/driving/touch.cpp:2", "not for the game layer")]),
    ("the planner uses Bullet", {"planner/world.cpp": "#include <btBulletDynamicsCommon.h>\n"},
     [("planner/world.cpp:1", "not for the planner layer")]),
    ("a climb out of a folder", {"game/driving/pedal.cpp": '#include "../engine/x.h"\n'},
     [("game/driving/pedal.cpp:1", "climbs")]),
    ("a path from the root of the disk", {"game/driving/pedal.cpp": '#include "/src/engine/core/access.h"\n'},
     [("game/driving/pedal.cpp:1", "root of the disk")]),
    ("an include through a macro", {"game/driving/pedal.cpp": "#define ACCESS <engine/core/access.h>\n"
                                                              "#include ACCESS\n"},
     [("game/driving/pedal.cpp:2", "macro")]),
    ("a cycle between two folders", {"game/modes/park/park.h": '#include "garage/garage.h"\n',
                                     "game/garage/garage.h": '#include <string>\n#include "modes/park/park.h"\n'},
     [("game/modes/park/park.h:1", "cycle"), ("game/garage/garage.h:2", "cycle")]),
    ("an .inl that reaches engine-private headers",
     {"game/driving/pedal.cpp": '#include "pedal.inl"\n',
      "game/driving/pedal.inl": '// the pedal\'s body\n#include "engine/core/access.h"\n'},
     [("game/driving/pedal.inl:2", "crosses"), ("game/driving/pedal.inl:1", "not a header")]),
    ("an angle include of the engine from the game", {"game/menu/view.cpp": "#include <engine/core/access.h>\n"},
     [("game/menu/view.cpp:1", "crosses")]),
    ("an angle include of a file src/ lacks", {"app/main.cpp": "#include <engine/core/gone.h>\n"},
     [("app/main.cpp:1", "not in src/")]),
    ("a new folder in no layer", {"shared/strings.h": "#include <string>\n"},
     [("shared/strings.h:1", "no layer")]),
    ("a non-source file", {"engine/services/android/Bridge.java": "package bay;\n"},
     [("engine/services/android/Bridge.java:1", "not a header")]),
    ("a folder linked in", {"game/kit": link("../engine/core")},
     [("game/kit:1", "link")]),
]


def run_checker(src):
    done = subprocess.run([sys.executable, CHECKER, src], capture_output=True, text=True)
    return done.returncode, done.stdout


def write_tree(top, files):
    for path, text in files.items():
        full = os.path.join(top, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        if isinstance(text, tuple):
            os.symlink(text[1], full)
        else:
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)


class CheckLayersTest(unittest.TestCase):
    def test_the_good_tree_and_the_real_tree_pass(self):
        with tempfile.TemporaryDirectory() as top:
            write_tree(top, GOOD)
            self.assertEqual(run_checker(top), (0, ""))
        code, said = run_checker(os.path.join(TOP, "src"))
        self.assertEqual(code, 0, said)

    def test_each_probe_fails_naming_the_file_and_line(self):
        for name, files, faults in PROBES:
            with self.subTest(name), tempfile.TemporaryDirectory() as top:
                write_tree(top, {**GOOD, **files})
                code, said = run_checker(top)
                self.assertEqual(code, 1, said)
                for where, why in faults:
                    self.assertTrue(any(line.startswith("src/%s: " % where) and why in line
                                        for line in said.splitlines()),
                                    "expected src/%s: ...%s... in:\n%s" % (where, why, said))


if __name__ == "__main__":
    unittest.main()
