#include "CapacidadesMutuas.h"

#include <algorithm>
#include <array>

#include "Calculo.h"

namespace kavrel {

namespace {

// Copper width in mm of a layer of n turns in a window W mm wide.
double AnchoCobre(double anchoVentana, std::int32_t vueltas) {
  return (anchoVentana - 0.8) - (static_cast<double>(vueltas) - 1.0) * 0.25;
}

}  // namespace

TModeloCapacidadMutua::TModeloCapacidadMutua(const TDatosCalculo& d)
    : FNPri(static_cast<int>(d.VueltasPri.size())),
      FNSec(static_cast<int>(d.VueltasSec.size())),
      FN(FNPri + FNSec),
      FFactor(Epsilon0Mutua),
      FPermisividad(d.PermisividadRelAislante),
      FCocientes(static_cast<std::size_t>(FNPri * FNSec * FN)) {
  for (int i = 0; i < FNPri; ++i) {
    const double wP = AnchoCobre(d.AnchoVentana, d.VueltasPri[static_cast<std::size_t>(i)]);
    for (int j = 0; j < FNSec; ++j) {
      const double wS = AnchoCobre(d.AnchoVentana, d.VueltasSec[static_cast<std::size_t>(j)]);
      const double area = std::min(wP, wS) * d.LongMediaEspira * 0.001;
      double* fila = &FCocientes[static_cast<std::size_t>((i * FNSec + j) * FN)];
      for (int k = 1; k < FN; ++k) {
        const double kd = static_cast<double>(k);
        fila[k] = area / (kd * d.EspesorAislante + kd * d.EspesorCobre);
      }
    }
  }
}

double TModeloCapacidadMutua::Capacidad(std::uint64_t mascara) const {
  std::array<int, MaxCapas> posPri;
  std::array<int, MaxCapas> posSec;
  int p = 0;
  int s = 0;
  for (int m = 0; m < FN; ++m) {
    if ((mascara >> m & 1U) != 0)
      posSec[static_cast<std::size_t>(s++)] = m;
    else
      posPri[static_cast<std::size_t>(p++)] = m;
  }
  double suma = 0;
  const double* fila = FCocientes.data();
  for (int i = 0; i < FNPri; ++i) {
    const int pi = posPri[static_cast<std::size_t>(i)];
    for (int j = 0; j < FNSec; ++j, fila += FN) {
      const int k = pi - posSec[static_cast<std::size_t>(j)];
      suma += fila[k < 0 ? -k : k];
    }
  }
  return suma * FFactor * FPermisividad * 1e12;
}

TFin CalculaCapacidadesMutuas(const TDatosCalculo& datos, const TListaCombinaciones& combinaciones,
                              TListaResultados& resultados, TControl& control) {
  const TModeloCapacidadMutua modelo(datos);
  return CalculaLista(combinaciones, resultados, control, [&] {
    return [&](std::uint64_t mascara) { return modelo.Capacidad(mascara); };
  });
}

}  // namespace kavrel
