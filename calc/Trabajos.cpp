#include "calc/Trabajos.h"

#include "calc/CapacidadesMutuas.h"
#include "calc/CapacidadesPropias.h"
#include "calc/GeneradorCombinaciones.h"
#include "calc/InductanciasParasitas.h"

namespace kavrel {

std::uint64_t MemoriaListas(const TListasCalculo& l) noexcept {
  return l.FCombinaciones.Bytes() + l.FCMutuas.Bytes() + l.FCPropias.Bytes() +
         l.FInductancias.Bytes() + l.FCombReducidas.Bytes() + l.FCMutuasR.Bytes() +
         l.FCPropiasR.Bytes() + l.FInductanciasR.Bytes();
}

TFin EjecutaTrabajo(TTrabajo trabajo, const TEntradasTrabajo& e, TListasCalculo& listas,
                    TControl& control) {
  switch (trabajo) {
    case TTrabajo::Ninguno:
      break;
    case TTrabajo::Generacion:
      return GeneraCombinaciones(e.NPri, e.NSec, listas.FCombinaciones, control);
    case TTrabajo::CapacidadMutua:
      return CalculaCapacidadesMutuas(e.Datos, listas.FCombinaciones, listas.FCMutuas, control);
    case TTrabajo::CapacidadPropia:
      return CalculaCapacidadesPropias(e.Datos, listas.FCombinaciones, listas.FCPropias, control);
    case TTrabajo::InductanciaParasita:
      return CalculaInductancias(e.Datos, listas.FCombinaciones, listas.FInductancias, control);
  }
  return TFin::Completo;
}

}  // namespace kavrel
