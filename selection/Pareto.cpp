#include "selection/Pareto.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <utility>

#include "calc/Filas.h"
#include "calc/OrdenConjunto.h"

namespace kavrel {

namespace {

using TPunto = TPuntoPareto;

bool Domina(const TPunto& a, const TPunto& b) {
  return DominaPunto(a, b);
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

// The points of 'puntos' that no other point beats, for any number of values (reorders
// 'puntos'): in lexicographic order a point can only be beaten by one before it, and then by one
// already on the front (what beats its beater beats it too), so each point is held against the
// front found so far. Quadratic in the front, which the prefilter keeps small.
std::vector<TPunto> FrenteGeneral(std::vector<TPunto>& puntos) {
  std::sort(puntos.begin(), puntos.end(),
            [](const TPunto& a, const TPunto& b) { return a.V < b.V; });
  std::vector<TPunto> frente;
  for (const TPunto& p : puntos) {
    const bool batido =
        std::any_of(frente.begin(), frente.end(), [&](const TPunto& q) { return Domina(q, p); });
    if (!batido) frente.push_back(p);
  }
  return frente;
}

// The points of 'puntos' that no other point of them beats (reorders 'puntos'). With no more
// than three values counted the sweep goes in order of the first value, the second and the
// third: a point is beaten by an earlier group (lower first value) when one of its points is at
// or below it on the other two (the staircase tells), and within its own group when a point
// there is lower on the second value and at or below on the third, or equal on the second and
// lower on the third. Beyond three values, FrenteGeneral.
std::vector<TPunto> Frente(std::vector<TPunto>& puntos, bool masDeTres) {
  if (masDeTres) return FrenteGeneral(puntos);
  std::sort(puntos.begin(), puntos.end(),
            [](const TPunto& a, const TPunto& b) { return a.V < b.V; });
  std::vector<TPunto> frente;
  TEscalera escalera;
  for (std::size_t g = 0; g < puntos.size();) {
    std::size_t fin = g;
    while (fin < puntos.size() && puntos[fin].V[0] == puntos[g].V[0])
      ++fin;
    double menorZ = std::numeric_limits<double>::infinity();  // over the lower y of the group
    for (std::size_t s = g; s < fin;) {
      std::size_t finY = s;
      while (finY < fin && puntos[finY].V[1] == puntos[s].V[1])
        ++finY;
      const double zMinimo = puntos[s].V[2];  // sorted: the least z of this y
      for (std::size_t i = s; i < finY; ++i) {
        const TPunto& p = puntos[i];
        if (p.V[2] == zMinimo && menorZ > p.V[2] && escalera.MinimoHasta(p.V[1]) > p.V[2])
          frente.push_back(p);
      }
      menorZ = std::min(menorZ, zMinimo);
      s = finY;
    }
    for (std::size_t i = g; i < fin; ++i)
      escalera.Agrega(puntos[i].V[1], puntos[i].V[2]);
    g = fin;
  }
  return frente;
}

}  // namespace

std::vector<TPuntoPareto> FrenteDePuntos(std::vector<TPuntoPareto>& puntos, std::size_t cuantas) {
  return Frente(puntos, cuantas > 3);
}

TAcumuladorFrente::TAcumuladorFrente(const std::array<bool, NumMagnitudes>& cuentan,
                                     const TCriterios& criterios, std::vector<TPuntoPareto> pivotes)
    : FCriterios(criterios), FPivotes(std::move(pivotes)) {
  for (std::size_t k = 0; k < NumMagnitudes; ++k)
    if (cuentan[k]) FCual[FCuantas++] = k;
}

void TAcumuladorFrente::Une(const std::vector<TPuntoPareto>& puntos) {
  FNuevos.insert(FNuevos.end(), puntos.begin(), puntos.end());
  BarreSiSonMuchos();
}

void TAcumuladorFrente::Barre() {
  if (FNuevos.empty()) return;
  FNuevos.insert(FNuevos.end(), FFrente.begin(), FFrente.end());
  FFrente = FrenteDePuntos(FNuevos, FCuantas);
  FNuevos.clear();
}

std::vector<std::uint32_t> PosicionesOptimas(const TConjuntoResultados& conjunto,
                                             const std::array<bool, NumMagnitudes>& cuentan) {
  std::array<bool, NumMagnitudes> contadas{};
  std::size_t n = 0;
  bool alguna = false;
  for (const TMagnitud m : Magnitudes) {
    const TListaResultados& l = conjunto.Lista(m);
    if (!cuentan[Indice(m)] || l.empty()) continue;
    if (alguna && l.size() != n) return {};  // not a set's aligned lists
    contadas[Indice(m)] = true;
    n = l.size();
    alguna = true;
  }
  if (!alguna) return {};
  // The pivots: the front of a sample of the positions.
  auto punto = [&](std::int64_t i) -> std::optional<TPunto> {
    TPunto p{{}, i};
    std::size_t j = 0;
    for (const TMagnitud m : Magnitudes)
      if (contadas[Indice(m)]) p.V[j++] = conjunto.Lista(m)[static_cast<std::size_t>(i)].Valor();
    return p;
  };
  const auto cuantas = static_cast<std::size_t>(std::count(contadas.begin(), contadas.end(), true));
  TAcumuladorFrente acumulador(contadas, TCriterios{},
                               FrenteDeMuestra(static_cast<std::int64_t>(n), cuantas, punto));
  PorBloques(conjunto, n, TNumeracion::PorPosicion,
             [&](const TVistaConjunto& bloque) { acumulador.Consume(bloque); });
  std::vector<std::uint32_t> optimas;
  for (const TPunto& p : acumulador.Frente())
    optimas.push_back(static_cast<std::uint32_t>(p.Numero));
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
      return AntesAscendente(x.Valor(), x.Indice, y.Valor(), y.Indice);
    });
  }
  LlenaReducido(completo, posiciones, listas, reducido);
}

}  // namespace kavrel
