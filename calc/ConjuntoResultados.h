// A result set: the combinations of a set and the three quantities' results, aligned.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "calc/Combinaciones.h"
#include "calc/ListaResultados.h"

namespace kavrel {

// The quantities computed for every combination: mutual capacitance (pF), self capacitance
// (pF) and leakage inductance (uH). They index the lists of a set, in this order.
enum class TMagnitud : std::uint8_t { CM = 0, CP = 1, IP = 2 };
inline constexpr int NumMagnitudes = 3;
inline constexpr std::array<TMagnitud, NumMagnitudes> Magnitudes = {TMagnitud::CM, TMagnitud::CP,
                                                                    TMagnitud::IP};

constexpr std::size_t Indice(TMagnitud m) {
  return static_cast<std::size_t>(m);
}

// Each quantity's short name, unit, and title with its unit, indexed by Indice.
inline constexpr const char* NombreMagnitud[NumMagnitudes] = {"CM", "CP", "IP"};
inline constexpr const char* UnidadMagnitud[NumMagnitudes] = {"pF", "pF", "uH"};
inline constexpr const char* TituloMagnitud[NumMagnitudes] = {
    "Capacidad mutua (pF)", "Capacidad propia (pF)", "Inductancia parásita (uH)"};

// The combinations of a set and one result list per quantity. An entry's combination index is
// the combination's position in FCombinaciones. The three lists of a set hold the results of
// the same combinations at the same positions, unless a list is empty (a quantity that was not
// computed, or that was not a criterion of a reduced set).
struct TConjuntoResultados {
  TListaCombinaciones FCombinaciones;
  std::array<TListaResultados, NumMagnitudes> FResultados;

  TListaResultados& Lista(TMagnitud m) { return FResultados[Indice(m)]; }
  const TListaResultados& Lista(TMagnitud m) const { return FResultados[Indice(m)]; }

  // Number of combinations of the set.
  std::int64_t Cuenta() const { return FCombinaciones.Cuenta(); }

  // Empties the combinations and the three lists.
  void Vacia() {
    FCombinaciones.Vacia();
    for (TListaResultados& l : FResultados)
      l.clear();
  }
};

}  // namespace kavrel
