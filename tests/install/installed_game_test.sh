#!/usr/bin/env bash
# Installs the build into a temporary prefix, starts the installed program headless from
# elsewhere (so no content folder of the source tree is near it) and checks that it found its
# content there; then validates the desktop files as a packager would.
# Usage: tests/install/installed_game_test.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
data=$(mktemp -d)
trap 'rm -rf "$prefix" "$data"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/bayline share/bayline/content/scenes/start.json share/applications/org.bayline.game.desktop \
  share/metainfo/org.bayline.game.metainfo.xml share/icons/hicolor/256x256/apps/org.bayline.game.png \
  share/man/man6/bayline.6; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done

# The start screen hands over to the menu: both scenes come from the installed content.
cd "$data"
cat > menu.scn <<'SCN'
expect scene start
seconds 3
expect scene menu
SCN
"$prefix/bin/bayline" --headless --data-dir "$data" --script menu.scn || {
  echo "the installed program did not play from its content:"; cat "$data/bayline.log"; exit 1; }
"$prefix/bin/bayline" --headless --data-dir "$data" --frames 2 --screenshot "$data/shot.png"

desktop=$prefix/share/applications/org.bayline.game.desktop
desktop-file-validate "$desktop"
# What the menu entry names is what was installed.
grep -qx "Exec=bayline" "$desktop" && grep -qx "Icon=org.bayline.game" "$desktop" || {
  echo "the .desktop file names another program or icon:"; cat "$desktop"; exit 1; }
appstreamcli validate --no-net "$prefix/share/metainfo/org.bayline.game.metainfo.xml"
# The man page lists the options the program takes.
man -l -Tutf8 "$prefix/share/man/man6/bayline.6" 2>/dev/null | grep -q -- "--headless"
echo "installed and started from $prefix"
