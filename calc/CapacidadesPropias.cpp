#include "CapacidadesPropias.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "Calculo.h"

namespace kavrel {

namespace {

// Edge voltages of a winding's layers. The voltage falls from 'inicio' to 'fin' over the whole
// winding, turn by turn; each layer starts at the edge where the one before it ended. The primary
// starts at edge A of its first layer, the secondary at edge B.
void Tensiones(bool primario, double fin, double inicio, double inverso, const double* vueltas,
               int capas, TTensionCapa* t) {
  const double paso = (inicio - fin) * inverso;
  // 'entrada' is the edge where a layer starts, 'salida' the edge where it ends.
  double TTensionCapa::*entrada = primario ? &TTensionCapa::VA : &TTensionCapa::VB;
  double TTensionCapa::*salida = primario ? &TTensionCapa::VB : &TTensionCapa::VA;
  t[0].*entrada = inicio;
  t[0].*salida = inicio - vueltas[0] * paso;
  for (int i = 1; i < capas; ++i) {
    // Odd layers start at the exit edge of layer 0, even layers at its entry edge.
    double TTensionCapa::*comienzo = i % 2 == 1 ? salida : entrada;
    double TTensionCapa::*final = i % 2 == 1 ? entrada : salida;
    t[i].*comienzo = t[i - 1].*comienzo;
    t[i].*final = t[i].*comienzo - vueltas[i] * paso;
  }
}

}  // namespace

struct TModeloCapacidadPropia::TCapas {
  std::array<std::uint8_t, MaxPosiciones> Sec;    // 1 when the position holds a secondary layer
  std::array<std::uint8_t, MaxPosiciones> Orden;  // the layer's ordinal within its winding
};

TModeloCapacidadPropia::TModeloCapacidadPropia(const TDatosCalculo& d)
    : FNPri(static_cast<int>(d.VueltasPri.size())),
      FNSec(static_cast<int>(d.VueltasSec.size())),
      FN(FNPri + FNSec) {
  assert(FNPri >= 1 && FNSec >= 1 && FNPri <= MaxCapas && FNSec <= MaxCapas);
  // The turn totals are unsigned 32-bit numbers; CompruebaSumasVueltas keeps them positive.
  const auto np = static_cast<std::uint32_t>(SumaVueltas(d.VueltasPri));
  const auto ns = static_cast<std::uint32_t>(SumaVueltas(d.VueltasSec));
  const double invNp = 1.0 / np;
  FInvNs = 1.0 / ns;
  const std::uint32_t q = ns == 0 ? 0 : np / ns;  // whole quotient, not the real ratio
  FSpan = d.Vin / q;

  std::array<double, MaxCapas> vueltasPri{};
  for (int i = 0; i < FNPri; ++i)
    vueltasPri[static_cast<std::size_t>(i)] = d.VueltasPri[static_cast<std::size_t>(i)];
  for (int j = 0; j < FNSec; ++j)
    FVueltasSec[static_cast<std::size_t>(j)] = d.VueltasSec[static_cast<std::size_t>(j)];

  Tensiones(true, 0, d.Vin, invNp, vueltasPri.data(), FNPri, FTensPri.data());
  std::array<TTensionCapa, MaxCapas> sec{};
  Tensiones(false, 0, FSpan, FInvNs, FVueltasSec.data(), FNSec, sec.data());
  for (int i = 0; i < FNPri; ++i) {
    const TTensionCapa& t = FTensPri[static_cast<std::size_t>(i)];
    FSumaPri[static_cast<std::size_t>(i)] = t.VA + t.VB;
  }
  for (int j = 0; j < FNSec; ++j) {
    const TTensionCapa& t = sec[static_cast<std::size_t>(j)];
    FSumaSec[static_cast<std::size_t>(j)] = t.VA + t.VB;
  }

  FVin = d.Vin;
  FPrimerPaso = std::trunc(-d.Vin);
  FUltimoPaso = std::ceil(d.Vin) - 1;
  FConstante =
      0.5 * Epsilon0Propia * d.PermisividadRelAislante * d.LongMediaEspira * d.AnchoVentana;
  FDivisor = 1000 * d.EspesorAislante;
  FCuadrado = (d.Vin - d.Vout) * (d.Vin - d.Vout);
}

void TModeloCapacidadPropia::Coloca(std::uint64_t mascara, TCapas& capas) const {
  std::uint8_t p = 0;
  std::uint8_t s = 0;
  for (int m = 0; m < FN; ++m) {
    const bool sec = (mascara >> m & 1U) != 0;
    capas.Sec[static_cast<std::size_t>(m)] = sec;
    capas.Orden[static_cast<std::size_t>(m)] = sec ? s++ : p++;
  }
}

double TModeloCapacidadPropia::EnergiaCapas(const TCapas& capas, double k) const {
  std::array<TTensionCapa, MaxCapas> sec;
  Tensiones(false, k, k + FSpan, FInvNs, FVueltasSec.data(), FNSec, sec.data());
  std::array<double, MaxPosiciones> va;
  std::array<double, MaxPosiciones> vb;
  for (std::size_t m = 0; m < static_cast<std::size_t>(FN); ++m) {
    const TTensionCapa& t = capas.Sec[m] != 0 ? sec[capas.Orden[m]] : FTensPri[capas.Orden[m]];
    va[m] = t.VA;
    vb[m] = t.VB;
  }
  double suma = 0;
  for (std::size_t m = 0; m + 1 < static_cast<std::size_t>(FN); ++m) {
    const double a = va[m] - va[m + 1];
    const double b = vb[m] - vb[m + 1];
    // The mean square of a difference that varies linearly from a to b.
    suma += a * a - a * (a - b) + (a - b) * (a - b) / 3;
  }
  return FConstante * suma / FDivisor;
}

double TModeloCapacidadPropia::Resultado(double energia) const {
  return 2 * energia / FCuadrado * 1e12;
}

double TModeloCapacidadPropia::Energia(std::uint64_t mascara, double desplazamiento) const {
  TCapas capas;
  Coloca(mascara, capas);
  return EnergiaCapas(capas, desplazamiento);
}

double TModeloCapacidadPropia::CapacidadPorPasos(std::uint64_t mascara) const {
  TCapas capas;
  Coloca(mascara, capas);
  double mejor = std::numeric_limits<double>::max();
  for (double k = FPrimerPaso; k < FVin; k += 1) {
    const double e = EnergiaCapas(capas, k);
    if (!(e < mejor)) break;
    mejor = e;
  }
  return Resultado(mejor);
}

double TModeloCapacidadPropia::Capacidad(std::uint64_t mascara) const {
  TCapas capas;
  Coloca(mascara, capas);

  // Only the pairs of a primary next to a secondary layer depend on the offset k, each with
  // k^2 - k (alpha + beta) + const, where alpha + beta is the difference of the two layers'
  // edge-voltage sums at offset 0. The vertex of the parabola is their mean over 2.
  double pares = 0;
  double suma = 0;
  for (std::size_t m = 0; m + 1 < static_cast<std::size_t>(FN); ++m) {
    if (capas.Sec[m] == capas.Sec[m + 1]) continue;
    const std::size_t pri = capas.Sec[m] != 0 ? m + 1 : m;
    const std::size_t sec = capas.Sec[m] != 0 ? m : m + 1;
    pares += 1;
    suma += FSumaPri[capas.Orden[pri]] - FSumaSec[capas.Orden[sec]];
  }
  const double vertice = suma / (2 * pares);
  if (!std::isfinite(vertice)) return CapacidadPorPasos(mascara);

  // The stepping search goes up while the energy falls, so it ends on the whole offset at or
  // just below the vertex, or on the one after it when that is strictly lower: away from the
  // vertex the energy changes by at least one pair's k^2 step, far above rounding. Clamp to the
  // offsets the search can reach.
  double k = std::floor(vertice);
  if (k > FUltimoPaso) k = FUltimoPaso;
  if (k < FPrimerPaso) k = FPrimerPaso;
  double mejor = std::numeric_limits<double>::max();
  const double e = EnergiaCapas(capas, k);
  if (e < mejor) {
    mejor = e;
    if (k + 1 < FVin) {
      const double siguiente = EnergiaCapas(capas, k + 1);
      if (siguiente < mejor) mejor = siguiente;
    }
  }
  return Resultado(mejor);
}

std::optional<std::string> CompruebaSumasVueltas(const TDatosCalculo& d) {
  constexpr std::int64_t maximo = std::numeric_limits<std::int32_t>::max();
  const std::int64_t np = SumaVueltas(d.VueltasPri);
  const std::int64_t ns = SumaVueltas(d.VueltasSec);
  if (np <= 0) return "La suma de las vueltas del primario debe ser mayor que 0";
  if (np > maximo) return "La suma de las vueltas del primario es demasiado grande";
  if (ns <= 0) return "La suma de las vueltas del secundario debe ser mayor que 0";
  if (ns > maximo) return "La suma de las vueltas del secundario es demasiado grande";
  return std::nullopt;
}

std::optional<std::string> CompruebaCapacidadPropia(const TDatosCalculo& d) {
  if (auto error = CompruebaSumasVueltas(d)) return error;
  if (SumaVueltas(d.VueltasPri) / SumaVueltas(d.VueltasSec) == 0)
    return "No se puede calcular la capacidad propia: el primario tiene menos vueltas que el "
           "secundario y la relación de vueltas entera es 0";
  if (d.Vout == d.Vin)
    return "No se puede calcular la capacidad propia con \"Vout\" igual a \"Vin\"";
  return std::nullopt;
}

TFin CalculaCapacidadesPropias(const TDatosCalculo& datos, const TListaCombinaciones& combinaciones,
                               TListaResultados& resultados, TControl& control) {
  const TModeloCapacidadPropia modelo(datos);
  return CalculaLista(combinaciones, resultados, control, [&] {
    return [&](std::uint64_t mascara) { return modelo.Capacidad(mascara); };
  });
}

}  // namespace kavrel
