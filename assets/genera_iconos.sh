#!/usr/bin/env bash
# Draws the program's icon in the sizes it ships as PNG (48 and 256 pixels) from kavrel.svg,
# into this folder or the folder given. rsvg-convert comes with Debian's librsvg2-bin; the
# window tests check that the PNG files here are what it draws.
#
#     assets/genera_iconos.sh [FOLDER]
set -euo pipefail
fuentes="$(cd "$(dirname "$0")" && pwd)"
destino="${1:-$fuentes}"
for lado in 48 256; do
  rsvg-convert --width "$lado" --height "$lado" --format png \
    --output "$destino/kavrel-$lado.png" "$fuentes/kavrel.svg"
done
