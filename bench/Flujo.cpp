// The batch tool's outputs on the benchmark design both ways: from the stored lists of a whole
// run (the run sequence, then the core's function over the full set) and streamed block by block
// (flujo/), each with every core. range(0): layers a winding; range(1): the output (0 the
// summary, 1 the Pareto-optimal orders, 2 the CSV of every order to a sink that drops it, 3 the
// first 100 orders by mutual capacitance). items_per_second is orders per second.
#include <benchmark/benchmark.h>

#include <string_view>

#include "calc/ListaResultados.h"
#include "calc/OrdenConjunto.h"
#include "flujo/Flujo.h"
#include "results/Exporta.h"
#include "selection/Pareto.h"
#include "tests/apoyo/DisenoBanco.h"

namespace kavrel {
namespace {

constexpr const char* Salidas[] = {"resumen", "pareto", "csv", "primeras100"};
constexpr std::array<bool, NumMagnitudes> Tres = {true, true, true, false};

bool Descarta(std::string_view trozo) {
  benchmark::DoNotOptimize(trozo.data());
  return true;
}

void Almacenado(benchmark::State& estado) {
  const int capas = static_cast<int>(estado.range(0));
  std::int64_t cuenta = 0;
  for (auto _ : estado) {
    TListasCalculo listas;
    TControl control;
    if (!CalculaTodo(capas, listas, control)) estado.SkipWithError("the run did not complete");
    TConjuntoResultados& completo = listas.FCompleto;
    cuenta = completo.Cuenta();
    switch (estado.range(1)) {
      case 0:
        for (const TListaResultados& l : completo.FResultados) {
          benchmark::DoNotOptimize(CalculaExtremos(l));
          benchmark::DoNotOptimize(ValorMedio(&l));
        }
        break;
      case 1: {
        TConjuntoResultados optimas;
        CombinacionesOptimas(completo, Tres, optimas);
        benchmark::DoNotOptimize(optimas.Cuenta());
        break;
      }
      case 2:
        EscribeCsv(completo, Descarta);
        break;
      default:
        Ordena(completo, TOrden::orCMAsc);
        EscribeCsv(completo, Descarta, 100);
        break;
    }
  }
  estado.SetItemsProcessed(cuenta * static_cast<std::int64_t>(estado.iterations()));
  estado.SetLabel(Salidas[estado.range(1)]);
}

void EnFlujo(benchmark::State& estado) {
  const TDatosCalculo datos = DisenoBanco(static_cast<int>(estado.range(0)));
  std::int64_t cuenta = 0;
  for (auto _ : estado) {
    TControl control;
    TFlujo flujo(datos, Tres, control);
    cuenta = flujo.Cuenta();
    TResultadoFlujo r;
    switch (estado.range(1)) {
      case 0: {
        TResumen resumen;
        r = flujo.Resume(Tres, std::nullopt, resumen);
        break;
      }
      case 1: {
        TConjuntoResultados optimas;
        r = flujo.Optimas({}, Tres, optimas);
        benchmark::DoNotOptimize(optimas.Cuenta());
        break;
      }
      case 2:
        r = flujo.EscribeCsv(std::nullopt, Descarta);
        break;
      default: {
        std::vector<TFilaFlujo> filas;
        r = flujo.Primeras(TOrden::orCMAsc, 100, filas);
        break;
      }
    }
    if (r.Fin != TFinFlujo::Completo) estado.SkipWithError("the pass did not complete");
  }
  estado.SetItemsProcessed(cuenta * static_cast<std::int64_t>(estado.iterations()));
  estado.SetLabel(Salidas[estado.range(1)]);
}

BENCHMARK(Almacenado)
    ->ArgsProduct({{12, 13}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(EnFlujo)
    ->ArgsProduct({{12, 13}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace kavrel
