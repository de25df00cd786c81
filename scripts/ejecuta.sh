#!/usr/bin/env bash
# Installs what is missing, builds Kavrel in Release and starts it.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/instala-dependencias.sh"
"$raiz/scripts/compila.sh"
exec "$raiz/build/app/qt/programa/kavrel"
