#!/usr/bin/env bash
# Draws the program icon, the red apple of the picture set, in every size the
# program carries: app/icons/lumivora-{256,128,64,48,32,16}.png (RGBA, transparent),
# rasterised from app/icons/lumivora.svg, which installs as the scalable icon.
#   tools/make_icons.sh [WORKDIR]      (default: /tmp/lumivora-pictures)
# The apple comes from the npm package that build_pictures.sh unpacks into
# WORKDIR; when it is not there yet, it is fetched with npm pack.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-/tmp/lumivora-pictures}
package=@iconify-json/noto version=1.2.9 icon=red-apple
base=$work/x/iconify-json-noto
im=/usr/bin/convert
[[ -x $im ]] || im=convert

if [[ ! -f $base/package/icons.json ]]; then
  mkdir -p "$work/download" "$base.part"
  tgz=$(cd "$work/download" && npm pack --silent "$package@$version" | tail -n1)
  tar -xzf "$work/download/$tgz" -C "$base.part"
  mv "$base.part" "$base"
fi

mkdir -p "$root/app/icons"
svg=$root/app/icons/lumivora.svg
python3 "$root/tools/iconify_svg.py" "$base/package/icons.json" "$icon" "$svg"

for size in 256 128 64 48 32 16; do
  out=$root/app/icons/lumivora-$size.png
  # The emoji's square view box keeps the apple centred at every size.
  rsvg-convert --keep-aspect-ratio -w "$size" -h "$size" -o "$out.tmp.png" "$svg"
  "$im" "$out.tmp.png" -strip "PNG32:$out"
  rm -f "$out.tmp.png"
done
echo "icons written to app/icons/"
