#!/usr/bin/env python3
"""Checks every file under src/ against the layering of docs/architecture.md.

Usage: check_layers.py SRC_DIR

Prints one line per fault, "src/FILE:LINE: why", and exits 1 if there is any:
- a file that is not a header or a source file (.h, .cpp; the build's CMakeLists.txt aside), or
  a link: an .inl or a folder linked in would carry includes past the rule unseen;
- a file in a folder that no layer holds (the layers are the table below);
- an include, quoted or in angle brackets and of any file kind, that names a file of src/ its
  layer may not see (the game reaching into the engine, the runtime into a backend, anything into
  app/), a file of src/ that is not there, a path out of its folder ("../engine/x.h") or from the
  root of the disk, or a macro the checker cannot follow;
- a system header that the layer may not use (SDL, GL, Bullet, OpenAL and SQLite are the
  engine's; the pure layers see the standard library and glm, the planner nlohmann-json too);
- a cycle between folders: every include on a loop of folders that include each other.
"""

import os
import re
import sys
from collections import defaultdict
from dataclasses import dataclass


@dataclass(frozen=True)
class Layer:
    holds: tuple  # its folders of src/, with their subfolders (the longest match wins)
    sees: tuple  # the folders of src/ its includes may name: its target's include root
    roots: tuple  # how its target reads an include's name, in order ("" is src/, "game" the game's root)
    system: tuple  # the system headers it may use: "std" for the standard library, or prefixes; None for any


# The layers, as src/CMakeLists.txt builds their include roots.
RUNTIME = ("engine/core", "engine/components", "engine/vehicle", "engine/assets")
PURE = ("std", "glm/")
LAYERS = {
    "platform": Layer(holds=("platform",), sees=("platform",), roots=("",), system=PURE),
    "runtime": Layer(holds=RUNTIME, sees=("platform",) + RUNTIME, roots=("",), system=PURE),
    "engine": Layer(holds=("engine",), sees=("platform", "engine"), roots=("",), system=None),
    "game": Layer(holds=("game",), sees=("platform", "game"), roots=("game", ""), system=PURE),
    "planner": Layer(holds=("planner",), sees=("planner",), roots=("",), system=PURE + ("nlohmann/",)),
    "autopilot": Layer(holds=("autopilot",), sees=("platform", "engine", "game", "planner", "autopilot"),
                       roots=("", "game"), system=PURE),
    "app": Layer(holds=("app",), sees=("platform", "engine", "game", "planner", "autopilot", "app"),
                 roots=("", "game"), system=None),
}
SOURCE_KINDS = (".h", ".cpp")
BUILD_FILES = ("CMakeLists.txt",)

STANDARD = set("""
algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono
cinttypes climits clocale cmath codecvt compare complex concepts condition_variable coroutine csetjmp
csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception
execution expected filesystem format forward_list fstream functional future initializer_list iomanip
ios iosfwd iostream istream iterator latch limits list locale map memory memory_resource mutex new
numbers numeric optional ostream queue random ranges ratio regex scoped_allocator semaphore set
shared_mutex source_location span sstream stack stdexcept stop_token streambuf string string_view
syncstream system_error thread tuple type_traits typeindex typeinfo unordered_map unordered_set
utility valarray variant vector version
""".split())

INCLUDE = re.compile(r'^\s*#\s*include\b\s*(.*)')
NAMED = re.compile(r'([<"])([^>"]+)[>"]')


def under(path, folder):
    return path == folder or path.startswith(folder + "/")


def layer_of(folder):
    """The name of the layer holding a folder of src/, or None."""
    best, length = None, -1
    for name, layer in LAYERS.items():
        for held in layer.holds:
            if under(folder, held) and len(held) > length:
                best, length = name, len(held)
    return best


def resolve(src, folder, quote, name, layer):
    """The file of src/ an include names, as the layer's target finds it, or None."""
    bases = ((folder,) if quote == '"' else ()) + layer.roots
    for base in bases:
        path = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(src, path)):
            return path
    return None


def system_allowed(layer, name):
    if layer.system is None:
        return True
    return any(name in STANDARD if kind == "std" else name.startswith(kind) for kind in layer.system)


def check_include(src, folder, layer_name, rest):
    """(fault or None, the file of src/ it names or None) for the text after one `#include`."""
    layer = LAYERS[layer_name]
    m = NAMED.match(rest)
    if not m:
        return "#include %s is a macro or malformed; name the file" % rest.strip(), None
    quote, name = m.groups()
    shown = '"%s"' % name if quote == '"' else "<%s>" % name
    if os.path.isabs(name):
        return "%s names a path from the root of the disk; include by the layer's root" % shown, None
    if ".." in name.replace("\\", "/").split("/"):
        return "%s climbs out of its folder; include by the layer's root" % shown, None
    target = resolve(src, folder, quote, name, layer)
    if target is None:
        names_src = os.path.isdir(os.path.join(src, name.split("/")[0])) and "/" in name
        if quote == '"' or names_src:
            return "%s is not in src/" % shown, None
        if not system_allowed(layer, name):
            return "%s is not for the %s layer (its system headers: %s)" % (
                shown, layer_name, ", ".join("the standard library" if k == "std" else k for k in layer.system)), None
        return None, None
    if not any(under(target, seen) for seen in layer.sees):
        return "%s crosses the layering: the %s layer may not see %s" % (
            shown, layer_name, os.path.dirname(target) or target), None
    return None, target


def check(src):
    faults = []
    edges = defaultdict(dict)  # folder -> {included folder: ("src/FILE:LINE", the include as written)}
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for d in dirs:
            if os.path.islink(os.path.join(root, d)):
                faults.append("src/%s:1: is a link; src/ holds its files itself"
                              % os.path.relpath(os.path.join(root, d), src))
        for f in sorted(files):
            path = os.path.relpath(os.path.join(root, f), src)
            where = "src/%s" % path
            if f in BUILD_FILES:
                continue
            if os.path.islink(os.path.join(src, path)):
                faults.append("%s:1: is a link; src/ holds its files itself" % where)
                continue
            if not f.endswith(SOURCE_KINDS):
                faults.append("%s:1: is not a header or source file (%s)" % (where, ", ".join(SOURCE_KINDS)))
            folder = os.path.dirname(path)
            layer = layer_of(folder)
            if layer is None:
                faults.append("%s:1: src/%s is in no layer; the layers are at the top of tools/check_layers.py"
                              % (where, folder))
                continue
            with open(os.path.join(src, path), encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    at = "%s:%d" % (where, number)
                    fault, target = check_include(src, folder, layer, m.group(1))
                    if fault:
                        faults.append("%s: %s" % (at, fault))
                        continue
                    to = os.path.dirname(target) if target else None
                    if to is not None and to != folder and to not in edges[folder]:
                        edges[folder][to] = (at, m.group(1).strip())
    faults += cycles(edges)
    return faults


def cycles(edges):
    """One fault per include on a cycle between folders (Tarjan's strongly connected components)."""
    index, low, stack, on, out, counter = {}, {}, [], set(), [], [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in edges.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                members = ", ".join(sorted(group))
                for a in sorted(group):
                    for b in sorted(edges.get(a, {})):
                        if b in group:
                            at, written = edges[a][b]
                            out.append("%s: %s is on a cycle between folders %s (%s -> %s)"
                                       % (at, written, members, a, b))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return out


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        print("usage: check_layers.py SRC_DIR", file=sys.stderr)
        return 2
    faults = check(os.path.abspath(sys.argv[1]))
    for fault in faults:
        print(fault)
    if faults:
        print("%d layering fault(s); the rule is in docs/architecture.md" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
