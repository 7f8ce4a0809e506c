#!/usr/bin/env bash
# Renders the PNG icons beside this script from wordlark.svg (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
for s in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$s" -h "$s" wordlark.svg -o "wordlark-$s.png"
done
