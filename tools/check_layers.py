#!/usr/bin/env python3
"""Checks every #include under src/ against the layering of docs/architecture.md.

Usage: check_layers.py SRC_DIR

Prints one line per fault, "FILE:LINE: why", and exits 1 if there is any:
- an include that reaches a folder its layer may not see (the game reaching into the engine,
  the runtime into a backend, anything into app/ or the game, a relative path out of a folder);
- a system header that the layer may not use (the game and the runtime see only the standard
  library and glm; SDL, GL, Bullet, OpenAL and SQLite are the engine's);
- a cycle between folders: two folders that include each other, directly or round a loop.
"""

import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# The folders of the runtime library: the object model, the built-in components and the kit.
RUNTIME = ("engine/core", "engine/components", "engine/vehicle", "engine/assets")

# What each layer may include, as folder prefixes of src/ ("" stands for the game's own root).
ALLOWED = {
    "platform": ("platform",),
    "runtime": ("platform",) + RUNTIME,
    "engine": ("platform", "engine"),
    "game": ("platform", "game"),
    "app": ("platform", "engine", "game", "app"),
}
# Layers limited to the standard library and glm among the system headers.
PURE = {"platform", "runtime", "game"}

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


def layer_of(folder):
    if folder == "platform" or folder.startswith("platform/"):
        return "platform"
    if any(folder == r or folder.startswith(r + "/") for r in RUNTIME):
        return "runtime"
    for top in ("engine", "game", "app"):
        if folder == top or folder.startswith(top + "/"):
            return top
    return None


def resolve(src, folder, name):
    """The src/-relative path an include names, as the target's include root finds it."""
    here = os.path.normpath(os.path.join(folder, name))
    if os.path.exists(os.path.join(src, here)):
        return here  # beside the including file (or a relative path out of it)
    if layer_of(folder) in ("game", "app"):
        in_game = os.path.normpath(os.path.join("game", name))
        if os.path.exists(os.path.join(src, in_game)):
            return in_game  # the game's root: "controls/steering_wheel.h"
    return os.path.normpath(name)


def allowed(layer, target):
    return any(target == p or target.startswith(p + "/") for p in ALLOWED[layer])


def check(src):
    faults = []
    edges = defaultdict(dict)  # folder -> {included folder: (file, line)}
    for root, _, files in os.walk(src):
        for f in sorted(files):
            if not f.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(root, f), src)
            folder = os.path.dirname(path)
            layer = layer_of(folder)
            if layer is None:
                continue
            with open(os.path.join(src, path), encoding="utf-8") as text:
                for number, line in enumerate(text, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    where = "src/%s:%d" % (path, number)
                    quote, name = m.groups()
                    if quote == "<":
                        if layer in PURE and name not in STANDARD and not name.startswith("glm/"):
                            faults.append("%s: <%s> is not for the %s layer (standard library and glm only)"
                                          % (where, name, layer))
                        continue
                    target = resolve(src, folder, name)
                    if name.startswith("..") or target.startswith(".."):
                        faults.append('%s: "%s" climbs out of its folder; include by the layer\'s root' % (where, name))
                        continue
                    if not os.path.exists(os.path.join(src, target)):
                        if layer != "app":  # the app alone builds on the tools' libraries
                            faults.append('%s: "%s" is not in src/' % (where, name))
                        continue
                    if not allowed(layer, target):
                        faults.append('%s: "%s" crosses the layering: the %s layer may not see %s'
                                      % (where, name, layer, os.path.dirname(target) or target))
                        continue
                    to = os.path.dirname(target)
                    if to != folder and to not in edges[folder]:
                        edges[folder][to] = (where, name)
    faults += cycles(edges)
    return faults


def cycles(edges):
    """One fault per cycle between folders (Tarjan's strongly connected components)."""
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
                members = sorted(group)
                links = ["%s -> %s (%s: \"%s\")" % (a, b, *edges[a][b])
                         for a in members for b in sorted(edges.get(a, {})) if b in group]
                out.append("cycle between folders %s:\n    %s" % (", ".join(members), "\n    ".join(links)))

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
