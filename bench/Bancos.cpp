// Timings of the whole job (generation and the three quantities) on the real core and on the
// straightforward version, and of each job of the core alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calc/AsignadorSinInicio.h"
#include "calc/CapacidadesMutuas.h"
#include "calc/CapacidadesPropias.h"
#include "calc/GeneradorCombinaciones.h"
#include "calc/Guardado.h"
#include "calc/InductanciasParasitas.h"
#include "calc/ResistenciasAlterna.h"
#include "results/Exporta.h"
#include "results/Orden.h"
#include "selection/Criterios.h"
#include "selection/Pareto.h"
#include "tests/apoyo/Ayudas.h"
#include "tests/apoyo/CarpetaTemporal.h"
#include "tests/apoyo/Directo.h"
#include "tests/apoyo/DisenoBanco.h"

namespace kavrel {
namespace {

void Directo(benchmark::State& estado) {
  const TDatosCalculo d = DisenoBanco(static_cast<int>(estado.range(0)));
  for (auto _ : estado) {
    directo::TTrabajoDirecto t;
    directo::Calcula(d, t);
    benchmark::DoNotOptimize(t.Propias.back());
  }
}
BENCHMARK(Directo)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Directo)->Arg(12)->Iterations(1)->Unit(benchmark::kMillisecond);

// range(1): threads, 0 = one per hardware thread.
void Nucleo(benchmark::State& estado) {
  const int capas = static_cast<int>(estado.range(0));
  TControl control;
  control.FHilos = static_cast<int>(estado.range(1));
  for (auto _ : estado) {
    TListasCalculo t;
    if (!CalculaTodo(capas, t, control)) estado.SkipWithError("job did not complete");
    benchmark::DoNotOptimize(t.FCompleto.Lista(TMagnitud::CP).back());
  }
}
BENCHMARK(Nucleo)->ArgsProduct({{10, 12}, {0, 1}})->Unit(benchmark::kMillisecond);

// The whole run with the AC resistance as well, on 12 + 12 layers and every core: what it costs
// beside Nucleo/12/0.
void NucleoConAlterna(benchmark::State& estado) {
  TControl control;
  for (auto _ : estado) {
    TListasCalculo t;
    if (!CalculaTodo(12, t, control, true)) estado.SkipWithError("job did not complete");
    benchmark::DoNotOptimize(t.FCompleto.Lista(TMagnitud::RA).back());
  }
}
BENCHMARK(NucleoConAlterna)->Unit(benchmark::kMillisecond);

// Each job of the core alone on 12 + 12 layers; range(0) picks the job.
void NucleoTrabajo(benchmark::State& estado) {
  const TDatosCalculo d = DisenoBanco(12);
  TControl control;
  TListasCalculo t;
  TListaResultados resistencias;
  GeneraCombinaciones(12, 12, t.FCompleto.FCombinaciones, control);
  for (auto _ : estado) {
    switch (estado.range(0)) {
      case 0:
        GeneraCombinaciones(12, 12, t.FCompleto.FCombinaciones, control);
        break;
      case 1:
        CalculaCapacidadesMutuas(d, t.FCompleto.FCombinaciones, t.FCompleto.Lista(TMagnitud::CM),
                                 control);
        break;
      case 2:
        CalculaCapacidadesPropias(d, t.FCompleto.FCombinaciones, t.FCompleto.Lista(TMagnitud::CP),
                                  control);
        break;
      case 3:
        CalculaInductancias(d, t.FCompleto.FCombinaciones, t.FCompleto.Lista(TMagnitud::IP),
                            control);
        break;
      default:
        CalculaResistencias(d, t.FCompleto.FCombinaciones, resistencias, control);
        break;
    }
  }
  static const char* const nombres[] = {"generacion", "mutua", "propia", "inductancia",
                                        "resistencia"};
  estado.SetLabel(nombres[estado.range(0)]);
}
BENCHMARK(NucleoTrabajo)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The order of the full set of a 12 + 12 run by one key (the sort, then the two other lists
// aligned), from combination order; and a plain sort of the key list by value for comparison,
// with this order and with the results window's (ResultadosOrdenar, kavrel-bancos-ventanas).
const TListasCalculo& Listas12() {
  static const TListasCalculo listas = [] {
    TListasCalculo l;
    TControl control;
    // Timings of empty sets would mean nothing.
    if (!CalculaTodo(12, l, control)) {
      std::fputs("The 12 + 12 run did not complete\n", stderr);
      std::abort();
    }
    return l;
  }();
  return listas;
}

void OrdenaConjunto(benchmark::State& estado) {
  for (auto _ : estado) {
    estado.PauseTiming();
    TConjuntoResultados c = Listas12().FCompleto;
    estado.ResumeTiming();
    Ordena(c, TOrden::orIPAsc);
    benchmark::DoNotOptimize(c.Lista(TMagnitud::CM).data());
  }
}
BENCHMARK(OrdenaConjunto)->Unit(benchmark::kMillisecond)->UseRealTime();

void OrdenaSoloLaClave(benchmark::State& estado) {
  for (auto _ : estado) {
    estado.PauseTiming();
    TListaResultados l = Listas12().FCompleto.Lista(TMagnitud::IP);
    estado.ResumeTiming();
    OrdenaSoloPorValor(l);
    benchmark::DoNotOptimize(l.data());
  }
}
BENCHMARK(OrdenaSoloLaClave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The batch tool's paths on the same set: a range of mutual capacitance keeping a tenth of the
// orders (the sort included), the Pareto-optimal orders over the three quantities, and the whole
// set written as CSV to a file the way the program saves.
void Reducido10(benchmark::State& estado) {
  const TCriterios criterios = CriteriosDeUnDecimo(Listas12().FCompleto);
  TConjuntoResultados reducido;
  for (auto _ : estado) {
    estado.PauseTiming();
    TConjuntoResultados c = Listas12().FCompleto;
    estado.ResumeTiming();
    BuscaCombinaciones(c, criterios, reducido);
  }
  estado.counters["reducidas"] = static_cast<double>(reducido.Cuenta());
}
BENCHMARK(Reducido10)->Unit(benchmark::kMillisecond)->UseRealTime();

void Optimas(benchmark::State& estado) {
  TConjuntoResultados reducido;
  for (auto _ : estado)
    CombinacionesOptimas(Listas12().FCompleto, {true, true, true}, reducido);
  estado.counters["optimas"] = static_cast<double>(reducido.Cuenta());
}
BENCHMARK(Optimas)->Unit(benchmark::kMillisecond)->UseRealTime();

void ExportaCsv(benchmark::State& estado) {
  pruebas::TCarpetaTemporal carpeta("banco");
  pruebas::TRegistroMensajes interfaz;
  for (auto _ : estado) {
    const bool bien = GuardaContenido(
        carpeta / "todo.csv",
        [](const TEscritura& escribe) { return EscribeCsv(Listas12().FCompleto, escribe); },
        interfaz);
    if (!bien) estado.SkipWithError("the file was not written");
  }
}
BENCHMARK(ExportaCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kavrel

int MideMemoria(int argc, char** argv);
int Compara(int argc, char** argv);

// kavrel-bancos [--memoria directo|nucleo|orden [capas] | --compara [capas] | benchmark flags]
int main(int argc, char** argv) {
  // As the program does: large lists on huge pages.
  kavrel::EstableceConsejoMemoria(kavrel::AconsejaPaginasGrandes);
  if (argc > 1 && std::strcmp(argv[1], "--memoria") == 0) return MideMemoria(argc - 1, argv + 1);
  if (argc > 1 && std::strcmp(argv[1], "--compara") == 0) return Compara(argc - 1, argv + 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
