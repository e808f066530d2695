#!/usr/bin/env bash
# Remakes the HEIC and AVIF photos of the picture tests (tests/pictures/heif)
# with the system's libheif, which must have an HEVC and an AV1 encoder
# (Debian 12's has both built in).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -I "$source_dir" "$source_dir/tools/make_heif_fixtures.cpp" -o "$work/make_heif_fixtures" \
    $(pkg-config --cflags --libs libheif)
"$work/make_heif_fixtures" "$source_dir/tests/pictures/heif"
