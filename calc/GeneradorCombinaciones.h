// Generation of every stacking order of the layers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "calc/Combinaciones.h"
#include "calc/Control.h"

namespace kavrel {

// Fills 'lista' with every order in which nSec secondary layers can be placed among nPri
// primary layers, each winding keeping the order of its own layers: C(nPri + nSec, nSec)
// combinations, in lexicographic order of their sets of secondary positions (the first has the
// secondary layers at positions 0 .. nSec-1). The list is emptied first. The cancel request is
// asked before every combination; after a cancel the list holds the combinations finished so
// far, the first ones in order (with one thread, a cancel after m combinations leaves exactly
// m). The list keeps its storage only when it is exactly the size needed. Needs
// 1 <= nPri, nSec <= MaxCapas.
TFin GeneraCombinaciones(int nPri, int nSec, TListaCombinaciones& lista, TControl& control);

// Bytes that a run needs for the combinations of nPri + nSec layers and 'cantidades' result
// lists (one per computed quantity).
std::uint64_t MemoriaNecesaria(int nPri, int nSec, int cantidades);

// Bytes of memory the system can give this process now, if it can be known.
std::optional<std::uint64_t> MemoriaDisponible();

// Refuses a layer structure whose combinations and results cannot be held in memory: the
// Spanish message for the user, or nothing when the run fits. 'disponible' is the memory the
// system can give (see MemoriaDisponible); without it only the limit of the combination
// numbers applies.
std::optional<std::string> CompruebaMemoria(int nPri, int nSec, int cantidades,
                                            std::optional<std::uint64_t> disponible);

// A whole number written with '.' between groups of three digits, as Spanish texts do.
std::string TextoMiles(std::uint64_t valor);

}  // namespace kavrel
