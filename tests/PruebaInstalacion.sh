#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what lands there: every file and no other
# (tests/archivos-instalados.txt), the installed programs, the desktop entry and the file type
# of the designs.
#
#     tests/PruebaInstalacion.sh BUILD_FOLDER
set -euo pipefail
fuentes="$(cd "$(dirname "$0")/.." && pwd)"
construccion="$1"
prefijo="$(mktemp -d "${TMPDIR:-/tmp}/kavrel-instalacion.XXXXXX")"
trap 'rm -rf "$prefijo"' EXIT
fallos=0
falla() {
  echo "FALLO: $*" >&2
  fallos=$((fallos + 1))
}

cmake --install "$construccion" --prefix "$prefijo" >/dev/null

if ! diff -u "$fuentes/tests/archivos-instalados.txt" \
  <(cd "$prefijo" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort); then
  falla "los archivos instalados no son los de tests/archivos-instalados.txt"
fi

# The programs start from the prefix in a terminal without a display.
sin_pantalla=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
[ "$("${sin_pantalla[@]}" "$prefijo/bin/kavrel" --version)" = "Kavrel 1.0" ] ||
  falla "kavrel --version"
[ "$("$prefijo/bin/kavrel-batch" --version)" = "kavrel-batch 1.0" ] ||
  falla "kavrel-batch --version"

# The menu entry opens design files with the program.
entrada="$prefijo/share/applications/kavrel.desktop"
for linea in 'Exec=kavrel %f' 'Icon=kavrel' 'Terminal=false' 'MimeType=application/x-kavrel;' \
  'Categories=Science;Engineering;Electronics;'; do
  grep -qxF "$linea" "$entrada" || falla "kavrel.desktop no tiene la línea '$linea'"
done
if command -v desktop-file-validate >/dev/null; then
  # The entry must validate clean: an error fails, and so does any warning or hint printed.
  avisos="$(desktop-file-validate "$entrada" 2>&1)" || falla "desktop-file-validate: $avisos"
  [ -z "$avisos" ] || falla "desktop-file-validate: $avisos"
else
  echo "desktop-file-validate (desktop-file-utils) no está instalado: no se valida la entrada"
fi

# The file type: application/x-kavrel for *.KVR and *.kvr.
mime="$prefijo/share/mime/packages/kavrel.xml"
for patron in '<mime-type type="application/x-kavrel">' '<glob pattern="*.KVR"/>' \
  '<glob pattern="*.kvr"/>' '<comment>Diseño de Kavrel 1.0</comment>'; do
  grep -qF "$patron" "$mime" || falla "kavrel.xml no tiene '$patron'"
done
if command -v update-mime-database >/dev/null; then
  # The database a desktop builds from it: the XML is read and the globs land.
  base="$prefijo/base-mime"
  mkdir -p "$base/packages"
  cp "$mime" "$base/packages/"
  update-mime-database "$base" >/dev/null 2>&1 || falla "update-mime-database no acepta kavrel.xml"
  grep -qxF '50:application/x-kavrel:*.kvr' "$base/globs2" ||
    falla "la base de tipos no asocia *.kvr a application/x-kavrel"
fi

if [ "$fallos" -ne 0 ]; then
  echo "$fallos comprobaciones de la instalación han fallado" >&2
  exit 1
fi
echo "Instalación correcta en un prefijo temporal"
