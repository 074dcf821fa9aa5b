"""Pieces the map generators build scenes of: an object placed on the ground, a mesh renderer, a
box collider, and a fixed pseudo-random draw."""

from content_gen.content_json import heading as fold_heading
from content_gen.content_json import vec


def draw(k):
    """A fixed pseudo-random number in [0, 1) for the whole number k: the same map on every run."""
    return ((k * 2654435761 + 12345) % 4294967296) / 4294967296.0


def renderer(mesh, **fields):
    c = {"type": "MeshRenderer", "mesh": mesh}
    c.update(fields)
    return c


def placed(name, x, z, heading=0, y=0, **extra):
    """An object at (x, y, z) turned to `heading`; no rotation written when it is 0."""
    o = {"name": name, "position": vec(x, y, z)}
    if fold_heading(heading) != 0:
        o["rotation"] = [0, fold_heading(heading), 0]
    o.update(extra)
    return o


def box_collider(size, centre_y, **extra):
    c = {"type": "BoxCollider", "size": vec(*size), "center": vec(0, centre_y, 0)}
    c.update(extra)
    return c
