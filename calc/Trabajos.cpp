#include "calc/Trabajos.h"

#include <new>

#include "calc/CapacidadesMutuas.h"
#include "calc/CapacidadesPropias.h"
#include "calc/GeneradorCombinaciones.h"
#include "calc/InductanciasParasitas.h"
#include "calc/ResistenciasAlterna.h"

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

namespace {

TFin Ejecuta(TTrabajo trabajo, const TEntradasTrabajo& e, TListasCalculo& listas,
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
    case TTrabajo::ResistenciaAlterna:
      return CalculaResistencias(e.Datos, completo.FCombinaciones, completo.Lista(TMagnitud::RA),
                                 control);
  }
  return TFin::Completo;
}

}  // namespace

TFin EjecutaTrabajo(TTrabajo trabajo, const TEntradasTrabajo& e, TListasCalculo& listas,
                    TControl& control) noexcept {
  TFin fin = TFin::Fallo;
  try {
    return Ejecuta(trabajo, e, listas, control);
  } catch (const std::bad_alloc&) {
    fin = TFin::SinMemoria;
  } catch (...) {
  }
  // What the job had written is of no use: its output goes empty, as a job leaves it before it
  // starts.
  if (trabajo == TTrabajo::Generacion)
    listas.FCompleto.FCombinaciones.Vacia();
  else if (trabajo != TTrabajo::Ninguno)
    listas.FCompleto.Lista(MagnitudDe(trabajo)).clear();
  return fin;
}

}  // namespace kavrel
