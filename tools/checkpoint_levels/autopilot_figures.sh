#!/bin/sh
# Plays every level of a mode with the city autopilot (traffic on, the shipped seed) and writes
# its one-line results, in level order, to the mode's figures file:
#     tools/checkpoint_levels/autopilot_figures.sh checkpoint [build/bayline]
#     tools/checkpoint_levels/autopilot_figures.sh career [build/bayline]
# Then run tools/checkpoint_levels/make_levels.py, whose table in docs/levels.md shows the
# Checkpoint autopilot's seconds left. Four levels run at a time.
set -e
mode=${1:?career or checkpoint}
bin=${2:-build/bayline}
case $mode in
  career) out=tools/career_levels/autopilot_figures.txt ;;
  checkpoint) out=tools/checkpoint_levels/autopilot_figures.txt ;;
  *) echo "autopilot_figures.sh: the mode is career or checkpoint, not \"$mode\"" >&2; exit 2 ;;
esac
seq 1 40 | xargs -P4 -I{} sh -c 'd=$(mktemp -d); "$1" --headless --autoplay "$2" {} --data-dir "$d" 2>/dev/null | grep "^$2 " || echo "$2 {}: no result"; rm -rf "$d"' sh "$bin" "$mode" |
  sort -t' ' -k2 -n > "$out"
grep -c ": won" "$out" | sed "s|^|$mode: |; s|\$| of 40 won ($out)|"
