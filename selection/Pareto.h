// The Pareto-optimal orders of a set: those that no other order beats on every quantity that
// counts.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "calc/ConjuntoResultados.h"
#include "selection/Criterios.h"

namespace kavrel {

// A point of a front: its counted values first, the slots past them 0 (so that they never
// decide), and what the caller knows it by: a position, or a combination's number and mask.
struct TPuntoPareto {
  std::array<double, NumMagnitudes> V;
  std::int64_t Numero;
  std::uint64_t Mascara = 0;
};

// True when a is lower or equal on every value and lower on at least one.
inline bool DominaPunto(const TPuntoPareto& a, const TPuntoPareto& b) {
  bool menor = false;
  for (std::size_t k = 0; k < NumMagnitudes; ++k) {
    if (a.V[k] > b.V[k]) return false;
    menor = menor || a.V[k] < b.V[k];
  }
  return menor;
}

// The points of 'puntos' that no other point of them beats, equal points all kept, in
// lexicographic order of their values (reorders 'puntos'). 'cuantas' is the number of values
// counted. With three or fewer, a sweep in O(n log n); beyond, each point is held against the
// front found so far. The front of a union is the front of the fronts of its parts, so a front
// can be found part by part, in any order: the same points come out.
std::vector<TPuntoPareto> FrenteDePuntos(std::vector<TPuntoPareto>& puntos, std::size_t cuantas);

// The front of a sample of 'cuenta' orders (numbered 0 .. cuenta-1: combination numbers, or
// positions in a set): one in 64 of them, at least 4,096 (every one below that) and at most
// 32,768, spread evenly over the whole, each given by punto(numero) (nothing: it does not count,
// being outside the criteria). Its points beat most of the other orders, which a front then
// holds off at once. 'cuantas': the values each point counts.
template <class Punto>
std::vector<TPuntoPareto> FrenteDeMuestra(std::int64_t cuenta, std::size_t cuantas, Punto&& punto);

// The Pareto front of rows as a reducer of blocks of rows (calc/Filas.h), shaped as
// flujo/Reductores.h's are: Consume holds each row within the criteria that apply against
// 'pivotes' (a sample's front), which beat nearly all the others at once, and keeps the few left;
// Une joins the points of another front. The points kept are swept into the front when Frente()
// is asked for, or when they outnumber four times the front (and a block's rows), so that the
// front is swept again only as often as the points kept pay for it. The front of a union is the
// front of the fronts of its parts, so the points found are the same however the rows were split
// into blocks and whichever came first: the pivots and the order decide only how much work is left.
// Each point holds its row's number and layers.
class TAcumuladorFrente {
 public:
  TAcumuladorFrente() = default;
  // 'cuentan': the quantities that count, whose values (in the order of TMagnitud) are a point's
  // first; 'criterios': those that apply (none: every row counts).
  TAcumuladorFrente(const std::array<bool, NumMagnitudes>& cuentan, const TCriterios& criterios,
                    std::vector<TPuntoPareto> pivotes);

  // The number of values a point counts.
  std::size_t Cuantas() const { return FCuantas; }
  template <class TBloque>
  void Consume(const TBloque& bloque);
  // Joins the points of another front.
  void Une(const std::vector<TPuntoPareto>& puntos);
  // The points of the front so far, in lexicographic order of their values.
  const std::vector<TPuntoPareto>& Frente() {
    Barre();
    return FFrente;
  }

 private:
  std::array<std::size_t, NumMagnitudes> FCual{};  // the quantity of each value of a point
  std::size_t FCuantas = 0;
  TCriterios FCriterios;
  std::vector<TPuntoPareto> FPivotes;
  std::vector<TPuntoPareto> FFrente;
  std::vector<TPuntoPareto> FNuevos;  // the points kept since the last sweep

  // Sweeps the points kept into the front.
  void Barre();
  // Sweeps them when they outnumber four times the front and a block's rows.
  void BarreSiSonMuchos() {
    if (FNuevos.size() >= std::max<std::size_t>(std::size_t{1} << 15, 4 * FFrente.size())) Barre();
  }
};

// The positions, in the set's present order and ascending, of the orders for which no other
// order is lower or equal on every counted quantity and lower on at least one. Orders with
// equal values on every counted quantity are all kept. Only quantities whose lists have
// entries count; with none, nothing. The set's lists fed to TAcumuladorFrente, its pivots the
// front of FrenteDeMuestra over the positions.
std::vector<std::uint32_t> PosicionesOptimas(const TConjuntoResultados& conjunto,
                                             const std::array<bool, NumMagnitudes>& cuentan);

// Fills 'reducido' with the Pareto-optimal orders of 'completo' over the counted quantities, in
// ascending order of the first of them (CM, CP, IP), equal values by combination number,
// numbered from 0, with the lists of the counted quantities (see LlenaReducido).
void CombinacionesOptimas(const TConjuntoResultados& completo,
                          const std::array<bool, NumMagnitudes>& cuentan,
                          TConjuntoResultados& reducido);

namespace detalle {
// True when a point of 'puntos' beats p; the one that did is moved to the front, so that the
// points that beat most are tried first.
inline bool Batido(std::vector<TPuntoPareto>& puntos, const TPuntoPareto& p) {
  for (std::size_t q = 0; q < puntos.size(); ++q) {
    if (DominaPunto(puntos[q], p)) {
      if (q > 0)
        std::rotate(puntos.begin(), puntos.begin() + static_cast<std::ptrdiff_t>(q),
                    puntos.begin() + static_cast<std::ptrdiff_t>(q) + 1);
      return true;
    }
  }
  return false;
}
}  // namespace detalle

template <class Punto>
std::vector<TPuntoPareto> FrenteDeMuestra(std::int64_t cuenta, std::size_t cuantas, Punto&& punto) {
  std::vector<TPuntoPareto> puntos;
  const std::int64_t n = std::min(cuenta, std::clamp<std::int64_t>(cuenta / 64, 4096, 32768));
  for (std::int64_t s = 0; s < n; ++s) {
    // The numbers s * cuenta / n, without overflow.
    if (const std::optional<TPuntoPareto> p = punto(s * (cuenta / n) + s * (cuenta % n) / n))
      puntos.push_back(*p);
  }
  return FrenteDePuntos(puntos, cuantas);
}

template <class TBloque>
void TAcumuladorFrente::Consume(const TBloque& bloque) {
  for (std::size_t i = 0; i < bloque.Filas(); ++i) {
    if (!DentroDeCriterios(FCriterios, [&](std::size_t k) { return bloque.Valor(k, i); })) continue;
    TPuntoPareto p{{}, bloque.Numero(i)};
    for (std::size_t j = 0; j < FCuantas; ++j)
      p.V[j] = bloque.Valor(FCual[j], i);
    if (detalle::Batido(FPivotes, p)) continue;
    p.Mascara = bloque.Mascara(i);
    FNuevos.push_back(p);
  }
  BarreSiSonMuchos();
}

}  // namespace kavrel
