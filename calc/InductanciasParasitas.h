// Leakage inductance of the winding, from the energy of the magnetomotive-force profile.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Combinaciones.h"
#include "DatosCalculo.h"
#include "Resultados.h"
#include "Trabajo.h"

namespace kavrel {

// Permeability of free space as the leakage inductance uses it, H/m (4 pi 1e-7 to seven digits).
inline constexpr double Mu0 = 1.256637e-6;
inline constexpr double Pi = 3.141592653589793;

// Leakage inductance of the combinations of one design. The magnetomotive force, in turns,
// rises by a primary layer's turns and falls by a secondary layer's turns times the whole turns
// ratio Np div Ns, linearly across each layer's copper and constant across the insulation after
// it; the integral of its square, times a geometric factor of the cylindrical or rectangular
// winding, gives the inductance.
class TModeloInductancia {
 public:
  // Prepares the design's numbers. Needs the checks of CompruebaInductancia to pass.
  explicit TModeloInductancia(const TDatosCalculo& datos);

  // Leakage inductance in uH of the combination whose secondary layers stand at the set bits of
  // 'mascara'.
  double Inductancia(std::uint64_t mascara) const;

  // The integral of the squared magnetomotive force across the stack (turns^2 m) of that
  // combination.
  double Integral(std::uint64_t mascara) const;

  // The geometric factor of the winding (the inductance is integral * mu0 * factor * 2e6).
  static double Factor(const TDatosCalculo& datos);

 private:
  int FN;
  bool FCilindrico;
  double FT;          // copper thickness, m
  double FT2;         // t^2
  double FG;          // insulation thickness, m
  double FLogaritmo;  // cylindrical: the logarithm of the factor
  double FFactor;     // rectangular: P1 Q1 + P2 Q2
  // Per layer: the change of the force across it, its slope and the slope's own copper term.
  std::array<double, MaxCapas> FSaltoPri{}, FPendientePri{}, FCubicoPri{};
  std::array<double, MaxCapas> FSaltoSec{}, FPendienteSec{}, FCubicoSec{};
};

// Refuses a design whose leakage inductance is not defined: the Spanish message, or nothing.
std::optional<std::string> CompruebaInductancia(const TDatosCalculo& datos);

// Fills 'resultados' with the leakage inductance (uH) of every combination, in combination
// order. The list is emptied first; after a cancel it holds the combinations finished so far.
TFin CalculaInductancias(const TDatosCalculo& datos, const TListaCombinaciones& combinaciones,
                         TListaResultados& resultados, TControl& control);

}  // namespace kavrel
