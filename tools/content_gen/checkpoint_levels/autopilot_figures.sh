#!/bin/sh
# Plays every level of a mode with the city autopilot (traffic on, the shipped seed) and writes
# its one-line results, in level order, to the mode's figures file:
#     tools/content_gen/checkpoint_levels/autopilot_figures.sh checkpoint [build/bayline]
#     tools/content_gen/checkpoint_levels/autopilot_figures.sh career [build/bayline]
# from the top of the tree. Then run tools/make_content.py, whose Checkpoint table in
# docs/levels.md shows the Checkpoint autopilot's seconds left. Four levels run at a time.
set -e
mode=${1:?career or checkpoint}
bin=${2:-build/bayline}
case $mode in
  career) out=tools/content_gen/career_levels/autopilot_figures.txt ;;
  checkpoint) out=tools/content_gen/checkpoint_levels/autopilot_figures.txt ;;
  *) echo "autopilot_figures.sh: the mode is career or checkpoint, not \"$mode\"" >&2; exit 2 ;;
esac
seq 1 40 | xargs -P4 -I{} sh -c 'd=$(mktemp -d); "$1" --headless --autoplay "$2" {} --data-dir "$d" 2>/dev/null | grep "^$2 " || echo "$2 {}: no result"; rm -rf "$d"' sh "$bin" "$mode" |
  sort -t' ' -k2 -n > "$out"
grep -c ": won" "$out" | sed "s|^|$mode: |; s|\$| of 40 won ($out)|"
