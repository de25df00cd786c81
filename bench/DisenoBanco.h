// The design the benchmarks time: n primary and n secondary layers of 3 turns each.
#pragma once

#include "calc/DatosCalculo.h"

namespace kavrel {

inline TDatosCalculo DisenoBanco(int capas) {
  TDatosCalculo d;
  d.AnchoVentana = 20;
  d.EspesorCobre = 0.2;
  d.EspesorAislante = 0.1;
  d.PermisividadRelAislante = 4;
  d.LongMediaEspira = 60;
  d.AnchoColCentral = 10;
  d.LongColCentral = 20;
  d.Vin = 400;
  d.Vout = 48;
  d.Cilindrico = true;
  d.VueltasPri.assign(static_cast<std::size_t>(capas), 3);
  d.VueltasSec.assign(static_cast<std::size_t>(capas), 3);
  return d;
}

}  // namespace kavrel
