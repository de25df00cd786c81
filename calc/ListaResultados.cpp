#include "calc/ListaResultados.h"

#include <cmath>

namespace kavrel {

TExtremos CalculaExtremos(const TListaResultados& lista) noexcept {
  TExtremos e;
  if (lista.empty()) return e;
  e.MaxValue = e.MinValue = lista[0].Valor();
  const std::size_t n = lista.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double v = lista[i].Valor();
    if (v > e.MaxValue) {
      e.MaxValue = v;
      e.MaxPos = static_cast<std::uint32_t>(i);
    }
    if (v < e.MinValue) {
      e.MinValue = v;
      e.MinPos = static_cast<std::uint32_t>(i);
    }
  }
  return e;
}

double ValorMedio(const TListaResultados* lista) noexcept {
  if (lista == nullptr || lista->empty()) return 0.0;
  const auto n = static_cast<double>(lista->size());
  double suma = 0.0;
  for (const TResultado& r : *lista)
    suma += r.Valor();
  if (std::isfinite(suma)) return suma / n;
  // The sum overflowed (or a value is not finite). Scaled by a power of two every value is
  // exact and no partial sum can overflow; the mean of finite values then comes out finite.
  constexpr double Escala = 0x1p-64;
  double escalada = 0.0;
  for (const TResultado& r : *lista)
    escalada += r.Valor() * Escala;
  return escalada / n / Escala;
}

}  // namespace kavrel
