"""The one layout of every generated scene and template file: one object per line with its
components listed under it, the same text from the same data on every run; and the numbers of
scene data, rounded to the millimetre."""

import json
import math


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
