#!/usr/bin/env bash
# Installs what is missing, builds in Release what it runs (the program, and the batch tool
# beside it; the tests and the benchmarks are left to prueba.sh) and starts the program.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/instala-dependencias.sh"
"$raiz/scripts/compila.sh" "$raiz/build" kavrel kavrel-batch
exec "$raiz/build/programa/kavrel"
