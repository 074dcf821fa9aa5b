#!/usr/bin/env python3
"""The Android project against the code it wraps, checked on the desktop where no APK is built:
- the activity has a public `void NAME(String)` for every request the game sends (one missing
  is an error in the game's log on every call);
- the receiver's natives are the JNI functions the bridge defines (one missing crashes the app
  with UnsatisfiedLinkError on the service's first answer);
- the activity loads every shared library CMake makes, libmain.so last, and Gradle packages them;
- the manifest keeps the game landscape both ways, survives turning without a restart, asks for
  no permission beyond INTERNET and names an activity that exists;
- Gradle's SDL archive is CMake's (the Java half and the native half of SDL are one release).

Usage: android_project_test.py SOURCE_ROOT"""

import os
import re
import sys
import unittest
import xml.etree.ElementTree as ET

ROOT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
APP = os.path.join(ROOT, "android", "app")
JAVA = os.path.join(APP, "src", "main", "java", "org", "bayline", "game")
ANDROID_NS = "{http://schemas.android.com/apk/res/android}"


def read(*parts):
    with open(os.path.join(ROOT, *parts), encoding="utf-8") as f:
        return f.read()


def sources(folder):
    for base, _, files in os.walk(os.path.join(ROOT, folder)):
        for name in files:
            if name.endswith((".cpp", ".h")):
                with open(os.path.join(base, name), encoding="utf-8") as f:
                    yield f.read()


def requests_the_game_sends():
    """Every method name the game and engine request of the publisher service."""
    names = set()
    for text in sources("src"):
        for line in text.splitlines():
            for m in re.finditer(r'\bControl\("(\w+)"([^;]*)', line):
                # AdShow::Control(name, argument, test): a test request goes as "Test" + name.
                names.add(("Test" if re.search(r",\s*true\b", m.group(2)) else "") + m.group(1))
            names.update(re.findall(r'\brequest\("(\w+)"', line))
    return names


def public_string_methods(java):
    return set(re.findall(r"public\s+void\s+(\w+)\s*\(\s*(?:final\s+)?String\s+\w+\s*\)", java))


class AndroidProject(unittest.TestCase):
    def test_the_activity_answers_every_request(self):
        sent = requests_the_game_sends()
        self.assertIn("ADShowNative", sent, "the scan found the game's requests")
        self.assertIn("TestADShowVideo", sent, "a test request is named with its prefix")
        missing = sent - public_string_methods(read(JAVA, "BaylineActivity.java"))
        self.assertFalse(missing, f"BaylineActivity lacks public void NAME(String) for: {sorted(missing)}")

    def test_the_receiver_natives_are_the_bridges(self):
        bridge = read("src", "engine", "services", "android", "android_publisher.cpp")
        defined = set(re.findall(r"Java_org_bayline_game_PublisherReceiver_(\w+)\s*\(", bridge))
        declared = set(re.findall(r"public\s+static\s+native\s+void\s+(\w+)\s*\(", read(JAVA, "PublisherReceiver.java")))
        self.assertTrue(defined)
        self.assertEqual(declared, defined)

    def test_the_activity_loads_every_shared_library(self):
        java = read(JAVA, "BaylineActivity.java")
        libraries = re.findall(r'"([\w+]+)"', re.search(r"getLibraries\(\)\s*\{(.*?)\}", java, re.S).group(1))
        cmake = read("cmake", "android_dependencies.cmake")
        # Each library the activity loads is built shared.
        self.assertRegex(cmake, r"bay_options\(SDL_ ON SHARED\)")
        self.assertRegex(cmake, r"set\(BUILD_SHARED_LIBS ON\)\n(?:.*\n)*?FetchContent_MakeAvailable\(sdl2_ttf\)")
        self.assertRegex(cmake, r"set\(LIBTYPE SHARED")
        for needed in ("c++_shared", "SDL2", "SDL2_ttf", "openal"):
            self.assertIn(needed, libraries)
        self.assertEqual(libraries[-1], "main", "the game last, once what it links is loaded")
        self.assertRegex(read("src", "CMakeLists.txt"), r"OUTPUT_NAME main")
        # Gradle packages the targets it is told to build: each loaded library's (the C++ runtime
        # comes with the NDK).
        targets = re.search(r"targets\s+([^\n]+)", read("android", "app", "build.gradle")).group(1)
        target_of = {"main": "bayline_lib", "openal": "OpenAL"}
        packed = [target_of.get(name, name) for name in libraries if name != "c++_shared"]
        self.assertEqual(sorted(re.findall(r"'(\w+)'", targets)), sorted(packed))

    def test_the_manifest(self):
        manifest = ET.parse(os.path.join(APP, "src", "main", "AndroidManifest.xml")).getroot()
        permissions = {p.get(ANDROID_NS + "name") for p in manifest.iter("uses-permission")}
        self.assertEqual(permissions, {"android.permission.INTERNET"})
        activities = list(manifest.iter("activity"))
        self.assertEqual(len(activities), 1)
        activity = activities[0]
        self.assertEqual(activity.get(ANDROID_NS + "screenOrientation"), "sensorLandscape")
        changes = set(activity.get(ANDROID_NS + "configChanges").split("|"))
        self.assertLessEqual({"orientation", "screenSize", "screenLayout", "smallestScreenSize", "keyboardHidden"}, changes)
        name = activity.get(ANDROID_NS + "name").lstrip(".")
        self.assertTrue(os.path.isfile(os.path.join(JAVA, name + ".java")), name)
        self.assertIn("extends SDLActivity", read(JAVA, name + ".java"))
        es3 = [f for f in manifest.iter("uses-feature") if f.get(ANDROID_NS + "glEsVersion")]
        self.assertEqual([f.get(ANDROID_NS + "glEsVersion") for f in es3], ["0x00030000"])

    def test_gradle_and_cmake_take_one_sdl(self):
        gradle = read("android", "app", "build.gradle")
        cmake = read("cmake", "android_dependencies.cmake")
        url, sha = re.search(r"sdl: \[url: '([^']+)',\s*sha256: '([0-9a-f]{64})'", gradle).groups()
        self.assertRegex(cmake, r"bay_fetch\(sdl2 " + re.escape(url) + r"\s+" + sha + r"\)")
        self.assertIn("-DFETCHCONTENT_SOURCE_DIR_SDL2=", gradle)


if __name__ == "__main__":
    unittest.main()
