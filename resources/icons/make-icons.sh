#!/usr/bin/env bash
# Draws the program's pictures with ImageMagick; the PNGs are kept in the tree,
# so this runs only when a picture changes.
set -euo pipefail
cd "$(dirname "$0")"
# The toolbar pictures are drawn on a 16x15 grid, once at 1x and once at 2x
# (name@2x.png) for screens scaled by two; the 2x copy maps each grid pixel to
# a 2x2 block, so lines stay sharp rather than being an enlarged 1x.
for scale in 1 2; do
    suffix=""
    [ "$scale" = 1 ] || suffix="@${scale}x"
    # Grid point x lands on the centre of its block: scale * x + (scale - 1) / 2.
    at="translate $(awk "BEGIN { print ($scale - 1) / 2 }"),$(awk "BEGIN { print ($scale - 1) / 2 }") scale $scale,$scale"
    tb() { convert -size "$((16 * scale))x$((15 * scale))" xc:none "$@"; }
    # An unstroked block of grid pixels x0..x1, y0..y1, drawn without the
    # transform so that its edges do not fall on half pixels.
    cells() { echo "rectangle $(($1 * scale)),$(($2 * scale)) $(($3 * scale + scale - 1)),$(($4 * scale + scale - 1))"; }
    # New: a page with a folded corner.
    tb -fill white -stroke black -draw "$at polygon 3,1 10,1 13,4 13,14 3,14" \
       -fill none -draw "$at polyline 10,1 10,4 13,4" "document-new$suffix.png"
    # Open: a yellow folder.
    tb -fill '#e8c040' -stroke '#705000' -draw "$at polygon 1,4 5,4 6,5 12,5 12,13 1,13" \
       -fill '#f8e080' -draw "$at polygon 3,8 15,8 12,13 1,13" "document-open$suffix.png"
    # Save: a blue diskette.
    tb -fill '#3060c0' -stroke '#102050' -draw "$at rectangle 1,1 14,13" \
       -fill white -stroke none -draw "$(cells 4 2 11 6)" \
       -fill '#c0c0c0' -draw "$(cells 4 9 11 13)" "document-save$suffix.png"
    # Cut: scissors.
    tb -fill none -stroke black -draw "$at circle 4,11 4,13" -draw "$at circle 11,11 11,13" \
       -draw "$at line 5,9 10,1" -draw "$at line 10,9 5,1" "edit-cut$suffix.png"
    # Copy: two pages.
    tb -fill white -stroke black -draw "$at rectangle 1,1 8,10" -draw "$at rectangle 6,4 14,14" "edit-copy$suffix.png"
    # Paste: a clipboard with a page.
    tb -fill '#c08040' -stroke '#603000' -draw "$at rectangle 1,2 10,14" \
       -fill '#808080' -draw "$at rectangle 3,1 8,3" \
       -fill white -stroke black -draw "$at rectangle 7,6 14,14" "edit-paste$suffix.png"
    # About: a question mark in a circle.
    tb -fill '#2080d0' -stroke '#104070' -draw "$at circle 7,7 7,1" \
       -fill white -stroke none -font DejaVu-Sans-Bold -pointsize "$((11 * scale))" -gravity center \
       -annotate +0+0 "?" "help-about$suffix.png"
done
# Application: a film strip with a caption line; document: a page with it.
convert -size 32x32 xc:none -fill '#303030' -draw "roundrectangle 1,4 30,27 3,3" \
   -fill white -draw "rectangle 3,6 5,8" -draw "rectangle 3,23 5,25" -draw "rectangle 26,6 28,8" -draw "rectangle 26,23 28,25" \
   -fill '#60a0e0' -draw "rectangle 8,7 23,19" -fill '#ffe040' -draw "rectangle 9,21 22,23" app.png
convert -size 32x32 xc:none -fill white -stroke black -draw "polygon 6,1 20,1 26,7 26,30 6,30" \
   -fill none -draw "polyline 20,1 20,7 26,7" -stroke '#2060c0' -strokewidth 2 -draw "line 9,14 22,14" -draw "line 9,19 22,19" \
   -stroke '#c02020' -draw "line 9,24 16,24" document.png
# About box bitmap 149.
convert -size 48x48 xc:none -fill '#2080d0' -draw "roundrectangle 1,1 46,46 8,8" \
   -fill white -font DejaVu-Sans-Bold -pointsize 30 -gravity center -annotate +0+0 "C" about.png
