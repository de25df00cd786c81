// The whole job of a run on the real core: generation and the three quantities.
#pragma once

#include "CapacidadesMutuas.h"
#include "CapacidadesPropias.h"
#include "GeneradorCombinaciones.h"
#include "InductanciasParasitas.h"

namespace kavrel {

struct TTrabajoNucleo {
  TListaCombinaciones Combinaciones;
  TListaResultados Mutuas, Propias, Inductancias;
};

// Returns false when a job did not complete.
inline bool CalculaTodo(const TDatosCalculo& d, TTrabajoNucleo& t, TControl& control) {
  return GeneraCombinaciones(static_cast<int>(d.VueltasPri.size()),
                             static_cast<int>(d.VueltasSec.size()), t.Combinaciones,
                             control) == TFin::Completo &&
         CalculaCapacidadesMutuas(d, t.Combinaciones, t.Mutuas, control) == TFin::Completo &&
         CalculaCapacidadesPropias(d, t.Combinaciones, t.Propias, control) == TFin::Completo &&
         CalculaInductancias(d, t.Combinaciones, t.Inductancias, control) == TFin::Completo;
}

}  // namespace kavrel
