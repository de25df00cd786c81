// The Pareto-optimal orders of a set: those that no other order beats on every quantity that
// counts.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "calc/ConjuntoResultados.h"

namespace kavrel {

// A point of a front: its counted values first, the slots past them 0 (so that they never
// decide), and what the caller knows it by: a position, or a combination's number and mask.
struct TPuntoPareto {
  std::array<double, NumMagnitudes> V;
  std::int64_t Numero;
  std::uint64_t Mascara = 0;
};

// True when a is lower or equal on every value and lower on at least one.
inline bool DominaPunto(const TPuntoPareto& a, const TPuntoPareto& b) {
  bool menor = false;
  for (std::size_t k = 0; k < NumMagnitudes; ++k) {
    if (a.V[k] > b.V[k]) return false;
    menor = menor || a.V[k] < b.V[k];
  }
  return menor;
}

// The points of 'puntos' that no other point of them beats, equal points all kept, in
// lexicographic order of their values (reorders 'puntos'). 'cuantas' is the number of values
// counted. With three or fewer, a sweep in O(n log n); beyond, each point is held against the
// front found so far. The front of a union is the front of the fronts of its parts, so a front
// can be found part by part, in any order: the same points come out.
std::vector<TPuntoPareto> FrenteDePuntos(std::vector<TPuntoPareto>& puntos, std::size_t cuantas);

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
