#include "calc/ListaResultados.h"

#include "calc/SumaExacta.h"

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
  TSumaExacta suma;
  for (const TResultado& r : *lista)
    suma.Agrega(r.Valor());
  return suma.Media(lista->size());
}

}  // namespace kavrel
