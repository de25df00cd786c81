#include "selection/Pareto.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>

#include "selection/Criterios.h"

namespace kavrel {

namespace {

// An order's counted values (an uncounted quantity is 0 for every order, so it never decides)
// and its position in the set.
struct TPunto {
  std::array<double, NumMagnitudes> V;
  std::uint32_t Posicion;
};

// True when a is lower or equal on every value and lower on at least one.
bool Domina(const TPunto& a, const TPunto& b) {
  bool menor = false;
  for (std::size_t k = 0; k < NumMagnitudes; ++k) {
    if (a.V[k] > b.V[k]) return false;
    menor = menor || a.V[k] < b.V[k];
  }
  return menor;
}

// The points of the earlier groups of a sweep as a staircase: for each y, the least z over the
// points with that y or a lower one. Only the points that set a new least z are kept.
class TEscalera {
 public:
  // The least z among the points with y' <= y (infinity with none).
  double MinimoHasta(double y) const {
    auto it = FPuntos.upper_bound(y);
    if (it == FPuntos.begin()) return std::numeric_limits<double>::infinity();
    return std::prev(it)->second;
  }
  void Agrega(double y, double z) {
    if (MinimoHasta(y) <= z) return;
    auto it = FPuntos.insert_or_assign(y, z).first;
    ++it;
    while (it != FPuntos.end() && it->second >= z)
      it = FPuntos.erase(it);
  }

 private:
  std::map<double, double> FPuntos;
};

}  // namespace

std::vector<std::uint32_t> PosicionesOptimas(const TConjuntoResultados& conjunto,
                                             const std::array<bool, NumMagnitudes>& cuentan) {
  std::array<const TListaResultados*, NumMagnitudes> listas{};
  std::size_t n = 0;
  bool alguna = false;
  for (const TMagnitud m : Magnitudes) {
    const TListaResultados& l = conjunto.Lista(m);
    if (!cuentan[Indice(m)] || l.empty()) continue;
    if (alguna && l.size() != n) return {};  // not a set's aligned lists
    listas[Indice(m)] = &l;
    n = l.size();
    alguna = true;
  }
  if (!alguna) return {};
  auto punto = [&](std::size_t i) {
    TPunto p{{0.0, 0.0, 0.0}, static_cast<std::uint32_t>(i)};
    for (std::size_t k = 0; k < NumMagnitudes; ++k)
      if (listas[k] != nullptr) p.V[k] = (*listas[k])[i].Valor();
    return p;
  };

  // A few optimal orders found in one pass: the least of each quantity (ties settled by the
  // others) and the least sum of the values scaled to their ranges. Whatever one of them beats
  // is out.
  std::array<double, NumMagnitudes> minimo, maximo;
  minimo.fill(std::numeric_limits<double>::infinity());
  maximo.fill(-std::numeric_limits<double>::infinity());
  for (std::size_t i = 0; i < n; ++i) {
    const TPunto p = punto(i);
    for (std::size_t k = 0; k < NumMagnitudes; ++k) {
      minimo[k] = std::min(minimo[k], p.V[k]);
      maximo[k] = std::max(maximo[k], p.V[k]);
    }
  }
  auto escalado = [&](const TPunto& p) {
    double s = 0;
    for (std::size_t k = 0; k < NumMagnitudes; ++k)
      if (maximo[k] > minimo[k]) s += (p.V[k] - minimo[k]) / (maximo[k] - minimo[k]);
    return s;
  };
  std::vector<TPunto> pivotes;
  {
    std::array<TPunto, NumMagnitudes + 1> mejor;
    std::array<double, NumMagnitudes + 1> clave;
    clave.fill(std::numeric_limits<double>::infinity());
    for (std::size_t i = 0; i < n; ++i) {
      const TPunto p = punto(i);
      for (std::size_t k = 0; k <= NumMagnitudes; ++k) {
        const double c = k < NumMagnitudes ? p.V[k] : escalado(p);
        // Equal keys: the point that beats the other, so the one kept is optimal.
        if (c < clave[k] || (c == clave[k] && Domina(p, mejor[k]))) {
          clave[k] = c;
          mejor[k] = p;
        }
      }
    }
    pivotes.assign(mejor.begin(), mejor.end());
  }
  std::vector<TPunto> candidatos;
  for (std::size_t i = 0; i < n; ++i) {
    const TPunto p = punto(i);
    if (std::none_of(pivotes.begin(), pivotes.end(), [&](const TPunto& q) { return Domina(q, p); }))
      candidatos.push_back(p);
  }

  // The sweep in order of the first value, the second and the third. A point is beaten by an
  // earlier group (lower first value) when one of its points is at or below it on the other two
  // (the staircase tells), and within its own group when a point there is lower on the second
  // value and at or below on the third, or equal on the second and lower on the third.
  std::sort(candidatos.begin(), candidatos.end(),
            [](const TPunto& a, const TPunto& b) { return a.V < b.V; });
  std::vector<std::uint32_t> optimas;
  TEscalera escalera;
  for (std::size_t g = 0; g < candidatos.size();) {
    std::size_t fin = g;
    while (fin < candidatos.size() && candidatos[fin].V[0] == candidatos[g].V[0])
      ++fin;
    double menorZ = std::numeric_limits<double>::infinity();  // over the lower y of the group
    for (std::size_t s = g; s < fin;) {
      std::size_t finY = s;
      while (finY < fin && candidatos[finY].V[1] == candidatos[s].V[1])
        ++finY;
      const double zMinimo = candidatos[s].V[2];  // sorted: the least z of this y
      for (std::size_t i = s; i < finY; ++i) {
        const TPunto& p = candidatos[i];
        if (p.V[2] == zMinimo && menorZ > p.V[2] && escalera.MinimoHasta(p.V[1]) > p.V[2])
          optimas.push_back(p.Posicion);
      }
      menorZ = std::min(menorZ, zMinimo);
      s = finY;
    }
    for (std::size_t i = g; i < fin; ++i)
      escalera.Agrega(candidatos[i].V[1], candidatos[i].V[2]);
    g = fin;
  }
  std::sort(optimas.begin(), optimas.end());
  return optimas;
}

void CombinacionesOptimas(const TConjuntoResultados& completo,
                          const std::array<bool, NumMagnitudes>& cuentan,
                          TConjuntoResultados& reducido) {
  std::vector<std::uint32_t> posiciones = PosicionesOptimas(completo, cuentan);
  std::array<bool, NumMagnitudes> listas{};
  const TListaResultados* primera = nullptr;
  for (const TMagnitud m : Magnitudes) {
    listas[Indice(m)] = cuentan[Indice(m)] && !completo.Lista(m).empty();
    if (listas[Indice(m)] && primera == nullptr) primera = &completo.Lista(m);
  }
  if (primera != nullptr) {
    std::sort(posiciones.begin(), posiciones.end(), [&](std::uint32_t a, std::uint32_t b) {
      const TResultado& x = (*primera)[a];
      const TResultado& y = (*primera)[b];
      return x.Valor() < y.Valor() || (x.Valor() == y.Valor() && x.Indice < y.Indice);
    });
  }
  LlenaReducido(completo, posiciones, listas, reducido);
  if (posiciones.empty()) reducido.Vacia();
}

}  // namespace kavrel
