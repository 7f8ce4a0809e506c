#!/usr/bin/env bash
# Redraws the window artwork under assets/images: builds the generator, draws the pictures and
# turns the button pictures into GIF files (the format the program loads them in).
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
BUILD="$(mktemp -d)"
trap 'rm -rf "$BUILD"' EXIT
cmake -S "$HERE" -B "$BUILD" >/dev/null
cmake --build "$BUILD" >/dev/null
OUT="$ROOT/assets/images"
QT_QPA_PLATFORM=offscreen "$BUILD/drawartwork" "$OUT"
for png in "$OUT"/src/*.png; do
    name="$(basename "$png" .png)"
    # GIF keeps one transparent colour: round the edge's alpha to on or off.
    convert "$png" -channel A -threshold 50% +channel "$OUT/$name.gif"
done
rm -rf "$OUT/src"
