// The whole job of a run on the real core: generation and the three quantities.
#pragma once

#include "calc/Trabajos.h"

namespace kavrel {

// Runs the four jobs of a run on 'listas'; false when one did not complete.
inline bool CalculaTodo(const TDatosCalculo& d, TListasCalculo& listas, TControl& control) {
  TEntradasTrabajo entradas;
  entradas.NPri = static_cast<int>(d.VueltasPri.size());
  entradas.NSec = static_cast<int>(d.VueltasSec.size());
  entradas.Datos = d;
  for (const TTrabajo t : {TTrabajo::Generacion, TTrabajo::CapacidadMutua,
                           TTrabajo::CapacidadPropia, TTrabajo::InductanciaParasita})
    if (EjecutaTrabajo(t, entradas, listas, control) != TFin::Completo) return false;
  return true;
}

}  // namespace kavrel
