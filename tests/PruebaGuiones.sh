#!/usr/bin/env bash
# The scripts of the quick start build what they need: ejecuta.sh the program and the batch tool
# alone before it starts the program, prueba.sh everything before the tests, and compila.sh,
# by hand, everything into the folder given. They run on a copy of scripts/, with cmake, ctest,
# dpkg-query and the program replaced by stand-ins that write down how they were called.
#
#     tests/PruebaGuiones.sh
set -euo pipefail
fuentes="$(cd "$(dirname "$0")/.." && pwd)"
prueba="$(mktemp -d "${TMPDIR:-/tmp}/kavrel-guiones.XXXXXX")"
trap 'rm -rf "$prueba"' EXIT
raiz="$prueba/raiz"
registro="$prueba/registro"
mkdir -p "$prueba/bin" "$raiz/build/programa"
cp -r "$fuentes/scripts" "$raiz/"

suplente() {  # path, what it writes down
  printf '#!/bin/sh\necho "%s" >>"%s"\n' "$2" "$registro" >"$1"
  chmod +x "$1"
}
suplente "$prueba/bin/cmake" 'cmake $*'
suplente "$prueba/bin/ctest" 'ctest $* (en $(pwd))'
suplente "$raiz/build/programa/kavrel" 'kavrel arrancado'
# Every package is installed: nothing to install.
printf '#!/bin/sh\nprintf "install ok installed"\n' >"$prueba/bin/dpkg-query"
chmod +x "$prueba/bin/dpkg-query"
export PATH="$prueba/bin:$PATH"

fallos=0
# Runs the command after the name and compares what the stand-ins wrote down with 'esperado'.
espera() {
  local nombre="$1" esperado="$2"
  shift 2
  : >"$registro"
  if ! "$@" >/dev/null; then
    echo "FALLO: $nombre: ha terminado con error" >&2
    fallos=$((fallos + 1))
  elif ! diff -u <(printf '%s\n' "$esperado") "$registro" >&2; then
    echo "FALLO: $nombre" >&2
    fallos=$((fallos + 1))
  fi
}

configura="cmake -S $raiz -B $raiz/build -G Ninja -DCMAKE_BUILD_TYPE=Release"
espera "ejecuta.sh" "$configura
cmake --build $raiz/build -j2 --target kavrel kavrel-batch
kavrel arrancado" "$raiz/scripts/ejecuta.sh"
espera "prueba.sh" "$configura
cmake --build $raiz/build -j2
ctest --output-on-failure -j2 (en $raiz/build)" "$raiz/scripts/prueba.sh"
espera "compila.sh con una carpeta" "cmake -S $raiz -B $prueba/otra -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build $prueba/otra -j2" "$raiz/scripts/compila.sh" "$prueba/otra"

if [ "$fallos" -ne 0 ]; then
  echo "$fallos comprobaciones de los guiones han fallado" >&2
  exit 1
fi
