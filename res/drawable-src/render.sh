#!/usr/bin/env bash
# Renders the program's pictures from their drawings: res/drawable-src/*.svg → res/drawable/*.png.
set -euo pipefail
cd "$(dirname "$0")"
for f in *.svg; do
  n=${f%.svg}
  h=
  case $n in
    img_logo) s=128 ;;
    img_device_unknown|img_device_kivomax|img_device_quenby|img_device_kivot3|img_device_drumlin) s=192 ;;
    toolpath_*) s=128 ;;
    img_toolpath_contour_thumbnail) s=64 ;;
    img_latest_file) s=128 ;;
    img_file_icon) s=72 ;;
    img_model) s=64 ;;
    u_undo16) s=32 ;;
    img_machine_led_1|img_machine_led_2) s=280 ;;
    img_dithering_sample) s=200 h=226 ;;
    img_rotation) s=280 h=200 ;;
    # The tool library's tall end mill, 22 by 160 on screen.
    img_tool_flat_end_mill) s=44 h=320 ;;
    *) s=144 ;;
  esac
  rsvg-convert -w "$s" -h "${h:-$s}" "$f" -o "../drawable/$n.png"
done
# The material browser's pictures are data files: files/material/<name>.png.
./material_tiles.py ../data/files/material
