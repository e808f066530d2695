#!/usr/bin/env bash
# Draws every picture of a folder into one contact sheet, the file name under each.
#   contact_sheet.sh [PICTURE_DIR] [OUT]     (defaults: data/ and docs/bildersatz.jpg)
# The pictures are shown at half size in catalogue order, labelled with the
# fruit's name and picture number (where the folder has an obst.txt; else all
# JPEGs alphabetically, labelled with the file name), so a person can check in
# one look that every fruit is recognisable and named right.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/data}
out=${2:-$root/docs/bildersatz.jpg}
montage=/usr/bin/montage
[[ -x $montage ]] || montage=montage

files=() args=()
if [[ -f $dir/obst.txt ]]; then
  # Name in columns 1-15, picture count in column 16 (characters, not bytes).
  while IFS= read -r line; do
    [[ -z ${line// /} ]] && continue
    name=${line:0:15} name=${name%"${name##*[! ]}"} count=${line:15:1}
    stem=${name,,}
    for ((p = 1; p <= count; p++)); do
      if ((p == 1)); then file=$dir/$stem.jpg; else file=$dir/$stem$p.jpg; fi
      files+=("$file") args+=(-label "$name $p/$count" "$file")
    done
  done < <(LC_ALL=C.UTF-8 sed 's/\r$//' "$dir/obst.txt")
else
  files=("$dir"/*.jpg)
  args=(-label '%t' "${files[@]}")
fi

# Half size keeps the sheet small enough to commit.
LC_ALL=C.UTF-8 "$montage" "${args[@]}" -resize 50% -font DejaVu-Sans -pointsize 11 \
  -tile 12x -geometry +4+4 -background '#d8d8d8' -depth 8 -quality 85 "$out"
echo "$out: ${#files[@]} pictures"
