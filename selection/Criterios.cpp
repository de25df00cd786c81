#include "selection/Criterios.h"

#include <algorithm>

namespace kavrel {

std::pair<double, double> LimitesPorcentaje(double media, double porcentaje) {
  const long double m = media;
  const long double margen = m * static_cast<long double>(porcentaje) * 0.01L;
  return {static_cast<double>(m - margen), static_cast<double>(m + margen)};
}

void LlenaReducido(const TConjuntoResultados& completo,
                   const std::vector<std::uint32_t>& posiciones,
                   const std::array<bool, NumMagnitudes>& listas, TConjuntoResultados& reducido) {
  reducido.Vacia();
  reducido.FCombinaciones.Inicia(completo.FCombinaciones.NPri(), completo.FCombinaciones.NSec());
  // The combination of each position: the index of its entry in any list of the set.
  const TListaResultados* guia = nullptr;
  for (const TListaResultados& l : completo.FResultados)
    if (!l.empty()) guia = &l;
  if (guia == nullptr) return;
  reducido.FCombinaciones.Redimensiona(static_cast<std::int64_t>(posiciones.size()));
  for (const TMagnitud m : Magnitudes)
    if (listas[Indice(m)]) reducido.Lista(m).reserve(posiciones.size());
  std::int32_t k = 0;
  for (const std::uint32_t p : posiciones) {
    reducido.FCombinaciones.Pon(k, completo.FCombinaciones.Mascara((*guia)[p].Indice));
    for (const TMagnitud m : Magnitudes)
      if (listas[Indice(m)]) reducido.Lista(m).emplace_back(k, completo.Lista(m)[p].Valor());
    ++k;
  }
}

std::array<bool, NumMagnitudes> CriteriosAplicables(const TConjuntoResultados& completo,
                                                    const TCriterios& criterios) {
  std::array<bool, NumMagnitudes> busca{};
  for (const TMagnitud m : Magnitudes)
    busca[Indice(m)] = criterios.Busca[Indice(m)] && !completo.Lista(m).empty();
  return busca;
}

std::vector<std::uint32_t> PosicionesEnRango(TConjuntoResultados& completo, TOrden& ordenCompleto,
                                             const TCriterios& criterios) {
  std::vector<TMagnitud> orden;
  const std::array<bool, NumMagnitudes> busca = CriteriosAplicables(completo, criterios);
  for (const TMagnitud m : Magnitudes)
    if (busca[Indice(m)]) orden.push_back(m);
  if (orden.empty()) return {};
  const TMagnitud primera = orden.front();
  Ordena(completo, ordenCompleto, OrdenPor(primera, true));

  // The entries of the first criterion from its lower bound up to its upper bound.
  const TListaResultados& lista = completo.Lista(primera);
  const double minimo = criterios.Minimo[Indice(primera)];
  const double maximo = criterios.Maximo[Indice(primera)];
  auto i = static_cast<std::size_t>(
      std::lower_bound(lista.begin(), lista.end(), minimo,
                       [](const TResultado& r, double v) { return r.Valor() < v; }) -
      lista.begin());
  std::vector<std::uint32_t> posiciones;
  for (; i < lista.size() && lista[i].Valor() <= maximo; ++i) {
    bool pasa = true;
    for (std::size_t c = 1; c < orden.size() && pasa; ++c) {
      const std::size_t m = Indice(orden[c]);
      const TListaResultados& otra = completo.FResultados[m];
      pasa = i < otra.size() && otra[i].Valor() >= criterios.Minimo[m] &&
             otra[i].Valor() <= criterios.Maximo[m];
    }
    if (pasa) posiciones.push_back(static_cast<std::uint32_t>(i));
  }
  return posiciones;
}

void BuscaCombinaciones(TConjuntoResultados& completo, TOrden& ordenCompleto,
                        const TCriterios& criterios, TConjuntoResultados& reducido,
                        const std::array<bool, NumMagnitudes>& tambien) {
  const std::vector<std::uint32_t> posiciones =
      PosicionesEnRango(completo, ordenCompleto, criterios);
  std::array<bool, NumMagnitudes> listas = CriteriosAplicables(completo, criterios);
  for (std::size_t m = 0; m < NumMagnitudes; ++m)
    listas[m] = listas[m] || (tambien[m] && !completo.FResultados[m].empty());
  LlenaReducido(completo, posiciones, listas, reducido);
}

}  // namespace kavrel
