#!/usr/bin/env bash
# Checks every #include of the tree, build folders left out, against tests/dependencias.txt: a
# file includes headers of its own folder and of the folders its folder may include, with their
# paths from the project root, and Qt's headers only where its folder may. Checks the table too:
# a folder names only folders listed above it, and a folder without Qt no folder with it.
#
#     tests/PruebaDependencias.sh [SOURCE_FOLDER]
set -euo pipefail
raiz="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
tabla="tests/dependencias.txt"
cd "$raiz"

fallos=0
falla() {
  echo "FALLO: $*" >&2
  fallos=$((fallos + 1))
}

# qt[carpeta]: "sí" or "no"; alcance[carpeta]: the folders it may include, itself among them,
# each between spaces.
declare -A qt alcance
numero=0
while read -r carpeta usa_qt nombradas; do
  numero=$((numero + 1))
  case "$carpeta" in '' | '#'*) continue ;; esac
  if [[ -v qt[$carpeta] ]]; then
    falla "$tabla:$numero: $carpeta tiene ya su línea"
    continue
  fi
  [[ "$usa_qt" == sí || "$usa_qt" == no ]] || falla "$tabla:$numero: la columna Qt de $carpeta no es sí ni no"
  puede=" $carpeta "
  for otra in $nombradas; do
    if [[ ! -v qt[$otra] ]]; then
      falla "$tabla:$numero: $carpeta nombra $otra, que no está encima de ella en la tabla"
    elif [[ "$usa_qt" == no && "${qt[$otra]}" == sí ]]; then
      falla "$tabla:$numero: $carpeta, sin Qt, nombra $otra, que usa Qt"
    else
      puede+="${alcance[$otra]}"
    fi
  done
  qt[$carpeta]="$usa_qt"
  alcance[$carpeta]="$puede"
done <"$tabla"

archivos=0
inclusiones=0
patron_propio='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)"'
patron_qt='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Q[^>]*)>'
while IFS= read -r -d '' archivo; do
  archivo="${archivo#./}"
  carpeta="${archivo%/*}"
  [[ "$archivo" == */* ]] || carpeta=.
  archivos=$((archivos + 1))
  if [[ ! -v qt[$carpeta] ]]; then
    falla "$archivo: la carpeta $carpeta no tiene su línea en $tabla"
    continue
  fi
  while IFS= read -r linea; do
    donde="$archivo:${linea%%:*}"
    texto="${linea#*:}"
    if [[ "$texto" =~ $patron_propio ]]; then
      inclusiones=$((inclusiones + 1))
      incluido="${BASH_REMATCH[1]}"
      destino="${incluido%/*}"
      [[ "$incluido" == */* ]] || destino=.
      if [[ ! -f "$incluido" ]]; then
        falla "$donde: \"$incluido\" no es un archivo del proyecto con su ruta desde la raíz"
      elif [[ "${alcance[$carpeta]}" != *" $destino "* ]]; then
        falla "$donde: incluye $incluido, y $carpeta no puede incluir $destino"
      fi
    elif [[ "$texto" =~ $patron_qt && "${qt[$carpeta]}" == no ]]; then
      falla "$donde: incluye <${BASH_REMATCH[1]}>, y $carpeta no usa Qt"
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$archivo" || true)
done < <(find . \( -name .git -o -type d -exec test -e {}/CMakeCache.txt \; \) -prune -o -type f \
  \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0)

# A tree read wrongly (another folder, a pattern that no longer matches) would pass with nothing
# checked.
[ "$archivos" -gt 0 ] && [ "$inclusiones" -gt 0 ] || falla "no se ha leído ningún #include en $raiz"

if [ "$fallos" -ne 0 ]; then
  echo "$fallos comprobaciones de las dependencias han fallado" >&2
  exit 1
fi
echo "Dependencias correctas: $inclusiones inclusiones en $archivos archivos"
