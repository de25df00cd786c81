// The jobs of a calculation run and the lists they fill.
#pragma once

#include <cstdint>

#include "calc/Combinaciones.h"
#include "calc/Control.h"
#include "calc/DatosCalculo.h"
#include "calc/ListaResultados.h"

namespace kavrel {

// The jobs of a run, numbered as the progress dialog knows them.
enum class TTrabajo : int {
  Ninguno = 0,
  Generacion = 1,           // generate the combinations
  CapacidadMutua = 2,       // mutual capacitance
  CapacidadPropia = 3,      // self capacitance
  InductanciaParasita = 4,  // leakage inductance
};

// The eight lists a run produces and the results window reads: the combinations and the three
// quantities' results, for the full set and for the reduced set.
struct TListasCalculo {
  TListaCombinaciones FCombinaciones;
  TListaResultados FCMutuas;
  TListaResultados FCPropias;
  TListaResultados FInductancias;
  TListaCombinaciones FCombReducidas;
  TListaResultados FCMutuasR;
  TListaResultados FCPropiasR;
  TListaResultados FInductanciasR;
};

// Bytes of storage the eight lists hold. A run that generates the combinations again replaces
// them, so this memory counts as available to it.
std::uint64_t MemoriaListas(const TListasCalculo& listas) noexcept;

// What a job reads from the design when it starts.
struct TEntradasTrabajo {
  int NPri = 1;  // layer counts, for the generation
  int NSec = 1;
  TDatosCalculo Datos;  // for the calculators
};

// Runs the body of one job: the generation fills FCombinaciones, each calculator its result
// list from FCombinaciones. TTrabajo::Ninguno does nothing and completes.
TFin EjecutaTrabajo(TTrabajo trabajo, const TEntradasTrabajo& entradas, TListasCalculo& listas,
                    TControl& control);

}  // namespace kavrel
