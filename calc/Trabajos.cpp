#include "calc/Trabajos.h"

#include "calc/CapacidadesMutuas.h"
#include "calc/CapacidadesPropias.h"
#include "calc/GeneradorCombinaciones.h"
#include "calc/InductanciasParasitas.h"

namespace kavrel {

std::uint64_t MemoriaListas(const TListasCalculo& l) noexcept {
  std::uint64_t bytes = 0;
  for (const TConjuntoResultados* c : {&l.FCompleto, &l.FReducido}) {
    bytes += c->FCombinaciones.Bytes();
    for (const TListaResultados& r : c->FResultados)
      bytes += r.Bytes();
  }
  return bytes;
}

TFin EjecutaTrabajo(TTrabajo trabajo, const TEntradasTrabajo& e, TListasCalculo& listas,
                    TControl& control) {
  TConjuntoResultados& completo = listas.FCompleto;
  switch (trabajo) {
    case TTrabajo::Ninguno:
      break;
    case TTrabajo::Generacion:
      return GeneraCombinaciones(e.NPri, e.NSec, completo.FCombinaciones, control);
    case TTrabajo::CapacidadMutua:
      return CalculaCapacidadesMutuas(e.Datos, completo.FCombinaciones,
                                      completo.Lista(TMagnitud::CM), control);
    case TTrabajo::CapacidadPropia:
      return CalculaCapacidadesPropias(e.Datos, completo.FCombinaciones,
                                       completo.Lista(TMagnitud::CP), control);
    case TTrabajo::InductanciaParasita:
      return CalculaInductancias(e.Datos, completo.FCombinaciones, completo.Lista(TMagnitud::IP),
                                 control);
  }
  return TFin::Completo;
}

}  // namespace kavrel
