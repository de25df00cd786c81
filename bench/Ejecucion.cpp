// The whole run as the program makes it, from "Iniciar cálculos" to the results: validation and
// the four jobs, each behind the modal progress dialog with its worker thread.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/SecuenciaCalculo.h"
#include "calc/qt/Progreso.h"

namespace kavrel {
namespace {

class TEjecutorDialogo : public TEjecutorTrabajos {
 public:
  explicit TEjecutorDialogo(TFormProgreso& dialogo) : FDialogo(dialogo) {}
  bool Ejecuta(TTrabajo trabajo) override {
    FDialogo.FTrabajo = static_cast<int>(trabajo);
    return FDialogo.exec() == TFormProgreso::Completado;
  }

 private:
  TFormProgreso& FDialogo;
};

class TSinVentanas : public TInterfazUsuario {
 public:
  TRespuesta Mensaje(const std::string&, const std::string&, TIcono, TBotones) override {
    return TRespuesta::Aceptar;
  }
  std::optional<std::string> EligeArchivo(TDialogoArchivo, const std::string&) override {
    return std::nullopt;
  }
  void Pita() override {}
};

void EjecucionConDialogo(benchmark::State& estado) {
  const int capas = static_cast<int>(estado.range(0));
  for (auto _ : estado) {
    estado.PauseTiming();
    TTransformador diseno;
    const char* textos[NumCampos] = {"20", "0.2", "0.1", "4", "60", "10", "20", "400", "48", "100"};
    for (int c = 0; c < NumCampos; ++c)
      diseno.SetTexto(static_cast<TCampo>(c), textos[c]);
    diseno.SetBobinado(BobinadoCilindrico);
    diseno.SetCapas(TDevanado::Primario,
                    std::vector<std::string>(static_cast<std::size_t>(capas), "3"));
    diseno.SetCapas(TDevanado::Secundario,
                    std::vector<std::string>(static_cast<std::size_t>(capas), "3"));
    auto listas = std::make_unique<TListasCalculo>();
    TFormProgreso dialogo;
    dialogo.FListas = listas.get();
    dialogo.FEntradas = [&] { return EntradasTrabajo(diseno, '.'); };
    TEjecutorDialogo ejecutor(dialogo);
    TSinVentanas interfaz;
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
