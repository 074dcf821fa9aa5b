#!/usr/bin/env python3
"""Makes all the generated content: runs every generator of content_gen, in the order of its
pipeline, and writes what they make (content/ and the level tables of docs/levels.md).

    tools/make_content.py            # writes the files that changed
    tools/make_content.py --check    # exit 1, naming each checked-in file that is not what they make
    tools/make_content.py --out DIR  # writes under DIR, in the places they have in the tree
                                     # (with --check: compares with the files there)

Nothing is written unless every generator succeeded. Exit 0 done, 1 out of date (--check),
2 input a generator refuses (the message names the generator and the file, level or street).
"""

import sys

from content_gen import generator_cli, pipeline
from content_gen.content_tree import ContentTree


def main(argv=None):
    def options(parser):
        parser.add_argument("--out", help="a folder to write into (or compare with) instead of the source tree")

    return generator_cli.run("make_content", __doc__, lambda tree, a: pipeline.run(tree), options, argv,
                             tree_of=lambda a: ContentTree(a.out))


if __name__ == "__main__":
    sys.exit(main())
