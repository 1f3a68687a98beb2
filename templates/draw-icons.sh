#!/bin/bash
# Draws the templates' default pictures into common/res/drawable/. Run by hand when the pictures
# change; the PNGs are committed so that preparing the templates needs no ImageMagick.
# Date and time chunks are left out so that drawing again gives the same bytes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$here/common/res/drawable
convert=${CONVERT:-convert}
mkdir -p "$out"
common=(-define png:exclude-chunks=date,time +set date:create +set date:modify -strip)

# Application icon: an open magazine on a rounded teal square.
"$convert" -size 96x96 xc:none \
    -fill '#1f6f8b' -draw 'roundrectangle 4,4 91,91 18,18' \
    -fill white -draw 'polygon 17,26 46,20 46,76 17,82' -draw 'polygon 50,20 79,26 79,82 50,76' \
    -fill '#9fd3e3' -draw 'polygon 22,36 41,32 41,35 22,39' -draw 'polygon 22,46 41,42 41,45 22,49' \
    -draw 'polygon 55,32 74,36 74,39 55,35' -draw 'polygon 55,42 74,46 74,49 55,45' \
    "${common[@]}" "PNG32:$out/icon.png"

# Loading picture: a ring, two thirds of it dark. The dark part is cut out of a full ring with
# a wedge, since this ImageMagick closes every stroked arc with a chord.
wedge=$(awk 'BEGIN { printf "64,64"; for (a = -90; a <= 150; a += 6) { r = a * 3.14159265 / 180;
    printf " %.2f,%.2f", 64 + 90 * cos(r), 64 + 90 * sin(r) } }')
"$convert" -size 128x128 xc:none \
    -fill none -stroke '#d0e6ee' -strokewidth 12 -draw 'circle 64,64 64,16' \
    \( -size 128x128 xc:none -fill none -stroke '#1f6f8b' -strokewidth 12 -draw 'circle 64,64 64,16' \
       \( -size 128x128 xc:none -fill white -stroke none -draw "polygon $wedge" \) \
       -compose DstIn -composite \) \
    -compose Over -composite \
    "${common[@]}" "PNG32:$out/load.png"

# Default page thumbnail: a page with lines of text.
"$convert" -size 80x100 xc:none \
    -fill white -stroke '#7a8a90' -strokewidth 2 -draw 'rectangle 4,4 75,95' \
    -stroke none -fill '#b8c6cc' -draw 'rectangle 14,16 65,22' -draw 'rectangle 14,30 65,34' \
    -draw 'rectangle 14,40 65,44' -draw 'rectangle 14,50 52,54' -fill '#9fd3e3' -draw 'rectangle 14,62 65,84' \
    "${common[@]}" "PNG32:$out/thumbnail.png"
