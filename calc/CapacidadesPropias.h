// Equivalent self capacitance of the winding, from the electric energy between adjacent layers.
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

// Permittivity of free space used for the self capacitance, F/m. Not the same double as the
// one of the mutual capacitance.
inline constexpr double Epsilon0Propia = 8.841941282883083e-12;

// Voltages at the two edges of a layer.
struct TTensionCapa {
  double VA;
  double VB;
};

// Self capacitance of the combinations of one design. Each winding's voltage falls turn by turn
// along a zig-zag through its layers; the secondary is shifted against the primary by whole
// volts, starting at -Vin (truncated) and going up while the stored energy falls, and the lowest
// energy met becomes the capacitance 2 E / (Vin - Vout)^2.
//
// The energy is a quadratic function of the offset, so instead of stepping from -Vin the model
// finds the vertex of the parabola and evaluates only the offsets the stepping search would end
// on, computing their energies exactly as the stepping search does. Ties between neighbouring
// offsets are therefore settled as the search settles them (the lower offset wins).
class TModeloCapacidadPropia {
 public:
  // Prepares the design's numbers. Needs the checks of CompruebaCapacidadPropia to pass.
  explicit TModeloCapacidadPropia(const TDatosCalculo& datos);

  // Self capacitance in pF of the combination whose secondary layers stand at the set bits of
  // 'mascara'.
  double Capacidad(std::uint64_t mascara) const;

  // Energy in J stored between the adjacent layers of that combination with the secondary
  // shifted by 'desplazamiento' volts.
  double Energia(std::uint64_t mascara, double desplazamiento) const;

  // The same capacitance found by stepping the offset one volt at a time from -Vin truncated.
  // Slow; kept for inputs whose vertex cannot be found and for checking.
  double CapacidadPorPasos(std::uint64_t mascara) const;

 private:
  struct TCapas;
  void Coloca(std::uint64_t mascara, TCapas& capas) const;
  double EnergiaCapas(const TCapas& capas, double desplazamiento) const;
  double Resultado(double energia) const;

  int FNPri;
  int FNSec;
  int FN;
  std::array<TTensionCapa, MaxCapas> FTensPri{};
  std::array<double, MaxCapas> FVueltasSec{};
  std::array<double, MaxCapas> FSumaPri{};  // VA + VB of each primary layer
  std::array<double, MaxCapas> FSumaSec{};  // VA + VB of each secondary layer at offset 0
  double FInvNs;                            // 1 / Ns
  double FSpan;                             // S = Vin / (Np div Ns), the secondary's voltage span
  double FVin;
  double FPrimerPaso;  // -Vin truncated: the first offset of the search
  double FUltimoPaso;  // the last offset below Vin
  double FConstante;   // 0.5 epsilon0 epsilon_r L W
  double FDivisor;     // 1000 t_ins
  double FCuadrado;    // (Vin - Vout)^2
};

// Refuses a design whose self capacitance is not defined: the Spanish message, or nothing.
std::optional<std::string> CompruebaCapacidadPropia(const TDatosCalculo& datos);

// Refuses a winding whose turns do not add up to a positive total that fits 32 bits.
std::optional<std::string> CompruebaSumasVueltas(const TDatosCalculo& datos);

// Fills 'resultados' with the self capacitance (pF) of every combination, in combination order.
// The list is emptied first; after a cancel it holds the combinations finished so far.
TFin CalculaCapacidadesPropias(const TDatosCalculo& datos, const TListaCombinaciones& combinaciones,
                               TListaResultados& resultados, TControl& control);

}  // namespace kavrel
