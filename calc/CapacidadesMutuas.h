// Mutual capacitance between the primary and the secondary winding.
#pragma once

#include <cstdint>
#include <vector>

#include "Combinaciones.h"
#include "DatosCalculo.h"
#include "Resultados.h"
#include "Trabajo.h"

namespace kavrel {

// Permittivity of free space used for the mutual capacitance, F/m (1e-9 / (36 pi)).
inline constexpr double Epsilon0Mutua = 8.841941282883074e-12;

// Mutual capacitance of the combinations of one design: the sum, over every pair of one
// primary and one secondary layer, of the parallel-plate capacitance of their facing copper
// across the layer pitches between them.
class TModeloCapacidadMutua {
 public:
  // Prepares the design's numbers for combinations of its layer counts.
  explicit TModeloCapacidadMutua(const TDatosCalculo& datos);

  // Mutual capacitance in pF of the combination whose secondary layers stand at the set bits
  // of 'mascara'.
  double Capacidad(std::uint64_t mascara) const;

 private:
  int FNPri;
  int FNSec;
  int FN;
  double FFactor;  // epsilon0 * epsilon_r, applied as the calculation writes it
  double FPermisividad;
  // Area of pair (i, j) divided by the distance of k pitches, at [(i * FNSec + j) * FN + k].
  std::vector<double> FCocientes;
};

// Fills 'resultados' with the mutual capacitance (pF) of every combination, in combination
// order. The list is emptied first; after a cancel it holds the combinations finished so far.
TFin CalculaCapacidadesMutuas(const TDatosCalculo& datos, const TListaCombinaciones& combinaciones,
                              TListaResultados& resultados, TControl& control);

}  // namespace kavrel
