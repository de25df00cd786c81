// The Pareto-optimal orders of a set: those that no other order beats on every quantity that
// counts.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "calc/ConjuntoResultados.h"

namespace kavrel {

// The positions, in the set's present order and ascending, of the orders for which no other
// order is lower or equal on every counted quantity and lower on at least one. Orders with
// equal values on every counted quantity are all kept. Only quantities whose lists have
// entries count; with none, nothing. O(n log n): the orders beaten by a few optimal ones are
// dropped in one pass, the rest swept in order of the first quantity.
std::vector<std::uint32_t> PosicionesOptimas(const TConjuntoResultados& conjunto,
                                             const std::array<bool, NumMagnitudes>& cuentan);

// Fills 'reducido' with the Pareto-optimal orders of 'completo' over the counted quantities, in
// ascending order of the first of them (CM, CP, IP), equal values by combination number,
// numbered from 0, with the lists of the counted quantities (see LlenaReducido).
void CombinacionesOptimas(const TConjuntoResultados& completo,
                          const std::array<bool, NumMagnitudes>& cuentan,
                          TConjuntoResultados& reducido);

}  // namespace kavrel
