"""Writes scene and template files the way the content folder keeps them: one object per line
with its components listed under it, numbers rounded to the millimetre, the same text from the
same data on every run."""

import json
import math
import os


def num(value, places=3):
    """A number for scene data: rounded, and whole numbers written without a decimal point."""
    r = round(float(value), places)
    if r == 0:
        return 0
    return int(r) if r == int(r) else r


def heading(degrees):
    """A heading folded into (-180, 180], as the data writes it."""
    h = math.fmod(float(degrees), 360.0)
    if h <= -180:
        h += 360
    if h > 180:
        h -= 360
    return num(h)


def vec(*values, places=3):
    return [num(v, places) for v in values]


def _object_text(obj, indent):
    head = ", ".join(f"{json.dumps(k, ensure_ascii=False)}: {json.dumps(v, ensure_ascii=False)}"
                     for k, v in obj.items() if k not in ("components", "children"))
    text = indent + "{" + head
    comps = obj.get("components", [])
    kids = obj.get("children", [])
    if comps:
        lines = [indent + "   " + json.dumps(c, ensure_ascii=False) for c in comps]
        text += (", " if head else "") + '"components": [\n' + ",\n".join(lines) + "]"
    if kids:
        text += (",\n" + indent + " " if head or comps else "") + '"children": [\n'
        text += ",\n".join(_object_text(k, indent + "   ") for k in kids) + "]"
    return text + "}"


def scene_text(objects):
    return '{"objects": [\n' + ",\n".join(_object_text(o, "  ") for o in objects) + "\n]}\n"


def template_text(root):
    return '{"object":\n' + _object_text(root, "  ") + "\n}\n"


class Output:
    """Writes files under a folder, or with `check` only compares them and lists the ones that
    differ from what would be written."""

    def __init__(self, folder, check):
        self.folder = folder
        self.check = check
        self.stale = []

    def write(self, name, text):
        path = os.path.join(self.folder, name)
        if self.check:
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                self.stale.append(path)
            return
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def finish(self, generator):
        """The exit code: 1 when a checked file is out of date."""
        if self.check and self.stale:
            for path in self.stale:
                print(f"{generator}: out of date: {path}")
            print(f"{generator}: run it again without --check to bring them up to date")
            return 1
        return 0
