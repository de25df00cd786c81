#!/usr/bin/env bash
# Configures and builds Kavrel in Release into build/ (or the folder given as $1).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
carpeta="${1:-$raiz/build}"
cmake -S "$raiz" -B "$carpeta" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$carpeta" -j2
