// The whole run as the program makes it, from "Iniciar cálculos" to the results: validation and
// the four jobs, each behind the modal progress dialog with its worker thread.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/SecuenciaCalculo.h"
#include "calc/qt/Progreso.h"
#include "tests/apoyo/Ayudas.h"
#include "tests/apoyo/DisenoBanco.h"

namespace kavrel {
namespace {

class TEjecutorDialogo : public TEjecutorTrabajos {
 public:
  explicit TEjecutorDialogo(TFormProgreso& dialogo) : FDialogo(dialogo) {}
  bool Ejecuta(TTrabajo trabajo, const TEntradasTrabajo& entradas) override {
    return FDialogo.Ejecuta(trabajo, entradas);
  }

 private:
  TFormProgreso& FDialogo;
};

void EjecucionConDialogo(benchmark::State& estado) {
  const int capas = static_cast<int>(estado.range(0));
  for (auto _ : estado) {
    estado.PauseTiming();
    TTransformador diseno = DisenoBancoTextos(capas);
    auto listas = std::make_unique<TListasCalculo>();
    TFormProgreso dialogo;
    dialogo.FListas = listas.get();
    TEjecutorDialogo ejecutor(dialogo);
    pruebas::TRegistroMensajes interfaz;
    TSecuenciaCalculo secuencia(diseno, *listas, ejecutor, interfaz);
    bool resultados = false;
    secuencia.FMuestraResultados = [&] { resultados = true; };
    estado.ResumeTiming();
    secuencia.IniciaCalculos('.');
    if (!resultados) estado.SkipWithError("the run did not reach the results");
  }
}
BENCHMARK(EjecucionConDialogo)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kavrel
