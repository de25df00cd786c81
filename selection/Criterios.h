// The reduced set: the combinations of the full set whose quantities all lie within bounds.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "calc/ConjuntoResultados.h"
#include "calc/OrdenConjunto.h"

namespace kavrel {

namespace mensajes {
// A reduced set that could not be built for want of memory (both sets are as they were).
inline constexpr const char* SinMemoriaReducido =
    "No hay memoria suficiente para el conjunto reducido; el anterior se conserva";
}  // namespace mensajes

// The bounds of each quantity (inclusive) and whether it is a criterion, as the selection
// dialog leaves them (indexed by TMagnitud).
struct TCriterios {
  std::array<bool, NumMagnitudes> Busca{};
  std::array<double, NumMagnitudes> Minimo{};
  std::array<double, NumMagnitudes> Maximo{};
};

// The bounds within p percent of a mean m: m - m p 0.01 and m + m p 0.01, the products taken in
// extended precision and the results rounded to double.
std::pair<double, double> LimitesPorcentaje(double media, double porcentaje);

// Fills 'reducido' with the combinations of 'completo' (in its present order) at 'posiciones',
// numbered from 0 in that order: a copy of each combination, and for each quantity that 'listas'
// selects its value at that position (entry k: reduced number k); the other lists empty. The new
// set, in combination order, replaces the old one and is announced (TCambioConjunto::Contenido);
// it is built beside the old one, so that when its memory cannot be had (std::bad_alloc)
// 'reducido' is as it was.
void LlenaReducido(const TConjuntoResultados& completo,
                   const std::vector<std::uint32_t>& posiciones,
                   const std::array<bool, NumMagnitudes>& listas, TConjuntoResultados& reducido);

// Builds the reduced set from the criteria, taken in the fixed order CM, CP, IP: the full set is
// put in ascending order of the first criterion (through Ordena), scanned from the first entry
// at or above that criterion's lower bound to the last at or below its upper bound, and every
// combination whose other criteria's values lie within their bounds enters the reduced set, in
// that order, which is thus both ascending in the first criterion and its combination order.
// With no criterion, and whenever nothing passes, the reduced set comes out empty. A quantity
// whose list is empty is no criterion. The reduced set holds the values of the criteria's
// quantities, and of those 'tambien' adds. Its memory (and the order's scratch) is taken before
// anything changes: on std::bad_alloc both sets are as they were. Each set that changed is
// announced.
void BuscaCombinaciones(TConjuntoResultados& completo, const TCriterios& criterios,
                        TConjuntoResultados& reducido,
                        const std::array<bool, NumMagnitudes>& tambien = {});

// The criteria that apply to the set: those whose quantity has results.
std::array<bool, NumMagnitudes> CriteriosAplicables(const TConjuntoResultados& completo,
                                                    const TCriterios& criterios);

// How many combinations of the set pass the criteria that apply (whatever the set's order).
std::size_t CuentaEnRango(const TConjuntoResultados& completo, const TCriterios& criterios);

}  // namespace kavrel
