"""The command line every generator shares when it runs alone: `--check`, its own options, and
the exit code (0 done, 1 out of date with --check, 2 input it refuses, nothing written)."""

import argparse
import sys

from content_gen.content_tree import ContentError, ContentTree


def run(tool, doc, generate, add_options=None, argv=None, tree_of=lambda args: ContentTree()):
    """Parses the command line (the options `add_options(parser)` adds, and --check), runs
    `generate(tree, args)` on the tree `tree_of(args)` and writes or checks what it made. `doc` is
    the module's docstring."""
    parser = argparse.ArgumentParser(description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
    if add_options:
        add_options(parser)
    parser.add_argument("--check", action="store_true", help="compare with the files there instead of writing")
    args = parser.parse_args(argv)
    tree = tree_of(args)
    try:
        generate(tree, args)
    except ContentError as e:
        print(f"{tool}: {e}", file=sys.stderr)
        return 2
    return tree.finish(tool, args.check)


def run_into_folder(tool, doc, generate, default, argv=None):
    """run() for a generator `generate(tree, out)` that writes into one folder: --out, else `default`."""
    return run(tool, doc, lambda tree, args: generate(tree, args.out),
               lambda parser: parser.add_argument("--out", default=default, help="folder to write"), argv)
