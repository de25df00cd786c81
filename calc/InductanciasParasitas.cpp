#include "InductanciasParasitas.h"

#include <cassert>
#include <cmath>

#include "Calculo.h"
#include "CapacidadesPropias.h"

namespace kavrel {

namespace {

// Half-width terms of the factor, mm: u is the copper width W - 0.8.
double Ancho(const TDatosCalculo& d) {
  return d.AnchoVentana - 0.8;
}

double LogaritmoCilindrico(const TDatosCalculo& d) {
  const double u = Ancho(d);
  return std::log((u + d.AnchoColCentral / 2) / (d.AnchoColCentral / 2));
}

}  // namespace

double TModeloInductancia::Factor(const TDatosCalculo& d) {
  const double ln1 = LogaritmoCilindrico(d);
  if (d.Cilindrico) return Pi / ln1;
  const double u = Ancho(d);
  const double ac = d.AnchoColCentral;
  const double lc = d.LongColCentral;
  const double p1 = 2 * lc / (ln1 * ln1);
  const double q1 = 1 / (ac / 2) - 1 / (ac / 2 + u);
  const double ln2 = std::log((u + lc / 2 + ac) / (lc / 2 + ac));
  const double p2 = (ac + 0.8) / (ln2 * ln2);
  const double q2 = 1 / (lc / 2 + ac) - 1 / (lc / 2 + ac + u);
  return p1 * q1 + p2 * q2;
}

TModeloInductancia::TModeloInductancia(const TDatosCalculo& d)
    : FN(static_cast<int>(d.VueltasPri.size() + d.VueltasSec.size())),
      FCilindrico(d.Cilindrico),
      FT(d.EspesorCobre * 0.001),
      FT2(FT * FT),
      FG(d.EspesorAislante * 0.001),
      FLogaritmo(LogaritmoCilindrico(d)),
      FFactor(d.Cilindrico ? 0 : Factor(d)) {
  assert(d.VueltasPri.size() <= MaxCapas && d.VueltasSec.size() <= MaxCapas);
  // The turns ratio is the whole quotient of the signed totals, held as a double.
  const std::int64_t ns = SumaVueltas(d.VueltasSec);
  const double r = ns == 0 ? 0 : static_cast<double>(SumaVueltas(d.VueltasPri) / ns);
  const double t3 = FT * FT * FT;
  // Across a layer the force changes by 'salto' with slope salto / t; its copper term is
  // F0^2 t + F0 s t^2 + s^2 t^3 / 3, of which the last part depends on the layer alone.
  auto prepara = [&](double salto, double& s, double& cubico) {
    s = salto / FT;
    cubico = s * s * t3 / 3;
  };
  for (std::size_t i = 0; i < d.VueltasPri.size(); ++i) {
    FSaltoPri[i] = d.VueltasPri[i];
    prepara(FSaltoPri[i], FPendientePri[i], FCubicoPri[i]);
  }
  for (std::size_t j = 0; j < d.VueltasSec.size(); ++j) {
    FSaltoSec[j] = -(d.VueltasSec[j] * r);
    prepara(FSaltoSec[j], FPendienteSec[j], FCubicoSec[j]);
  }
}

double TModeloInductancia::Integral(std::uint64_t mascara) const {
  double f = 0;
  double suma = 0;
  std::size_t p = 0;
  std::size_t s = 0;
  for (int m = 0; m < FN; ++m) {
    const bool sec = (mascara >> m & 1U) != 0;
    const std::size_t capa = sec ? s++ : p++;
    const double salto = sec ? FSaltoSec[capa] : FSaltoPri[capa];
    const double pendiente = sec ? FPendienteSec[capa] : FPendientePri[capa];
    const double cubico = sec ? FCubicoSec[capa] : FCubicoPri[capa];
    const double f0 = f;
    const double f1 = f0 + salto;
    suma += f0 * f0 * FT + f0 * pendiente * FT2 + cubico;  // the layer's copper
    suma += f1 * f1 * FG;                                  // the insulation after it
    f = f1;
  }
  return suma;
}

double TModeloInductancia::Inductancia(std::uint64_t mascara) const {
  const double integral = Integral(mascara);
  const double l = FCilindrico ? integral * Mu0 * Pi / FLogaritmo : integral * Mu0 * FFactor;
  return l * 2 * 1e6;
}

std::optional<std::string> CompruebaInductancia(const TDatosCalculo& d) {
  if (auto error = CompruebaSumasVueltas(d)) return error;
  if (!(d.AnchoVentana > 0.8))
    return "No se puede calcular la inductancia parásita con un \"Ancho de ventana\" de 0,8 mm "
           "o menos";
  const double factor = TModeloInductancia::Factor(d);
  if (!(std::isfinite(factor) && factor > 0))
    return "No se puede calcular la inductancia parásita con estas medidas de la columna central";
  return std::nullopt;
}

TFin CalculaInductancias(const TDatosCalculo& datos, const TListaCombinaciones& combinaciones,
                         TListaResultados& resultados, TControl& control) {
  const TModeloInductancia modelo(datos);
  return CalculaLista(combinaciones, resultados, control, [&] {
    return [&](std::uint64_t mascara) { return modelo.Inductancia(mascara); };
  });
}

}  // namespace kavrel
