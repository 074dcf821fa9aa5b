"""The files a content run makes, held until the run ends. A generator reads its inputs through
the tree, so one that runs after another sees what that one made (the Career levels see the city
maps of the same run), and nothing is written unless every generator succeeded."""

import json
import os

SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class ContentError(Exception):
    """Input a generator refuses; the message names the file and the level, street or field."""


def source_path(*parts):
    return os.path.join(SOURCE_ROOT, *parts)


def shown(path):
    """A path as messages give it: from the top of the source tree when it lies inside it."""
    rel = os.path.relpath(path, SOURCE_ROOT)
    return path if rel.startswith(os.pardir) else rel


def _in_source_tree(path):
    return not os.path.relpath(path, SOURCE_ROOT).startswith(os.pardir)


class ContentTree:
    """Made files by absolute path. With `out`, the files of the source tree are written to (or
    checked against) the same places under `out` instead; inputs are still read from the source
    tree."""

    def __init__(self, out=None):
        self.out = os.path.abspath(out) if out else None
        self.made = {}

    def read(self, path):
        """The text of a file: as made earlier in this run, else from the disk."""
        path = os.path.abspath(path)
        if path in self.made:
            return self.made[path]
        try:
            with open(path, encoding="utf-8") as f:
                return f.read()
        except OSError as e:
            raise ContentError(f"can't read {path}: {e.strerror}")

    def read_json(self, path):
        try:
            return json.loads(self.read(path))
        except json.JSONDecodeError as e:
            raise ContentError(f"{path} is not JSON: {e}")

    def write(self, path, text):
        self.made[os.path.abspath(path)] = text

    def target(self, path):
        """Where a made file goes on the disk."""
        if self.out and _in_source_tree(path):
            return os.path.join(self.out, os.path.relpath(path, SOURCE_ROOT))
        return path

    def _on_disk(self, target):
        try:
            with open(target, encoding="utf-8") as f:
                return f.read()
        except OSError:
            return None

    def _stale(self):
        """(target, text) of each made file whose text on the disk differs, in path order."""
        out = []
        for path, text in sorted(self.made.items()):
            target = self.target(path)
            if self._on_disk(target) != text:
                out.append((target, text))
        return out

    def stale(self):
        return [target for target, _ in self._stale()]

    def save(self):
        """Writes the made files whose text changed, leaving the others untouched."""
        for target, text in self._stale():
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "w", encoding="utf-8") as f:
                f.write(text)

    def finish(self, tool, check):
        """Saves the files, or with `check` names those out of date. The exit code: 1 when a
        checked file is out of date."""
        if not check:
            self.save()
            return 0
        stale = self.stale()
        for target in stale:
            print(f"{tool}: out of date: {shown(target)}")
        if stale:
            print(f"{tool}: run it again without --check to bring them up to date")
            return 1
        return 0
