#!/usr/bin/env bash
# Installs what is missing, builds Kavrel in Release and starts it.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/instala-dependencias.sh"
"$raiz/scripts/compila.sh"
# Until the main window exists, the program is the batch tool on the example design.
exec "$raiz/build/batch/kavrel-batch" --resumen "$raiz/examples/ejemplo.KVR"
