// The picture of a combination's layer stack beside the graphs: 50 slots 17 pixels apart, each
// with a layer picture and a label, position 0 of the stack at the top.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/Combinaciones.h"
#include "calc/ConjuntoResultados.h"

namespace kavrel {

inline constexpr int RanurasRepresentacion = MaxPosiciones;  // 50: the largest stack
inline constexpr int PasoRanura = 17;                        // pixels from one slot to the next
inline constexpr int XCapa = 30;                             // x of the layer pictures
inline constexpr int XEtiqueta = 2;                          // x of the labels
inline constexpr int AnchoCapa = 46;                         // size of a layer picture
inline constexpr int AltoCapa = 14;
inline constexpr int AnchoRepresentacion = 84;  // size of the whole picture
inline constexpr int AltoRepresentacion = 860;

// What a slot shows.
enum class TCapaDibujo : std::uint8_t { Vacia, Primaria, Secundaria };

struct TRanura {
  TCapaDibujo Capa = TCapaDibujo::Vacia;
  std::string Etiqueta;  // "P-n" or "S-code"; empty for an empty slot
  int Y = 0;             // top of the layer picture and of the label: 17 k + 1
};

// The 50 slots of a picture, all empty.
std::array<TRanura, RanurasRepresentacion> RanurasVacias();

// The slots of a combination: layer j of the stack in slot j, a primary layer labelled "P-"
// and its ordinal among the primary layers from the top (from 1), a secondary layer "S-" and
// its code (from 0); the slots past the stack empty.
std::array<TRanura, RanurasRepresentacion> RanurasDe(const TCombinacion& combinacion);

// The number of the combination that stands at position p of the set in its present order: the
// combination index of the entry at p of the set's first list that has entries (the lists are
// aligned). Nothing for a position outside the set or an index outside its combinations.
std::optional<std::int64_t> CombinacionEnPosicion(const TConjuntoResultados& conjunto,
                                                  std::int64_t p);

}  // namespace kavrel
