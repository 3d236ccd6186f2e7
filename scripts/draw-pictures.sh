#!/usr/bin/env bash
# Draws the program's pictures (icon, link cursor, banner) into res/pictures/,
# and the icon for the desktop's icon theme into packaging/icons/.
# The outputs are committed; run this only to change them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -fPIC -o "$work/DrawPictures" "$root/scripts/draw-pictures/DrawPictures.cpp" \
    $(pkg-config --cflags --libs Qt6Gui)
mkdir -p "$root/packaging/icons"
QT_QPA_PLATFORM=offscreen "$work/DrawPictures" "$root/res/pictures" "$root/packaging/icons"
echo "Wrote $(ls "$root/res/pictures" "$root/packaging/icons" | tr '\n' ' ')"
