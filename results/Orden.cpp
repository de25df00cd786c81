#include "results/Orden.h"

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

namespace kavrel {

namespace {

// Below this many entries a sort stays on one thread.
constexpr std::size_t MinimoParalelo = std::size_t{1} << 16;

// Sorts [inicio, fin) by 'menor', the two halves on two threads and then merged.
template <class Menor>
void OrdenaEnDos(TListaResultados& lista, Menor menor) {
  const std::size_t n = lista.size();
  if (n < MinimoParalelo || std::thread::hardware_concurrency() < 2) {
    std::sort(lista.begin(), lista.end(), menor);
    return;
  }
  const auto mitad = lista.begin() + static_cast<std::ptrdiff_t>(n / 2);
  {
    std::jthread otro([&] { std::sort(mitad, lista.end(), menor); });
    std::sort(lista.begin(), mitad, menor);
  }
  TListaResultados fundida;
  fundida.resize(n);  // left unwritten until the merge writes it
  std::merge(lista.begin(), mitad, mitad, lista.end(), fundida.begin(), menor);
  lista.swap(fundida);
}

// The position of each combination in 'clave': posicion[i] is where combination i stands. False
// when the list does not hold each of the combinations 0 .. n-1 once.
bool Posiciones(const TListaResultados& clave, std::vector<std::int32_t>& posicion) {
  const std::size_t n = clave.size();
  posicion.assign(n, -1);
  for (std::size_t i = 0; i < n; ++i) {
    const std::int32_t c = clave[i].Indice;
    if (c < 0 || static_cast<std::size_t>(c) >= n) return false;
    std::int32_t& p = posicion[static_cast<std::size_t>(c)];
    if (p >= 0) return false;
    p = static_cast<std::int32_t>(i);
  }
  return true;
}

// Puts each entry of 'otra' at the position of its combination. False, and 'otra' untouched, when
// it does not hold each combination of the table once.
bool Coloca(const std::vector<std::int32_t>& posicion, TListaResultados& otra) {
  const std::size_t n = otra.size();
  if (posicion.size() != n) return false;
  TListaResultados colocada;
  colocada.resize(n);  // written below, each position once
  std::vector<bool> puesta(n, false);
  for (const TResultado& r : otra) {
    if (r.Indice < 0 || static_cast<std::size_t>(r.Indice) >= n) return false;
    const auto p = static_cast<std::size_t>(posicion[static_cast<std::size_t>(r.Indice)]);
    if (puesta[p]) return false;
    puesta[p] = true;
    colocada[p] = r;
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
  std::vector<std::int32_t> identidad(lista.size());
  for (std::size_t i = 0; i < identidad.size(); ++i)
    identidad[i] = static_cast<std::int32_t>(i);
  if (Coloca(identidad, lista)) return;
  OrdenaEnDos(lista, [](const TResultado& a, const TResultado& b) { return a.Indice < b.Indice; });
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
  std::vector<std::int32_t> posicion;
  if (!Posiciones(*clave, posicion) || !Coloca(posicion, *otra)) AlineaBuscando(*clave, *otra);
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
    std::vector<std::int32_t> posicion;
    const bool tabla = Posiciones(clave, posicion);
    std::vector<std::jthread> hilos;
    for (TListaResultados& otra : conjunto.FResultados) {
      if (&otra == &clave || otra.size() != clave.size()) continue;
      hilos.emplace_back([&clave, &otra, &posicion, tabla] {
        if (!tabla || !Coloca(posicion, otra)) AlineaBuscando(clave, otra);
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
