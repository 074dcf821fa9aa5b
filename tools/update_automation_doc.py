#!/usr/bin/env python3
"""Rewrites the command tables of docs/automation.md from the program's own command table.

    tools/update_automation_doc.py [BAYLINE] [DOC]

BAYLINE defaults to build/bayline, DOC to docs/automation.md. Each table sits between
<!-- commands ID: begin --> and <!-- commands ID: end -->; the text around them is kept."""

import re
import subprocess
import sys

BLOCK = re.compile(r"^<!-- commands (\S+): begin -->\n(.*?)^<!-- commands \1: end -->\n", re.S | re.M)


def main():
    bayline = sys.argv[1] if len(sys.argv) > 1 else "build/bayline"
    doc = sys.argv[2] if len(sys.argv) > 2 else "docs/automation.md"
    rendered = subprocess.run([bayline, "--help-script", "--markdown"], check=True, capture_output=True,
                              text=True).stdout
    tables = {m.group(1): m.group(0) for m in BLOCK.finditer(rendered)}
    with open(doc, encoding="utf-8") as f:
        text = f.read()
    found = set()

    def replace(m):
        found.add(m.group(1))
        if m.group(1) not in tables:
            sys.exit(f"{doc}: the program has no command table \"{m.group(1)}\"")
        return tables[m.group(1)]

    text = BLOCK.sub(replace, text)
    missing = [t for t in tables if t not in found]
    if missing:
        sys.exit(f"{doc}: no place for the command tables {', '.join(missing)}: add their marker comments")
    with open(doc, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
