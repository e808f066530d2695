#!/usr/bin/env bash
# Rebuilds the bundled quiz pictures from their sources, for maintainers.
#   tools/build_pictures.sh [WORKDIR]        (default: /tmp/lumivora-pictures)
#
# tools/pictures.manifest names every picture of data/ with the package it
# comes from. This script downloads those packages into WORKDIR (Debian ones
# with apt-get download, npm ones with npm pack; about 250 MB), unpacks them,
# converts each picture with convert_picture.sh into data/, and then rewrites
# data/BILDNACHWEIS.txt, the program icons and the contact sheet in docs/.
# Downloads are kept in WORKDIR and reused by the next run. Nothing downloaded
# belongs in the repository; the finished pictures do.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tools=$root/tools
work=${1:-/tmp/lumivora-pictures}
manifest=$tools/pictures.manifest
SECONDS=0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)

# The tools this needs, installed only when missing. They are for this
# rebuild only, not for building or testing the quiz.
need=()
[[ -x /usr/bin/convert && -x /usr/bin/montage ]] || need+=(imagemagick)
command -v rsvg-convert >/dev/null || need+=(librsvg2-bin)
command -v dwebp >/dev/null || need+=(webp)
command -v python3 >/dev/null || need+=(python3)
command -v npm >/dev/null || need+=(npm)
[[ -d /usr/share/fonts/truetype/dejavu ]] || need+=(fonts-dejavu-core)
if ((${#need[@]})); then
  echo "Installing: ${need[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

trim() { local s=$1; s=${s#"${s%%[![:space:]]*}"}; printf '%s' "${s%"${s##*[![:space:]]}"}"; }

# Read the manifest: one picture a line, fields separated by " | ".
files=() sources=() versions=() paths=() options=()
while IFS= read -r line; do
  [[ $line =~ ^[[:space:]]*(#|$) ]] && continue
  IFS='|' read -r f s v p _author _licence o <<<"$line"
  [[ $f == */* ]] && continue # made by make_icons.sh
  files+=("$(trim "$f")") sources+=("$(trim "$s")") versions+=("$(trim "$v")")
  paths+=("$(trim "$p")") options+=("$(trim "${o:-}")")
done <"$manifest"
echo "Manifest: ${#files[@]} pictures"

# A folder name for each package: @scope/name -> scope-name.
unpacked() { local key=${1#*:}; key=${key#@}; printf '%s/x/%s' "$work" "${key//\//-}"; }

mkdir -p "$work/download" "$work/x" "$work/tmp"
declare -A seen=()
for i in "${!files[@]}"; do
  src=${sources[i]} ver=${versions[i]}
  [[ $src == own || -n ${seen[$src]:-} ]] && continue
  seen[$src]=$ver
  dest=$(unpacked "$src")
  [[ -d $dest ]] && continue
  name=${src#*:}
  case $src in
    deb:*)
      deb=$(ls "$work/download/${name}_"*.deb 2>/dev/null | head -n1 || true)
      if [[ -z $deb ]]; then
        apt-cache show "$name=$ver" >/dev/null 2>&1 || "${sudo[@]}" apt-get update -qq
        # apt's download user may not write to WORKDIR; fetch as we are.
        (cd "$work/download" && apt-get download -o APT::Sandbox::User=root "$name=$ver")
        deb=$(ls "$work/download/${name}_"*.deb | head -n1)
      fi
      mkdir -p "$dest.part" && dpkg -x "$deb" "$dest.part"
      ;;
    npm:*)
      tgz=$(cd "$work/download" && npm pack --silent "$name@$ver" | tail -n1)
      mkdir -p "$dest.part" && tar -xzf "$work/download/$tgz" -C "$dest.part"
      ;;
    *) echo "unknown source kind: $src" >&2; exit 1 ;;
  esac
  mv "$dest.part" "$dest"
done

# Convert every picture.
for i in "${!files[@]}"; do
  file=${files[i]} src=${sources[i]} path=${paths[i]}
  if [[ $src == own ]]; then
    input=$root/$path
  else
    base=$(unpacked "$src")
    case $path in
      *!*)
        input=$work/tmp/${file%.jpg}.${path##*.}
        python3 "$tools/rcc_extract.py" "$base/${path%%!*}" "${path#*!}" "$input"
        ;;
      *#*)
        input=$work/tmp/${file%.jpg}.svg
        python3 "$tools/iconify_svg.py" "$base/${path%%#*}" "${path#*#}" "$input"
        ;;
      *) input=$base/$path ;;
    esac
  fi
  read -r -a opts <<<"${options[i]}"
  "$tools/convert_picture.sh" "$input" "$root/data/$file" "${opts[@]}"
done

# Pictures that the manifest no longer names would linger unseen.
for jpg in "$root"/data/*.jpg; do
  name=${jpg##*/} listed=0
  for f in "${files[@]}"; do [[ $f == "$name" ]] && listed=1 && break; done
  ((listed)) || { echo "Removing $name (not in the manifest)"; rm -f "$jpg"; }
done

python3 "$tools/write_attribution.py" "$manifest" "$root/data/BILDNACHWEIS.txt"
"$tools/make_icons.sh" "$work"
"$tools/contact_sheet.sh"

echo "Done in ${SECONDS}s; downloads in $work/download: $(du -sh "$work/download" | cut -f1)"
echo "data/ now holds $(du -sh --apparent-size "$root/data" | cut -f1)"
