#!/usr/bin/env bash
# Makes the Debian package in a configured and built folder (build/ or the folder given as $1)
# and checks it: the files it installs (tests/archivos-instalados.txt under /usr) and its
# Depends field, computed from the binaries by dpkg-shlibdeps, with Qt's platform plugins
# declared by hand.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
carpeta="${1:-$raiz/build}"
cd "$carpeta"

rm -f kavrel_*.deb
if ! salida="$(cpack -G DEB 2>&1)"; then
  echo "$salida" >&2
  exit 1
fi
paquete="kavrel_1.0_$(dpkg --print-architecture).deb"
if [ ! -f "$paquete" ]; then
  echo "FALLO: cpack no ha hecho $paquete" >&2
  exit 1
fi

fallos=0
falla() {
  echo "FALLO: $*" >&2
  fallos=$((fallos + 1))
}

if ! diff -u <(sed 's|^|./usr/|' "$raiz/tests/archivos-instalados.txt") \
  <(dpkg-deb -c "$paquete" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort); then
  falla "los archivos del paquete no son los de tests/archivos-instalados.txt"
fi

# Only qt6-qpa-plugins is declared by hand: the libraries come from dpkg-shlibdeps, with the
# versions it reads from their symbols files.
depende="$(dpkg-deb -f "$paquete" Depends)"
[ -n "$depende" ] || falla "el campo Depends está vacío"
for paquete_requerido in qt6-qpa-plugins 'libc6 (>= ' 'libqt6core6 (>= ' 'libqt6gui6 (>= ' \
  'libqt6widgets6 (>= ' 'libstdc++6 (>= '; do
  [[ "$depende" == *"$paquete_requerido"* ]] || falla "Depends no tiene '$paquete_requerido': $depende"
done

if [ "$fallos" -ne 0 ]; then
  echo "$fallos comprobaciones del paquete han fallado" >&2
  exit 1
fi
echo "Paquete correcto: $carpeta/$paquete"
echo "Depends: $depende"
