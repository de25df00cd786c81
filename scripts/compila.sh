#!/usr/bin/env bash
# Configures and builds Kavrel in Release into build/ (or the folder given as $1): every target,
# or only the targets named after the folder and what they need.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
carpeta="${1:-$raiz/build}"
objetivos=()
if [ $# -gt 1 ]; then objetivos=(--target "${@:2}"); fi
cmake -S "$raiz" -B "$carpeta" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$carpeta" -j2 "${objetivos[@]}"
