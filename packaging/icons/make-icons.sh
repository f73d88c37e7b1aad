#!/usr/bin/env bash
# Renders the application icon's PNG sizes from the SVG. The PNGs are kept in
# the tree, so this runs only when the picture changes (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" kr.lantree.Cuewright.svg -o "kr.lantree.Cuewright-$size.png"
done
