// kavrel-bancos-ventanas: timings of the windows' own code paths, on Qt's offscreen platform
// unless another is asked for. Accepts Google Benchmark's flags.
#include <benchmark/benchmark.h>
#include <QApplication>

#include <cstdlib>

#include "bench/qt/Bancos.h"
#include "calc/AsignadorSinInicio.h"
#include "tests/apoyo/CarpetaTemporal.h"

int main(int argc, char** argv) {
  // As the program does: large lists on huge pages.
  kavrel::EstableceConsejoMemoria(kavrel::AconsejaPaginasGrandes);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // What the windows remember (their sizes, the splitters) goes to a folder of this run, never
  // the user's: the program would open with the benchmark's window size, and the timings would
  // depend on what the user left.
  const kavrel::pruebas::TCarpetaTemporal ajustes("ajustes");
  setenv("XDG_CONFIG_HOME", ajustes.Ruta().c_str(), 1);
  QApplication aplicacion(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  kavrel::LiberaVentanasDeBanco();
  return 0;
}
