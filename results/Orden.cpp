#include "results/Orden.h"

namespace kavrel {

const char* ArchivoGlifo(TGlifo glifo) {
  switch (glifo) {
    case TGlifo::AscenActivo:
      return "ASCENACTIVO.BMP";
    case TGlifo::AscenInactivo:
      return "ASCENINACTIVO.BMP";
    case TGlifo::DescenActivo:
      return "DESCENACTIVO.BMP";
    case TGlifo::DescenInactivo:
      break;
  }
  return "DESCENINACTIVO.BMP";
}

namespace {

TGlifo Glifo(bool ascendente, bool activo) {
  if (ascendente) return activo ? TGlifo::AscenActivo : TGlifo::AscenInactivo;
  return activo ? TGlifo::DescenActivo : TGlifo::DescenInactivo;
}

}  // namespace

TGlifosOrden ActualizaGlifos(bool ascendente, const std::array<bool, NumMagnitudes>& pulsados) {
  TGlifosOrden g{};
  g.Orden = Glifo(ascendente, true);
  for (const TMagnitud m : Magnitudes)
    g.Clave[Indice(m)] = Glifo(ascendente, pulsados[Indice(m)]);
  return g;
}

std::optional<TMagnitud> BotonPulsado(TOrden s) {
  if (!EsClave(s)) return std::nullopt;
  return ClaveDe(s);
}

TGlifosOrden MuestraOrden(TOrden s, bool ascendente) {
  TGlifosOrden g{};
  g.Orden = Glifo(ascendente, true);
  const std::optional<TMagnitud> pulsado = BotonPulsado(s);
  const bool direccion = pulsado ? !EsDescendente(s) : ascendente;
  for (const TMagnitud m : Magnitudes)
    g.Clave[Indice(m)] = Glifo(direccion, pulsado == m);
  return g;
}

}  // namespace kavrel
