#!/usr/bin/env bash
# Turns one source picture (SVG, PNG, JPEG or WebP) into a quiz picture:
# the whole fruit centred on white, 200 x 300 pixels, baseline JPEG.
#   convert_picture.sh SRC OUT.jpg [OPTION ...]
# Options:
#   crop=WxH+X+Y   cut this region out of the (rasterised) source first
#   maxscale=N     enlarge a pixel source at most N times (default 2)
set -euo pipefail

src=$1 out=$2
shift 2
crop="" maxscale=2
for opt in "$@"; do
  case $opt in
    crop=*) crop=${opt#crop=} ;;
    maxscale=*) maxscale=${opt#maxscale=} ;;
    *) echo "convert_picture: unknown option $opt" >&2; exit 2 ;;
  esac
done

# The picture box of the quiz is 200 x 300; the fruit keeps an 8-pixel margin
# so that the answer frame (5 pixels wide) never covers it.
readonly box_w=184 box_h=276
# Debian's ImageMagick lives in /usr/bin; prefer it over anything earlier in PATH.
im=/usr/bin/convert
[[ -x $im ]] || im=convert

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

input=$src
case ${src,,} in
  *.svg)
    # Vector art is rasterised large and counts as sharp at any scale.
    rsvg-convert --keep-aspect-ratio -w 1200 -h 1200 -o "$tmp/raster.png" "$src"
    input=$tmp/raster.png
    maxscale=1000
    ;;
  *.webp)
    dwebp -quiet "$src" -o "$tmp/raster.png"
    input=$tmp/raster.png
    ;;
esac

crop_args=()
[[ -n $crop ]] && crop_args=(-crop "$crop" +repage)

# Flatten onto white and cut away the white border around the fruit.
"$im" "$input" "${crop_args[@]}" -background white -alpha remove -alpha off \
  -colorspace sRGB -fuzz 8% -trim +repage "$tmp/trimmed.png"

read -r w h < <("$im" "$tmp/trimmed.png" -format '%w %h\n' info:)
# Fit the box, but do not blow small pixel pictures up beyond maxscale.
scale=$(awk -v w="$w" -v h="$h" -v bw="$box_w" -v bh="$box_h" -v m="$maxscale" \
  'BEGIN { s = bw / w; if (bh / h < s) s = bh / h; if (s > m) s = m; printf "%.6f", s * 100 }')

"$im" "$tmp/trimmed.png" -filter Lanczos -resize "${scale}%" \
  -gravity center -background white -extent 200x300 \
  -strip -interlace none -sampling-factor 2x2 -quality 88 "jpeg:$out"
