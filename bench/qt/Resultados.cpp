// The results window's own code paths with the largest set the program makes (12 + 12 layers,
// 2,704,156 combinations): opening it after a run, a sort by a key, a change of direction, a
// step of the current number. The plain sort of the key list alone that a sort is compared with
// is kavrel-bancos' OrdenaSoloLaClave, on the same set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/qt/Bancos.h"
#include "calc/Control.h"
#include "results/qt/Resultados.h"
#include "selection/Criterios.h"
#include "tests/apoyo/Ayudas.h"
#include "tests/apoyo/DisenoBanco.h"
#include "xygraf/qt/XYGraf.h"

namespace kavrel {
namespace {

// The lists of a 12 + 12 run and a results window over them, made once.
struct TBanco {
  TListasCalculo Listas;
  pruebas::TRegistroMensajes Interfaz;
  std::unique_ptr<TFormResultados> Ventana;

  TBanco() {
    TControl control;
    // Timings of empty sets would mean nothing.
    if (!CalculaTodo(12, Listas, control)) {
      std::fputs("The 12 + 12 run did not complete\n", stderr);
      std::abort();
    }
    Ventana = std::make_unique<TFormResultados>(Listas, TServicios{Interfaz, '.'});
    Ventana->resize(818, 433);
  }
  // Opens the window as a run that recomputed its quantities does.
  void Abre() {
    Ventana->FRecalculado = true;
    Ventana->show();
    QApplication::processEvents();
  }
};

std::unique_ptr<TBanco>& BancoGuardado() {
  static std::unique_ptr<TBanco> banco;
  return banco;
}

TBanco& Banco() {
  std::unique_ptr<TBanco>& banco = BancoGuardado();
  if (!banco) banco = std::make_unique<TBanco>();
  return *banco;
}

void ResultadosAbrir(benchmark::State& estado) {
  TBanco& b = Banco();
  for (auto _ : estado) {
    b.Abre();
    estado.PauseTiming();
    b.Ventana->hide();
    estado.ResumeTiming();
  }
}
BENCHMARK(ResultadosAbrir)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on a key button: the sort, the two alignments, the graphs handed their lists again
// and redrawn, the picture. The set goes back to combination order between clicks, untimed.
void ResultadosOrdenar(benchmark::State& estado) {
  TBanco& b = Banco();
  b.Abre();
  QToolButton* boton = b.Ventana->BotonDe(TMagnitud::IP);
  for (auto _ : estado) {
    boton->click();
    estado.PauseTiming();
    boton->click();
    estado.ResumeTiming();
  }
  b.Ventana->hide();
}
BENCHMARK(ResultadosOrdenar)->Unit(benchmark::kMillisecond)->UseRealTime();

// The direction button with a key pressed: the lists reversed and redrawn.
void ResultadosDireccion(benchmark::State& estado) {
  TBanco& b = Banco();
  b.Abre();
  b.Ventana->BotonDe(TMagnitud::CM)->click();
  for (auto _ : estado)
    b.Ventana->BotonOrden->click();
  b.Ventana->hide();
}
BENCHMARK(ResultadosDireccion)->Unit(benchmark::kMillisecond)->UseRealTime();

// A step of the current number (or a click on a graph): three cursors, three strips and the
// picture of the new combination.
void ResultadosPaso(benchmark::State& estado) {
  TBanco& b = Banco();
  b.Abre();
  TPaginaResultados* pagina = b.Ventana->FCompleta;
  std::uint32_t p = 1000;
  for (auto _ : estado) {
    p = p == 1000 ? 1001 : 1000;
    pagina->PonActual(p);
  }
  b.Ventana->hide();
}
BENCHMARK(ResultadosPaso)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The reduced set of a range of mutual capacitance that keeps a tenth of the orders, from a full
// set in combination order: the sort, the scan, the reduced page set up.
void ResultadosCriterios(benchmark::State& estado) {
  TBanco& b = Banco();
  b.Abre();
  const TCriterios criterios = CriteriosDeUnDecimo(b.Listas.FCompleto);
  for (auto _ : estado) {
    estado.PauseTiming();
    b.Ventana->FCompleta->Ordena(TOrden::orNinguno);
    estado.ResumeTiming();
    b.Ventana->AplicaCriterios(criterios);
  }
  estado.counters["reducidas"] = static_cast<double>(b.Listas.FReducido.Cuenta());
  b.Ventana->hide();
}
BENCHMARK(ResultadosCriterios)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Combinaciones óptimas": the Pareto-optimal orders over the three quantities, the reduced page
// set up.
void ResultadosOptimas(benchmark::State& estado) {
  TBanco& b = Banco();
  b.Abre();
  for (auto _ : estado)
    b.Ventana->OptimasClick();
  estado.counters["optimas"] = static_cast<double>(b.Listas.FReducido.Cuenta());
  b.Ventana->hide();
}
BENCHMARK(ResultadosOptimas)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

void LiberaVentanasDeBanco() {
  BancoGuardado().reset();
}

}  // namespace kavrel
