#include "results/Orden.h"

#include <algorithm>
#include <array>
#include <thread>
#include <utility>
#include <vector>

namespace kavrel {

namespace {

// Below this many entries a sort stays on one thread.
constexpr std::size_t MinimoParalelo = std::size_t{1} << 16;

// Sorts the list by 'menor', a strict order in which no two entries are equivalent: split
// around a pivot (the median of a sample), the two parts sorted on two threads; no merge.
template <class Menor>
void OrdenaEnDos(TListaResultados& lista, Menor menor) {
  const std::size_t n = lista.size();
  if (n < MinimoParalelo || std::thread::hardware_concurrency() < 2) {
    std::sort(lista.begin(), lista.end(), menor);
    return;
  }
  std::array<TResultado, 63> muestra;
  for (std::size_t k = 0; k < muestra.size(); ++k)
    muestra[k] = lista[k * (n - 1) / (muestra.size() - 1)];
  std::nth_element(muestra.begin(), muestra.begin() + muestra.size() / 2, muestra.end(), menor);
  const TResultado pivote = muestra[muestra.size() / 2];
  const auto medio = std::partition(lista.begin(), lista.end(),
                                    [&](const TResultado& r) { return menor(r, pivote); });
  std::jthread otro([&] { std::sort(medio, lista.end(), menor); });
  std::sort(lista.begin(), medio, menor);
}

// True when the list holds each of the combinations 0 .. n-1 once; 'vista' is scratch.
bool EsPermutacion(const TListaResultados& lista, std::vector<std::uint8_t>& vista) {
  const std::size_t n = lista.size();
  vista.assign(n, 0);
  for (const TResultado& r : lista) {
    if (r.Indice < 0 || static_cast<std::size_t>(r.Indice) >= n) return false;
    std::uint8_t& v = vista[static_cast<std::size_t>(r.Indice)];
    if (v != 0) return false;
    v = 1;
  }
  return true;
}

bool EnOrdenDeIndice(const TListaResultados& lista) {
  for (std::size_t i = 0; i < lista.size(); ++i)
    if (lista[i].Indice != static_cast<std::int32_t>(i)) return false;
  return true;
}

// Puts 'otra' in the order of 'clave', which holds each combination 0 .. n-1 once: position i
// takes the entry of combination clave[i]. False, and 'otra' untouched, unless 'otra' holds the
// same combinations once each as well.
bool Coloca(const TListaResultados& clave, TListaResultados& otra) {
  const std::size_t n = otra.size();
  if (clave.size() != n) return false;
  // Where each combination stands in 'otra': no table needed in combination order.
  std::vector<std::int32_t> donde;
  if (!EnOrdenDeIndice(otra)) {
    donde.assign(n, -1);
    for (std::size_t j = 0; j < n; ++j) {
      const std::int32_t c = otra[j].Indice;
      if (c < 0 || static_cast<std::size_t>(c) >= n) return false;
      std::int32_t& d = donde[static_cast<std::size_t>(c)];
      if (d >= 0) return false;
      d = static_cast<std::int32_t>(j);
    }
  }
  TListaResultados colocada;
  colocada.resize(n);  // every position written below
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<std::size_t>(clave[i].Indice);
    colocada[i] = otra[donde.empty() ? c : static_cast<std::size_t>(donde[c])];
  }
  otra.swap(colocada);
  return true;
}

// The alignment one position at a time, searching forward: for lists that do not hold each
// combination once (never a set's lists), where the result depends on that search.
void AlineaBuscando(const TListaResultados& clave, TListaResultados& otra) {
  const std::size_t n = clave.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i; j < n; ++j) {
      if (otra[j].Indice == clave[i].Indice) {
        std::swap(otra[i], otra[j]);
        break;
      }
    }
  }
}

// The list in combination order: placed by number when it holds each of 0 .. n-1 once, else
// sorted.
void OrdenaPorIndice(TListaResultados& lista) {
  if (EnOrdenDeIndice(lista)) return;
  std::vector<std::uint8_t> vista;
  if (EsPermutacion(lista, vista)) {
    TListaResultados colocada;
    colocada.resize(lista.size());  // every position written below
    for (const TResultado& r : lista)
      colocada[static_cast<std::size_t>(r.Indice)] = r;
    lista.swap(colocada);
    return;
  }
  std::sort(lista.begin(), lista.end(),
            [](const TResultado& a, const TResultado& b) { return a.Indice < b.Indice; });
}

}  // namespace

int ComparaAsc(const TResultado& a, const TResultado& b) {
  const double x = a.Valor();
  const double y = b.Valor();
  return x > y ? 1 : (x == y ? 0 : -1);
}

int ComparaDesc(const TResultado& a, const TResultado& b) {
  const double x = a.Valor();
  const double y = b.Valor();
  return y > x ? 1 : (x == y ? 0 : -1);
}

int ComparaIndice(const TResultado& a, const TResultado& b) {
  return a.Indice < b.Indice ? -1 : (a.Indice == b.Indice ? 0 : 1);
}

void InvierteLista(TListaResultados* lista) {
  if (lista == nullptr) return;
  const std::size_t n = lista->size();
  for (std::size_t i = 0; i < n / 2; ++i)
    std::swap((*lista)[i], (*lista)[n - 1 - i]);
}

void AlineaLista(const TListaResultados* clave, TListaResultados* otra) {
  if (clave == nullptr || otra == nullptr || clave->size() != otra->size()) return;
  std::vector<std::uint8_t> vista;
  if (!EsPermutacion(*clave, vista) || !Coloca(*clave, *otra)) AlineaBuscando(*clave, *otra);
}

bool Ordena(TConjuntoResultados& conjunto, TOrden& estado, TOrden s) {
  if (s == estado) return false;
  if (EsClave(s) && estado == Opuesta(s)) {
    for (TListaResultados& lista : conjunto.FResultados)
      InvierteLista(&lista);
  } else if (EsClave(s)) {
    TListaResultados& clave = conjunto.Lista(ClaveDe(s));
    // Equal values by combination number, so that a request always gives the same order.
    if (EsDescendente(s)) {
      OrdenaEnDos(clave, [](const TResultado& a, const TResultado& b) {
        const int c = ComparaDesc(a, b);
        return c < 0 || (c == 0 && a.Indice < b.Indice);
      });
    } else {
      OrdenaEnDos(clave, [](const TResultado& a, const TResultado& b) {
        const int c = ComparaAsc(a, b);
        return c < 0 || (c == 0 && a.Indice < b.Indice);
      });
    }
    // The two other lists follow, each on a thread of its own.
    std::vector<std::uint8_t> vista;
    const bool permutacion = EsPermutacion(clave, vista);
    std::vector<std::jthread> hilos;
    for (TListaResultados& otra : conjunto.FResultados) {
      if (&otra == &clave || otra.size() != clave.size()) continue;
      hilos.emplace_back([&clave, &otra, permutacion] {
        if (!permutacion || !Coloca(clave, otra)) AlineaBuscando(clave, otra);
      });
    }
  } else {
    std::vector<std::jthread> hilos;
    for (TListaResultados& lista : conjunto.FResultados)
      hilos.emplace_back([&lista] { OrdenaPorIndice(lista); });
  }
  estado = s;
  return true;
}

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
