// Drawing speed of the XY graph with the largest set the program makes (12 + 12 layers,
// 2,704,156 combinations) on a plot 800 pixels wide.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "xygraf/qt/XYGraf.h"

namespace kavrel {
namespace {

constexpr std::int32_t PuntosGrandes = 2704156;

const TListaResultados& ListaGrande() {
  static const TListaResultados lista = [] {
    std::mt19937 azar(1);
    std::normal_distribution<double> paso(0.0, 0.05);
    TListaResultados l;
    l.reserve(PuntosGrandes);
    double v = 120.0;
    for (std::int32_t i = 0; i < PuntosGrandes; ++i) {
      v += paso(azar);
      l.emplace_back(i, v);
    }
    return l;
  }();
  return lista;
}

// A graph with an image of 820 pixels: a plot of 800.
void Prepara(TXYGraf& g, benchmark::State& estado) {
  g.resize(820, 240);
  g.show();
  g.SetList(&ListaGrande());
  g.SetShowCursor(true);
  if (g.Geometria().Ancho != 800.0) estado.SkipWithError("the plot is not 800 pixels wide");
}

// A full drawing of the whole list.
void XYGrafRepresenta(benchmark::State& estado) {
  TXYGraf g;
  Prepara(g, estado);
  for (auto _ : estado) {
    g.Representa();
    benchmark::DoNotOptimize(g.Imagen().constBits());
  }
  estado.SetItemsProcessed(estado.iterations() * PuntosGrandes);
}
BENCHMARK(XYGrafRepresenta)->Unit(benchmark::kMillisecond);

// Handing the list in again (its extremes) and drawing it, as after a reordering.
void XYGrafSetList(benchmark::State& estado) {
  TXYGraf g;
  Prepara(g, estado);
  for (auto _ : estado) {
    g.SetList(&ListaGrande());
    benchmark::DoNotOptimize(g.Imagen().constBits());
  }
}
BENCHMARK(XYGrafSetList)->Unit(benchmark::kMillisecond);

// Moving the current point inside the window: two cursor toggles and the strip.
void XYGrafPosicion(benchmark::State& estado) {
  TXYGraf g;
  Prepara(g, estado);
  std::uint32_t p = 1000;
  for (auto _ : estado) {
    p = p == 1000 ? 2000000 : 1000;
    g.SetPosition(p);
    benchmark::DoNotOptimize(g.Imagen().constBits());
  }
}
BENCHMARK(XYGrafPosicion)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kavrel
