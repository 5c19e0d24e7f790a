#!/bin/sh
# Draws the library's small PNG images (spin-box arrows, home and tab-close) from glyphs of the FluAwesome font.
# Needs ImageMagick. Run from anywhere: sh velumkit/tools/make_images.sh
set -eu

here=$(cd "$(dirname "$0")" && pwd)
font="$here/FluAwesome.ttf"
out="$here/../resources/image"
mkdir -p "$out"

up=$(printf '\356\244\202')      # U+E902 UpArrow
down=$(printf '\356\244\203')    # U+E903 DownArrow
home=$(printf '\356\245\262')    # U+E972 MainHome
close=$(printf '\356\245\201')   # U+E941 WindowClose

# draw <name> <glyph> <colour> <width at 1x> <height at 1x> <glyph size at 1x>
draw() {
    for density in 1 2 3; do
        convert -size "$(($4 * density))x$(($5 * density))" xc:none -font "$font" \
            -pointsize "$(($6 * density))" -fill "$3" -gravity center -annotate +0+0 "$2" \
            -strip "PNG32:$out/$1_${density}x.png"
    done
}

# Spin-box arrows: grey for the light theme, pale for the dark one.
draw spinbox_up_button2 "$up" '#666666' 12 8 16
draw spinbox_down_button2 "$down" '#666666' 12 8 16
draw spinbox_up_button_night "$up" '#DDDEE0' 12 8 16
draw spinbox_down_button_night "$down" '#DDDEE0' 12 8 16
draw spinbox_up_button "$up" '#999999' 12 8 16
draw spinbox_down_button "$down" '#999999' 12 8 16
draw project_home "$home" '#333333' 16 16 16
draw tab_close "$close" '#666666' 12 12 12
echo "wrote $(ls "$out" | wc -l) images to $out"
