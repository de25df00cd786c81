// Peak memory of the whole job on the benchmark design, in a process of its own:
//   kavrel-bancos --memoria directo|nucleo|orden [capas]
// prints the peak resident set size in MiB; "orden" prints what sorting the full set by leakage
// inductance, descending, takes above the lists of the run.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "results/Orden.h"

#include "tests/apoyo/Directo.h"
#include "tests/apoyo/DisenoBanco.h"

namespace {

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
std::optional<long> CampoEstado(const char* campo) {
  std::ifstream estado("/proc/self/status");
  const std::string prefijo = std::string(campo) + ":";
  for (std::string linea; std::getline(estado, linea);)
    if (linea.rfind(prefijo, 0) == 0) return std::atol(linea.c_str() + prefijo.size());
  return std::nullopt;
}

// The run's lists, then the sort alone: the peak is reset to the resident size (writing 5 to
// clear_refs) before the sort, so that what the sort takes shows above what the lists hold.
int MideOrden(int capas) {
  kavrel::TListasCalculo t;
  kavrel::TControl control;
  if (!kavrel::CalculaTodo(capas, t, control)) return 1;
  std::ofstream("/proc/self/clear_refs") << "5";
  const std::optional<long> antes = CampoEstado("VmRSS");
  const std::optional<long> picoAntes = CampoEstado("VmHWM");
  if (!antes || !picoAntes || *picoAntes > *antes + 1024) {
    std::fprintf(stderr, "No se puede medir: el sistema no deja reiniciar el pico de memoria\n");
    return 1;
  }
  kavrel::Ordena(t.FCompleto, kavrel::TOrden::orIPDesc);
  const long pico = CampoEstado("VmHWM").value_or(0);
  std::printf("orden %d+%d: %lld combinaciones, listas %.1f MiB, la ordenación toma %.1f MiB más\n",
              capas, capas, static_cast<long long>(t.FCompleto.Cuenta()),
              static_cast<double>(*antes) / 1024.0, static_cast<double>(pico - *antes) / 1024.0);
  return 0;
}

}  // namespace

int MideMemoria(int argc, char** argv) {
  if (argc < 2 || (std::strcmp(argv[1], "directo") != 0 && std::strcmp(argv[1], "nucleo") != 0 &&
                   std::strcmp(argv[1], "orden") != 0)) {
    std::fprintf(stderr, "Uso: kavrel-bancos --memoria directo|nucleo|orden [capas]\n");
    return 2;
  }
  const int capas = argc > 2 ? std::atoi(argv[2]) : 12;
  if (std::strcmp(argv[1], "orden") == 0) return MideOrden(capas);
  const kavrel::TDatosCalculo d = kavrel::DisenoBanco(capas);
  std::size_t combinaciones = 0;
  if (std::strcmp(argv[1], "directo") == 0) {
    kavrel::directo::TTrabajoDirecto t;
    kavrel::directo::Calcula(d, t);
    combinaciones = t.Combinaciones.size();
  } else {
    kavrel::TListasCalculo t;
    kavrel::TControl control;
    if (!kavrel::CalculaTodo(capas, t, control)) return 1;
    combinaciones = static_cast<std::size_t>(t.FCompleto.FCombinaciones.Cuenta());
  }
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  std::printf("%s %d+%d: %zu combinaciones, pico de memoria %.1f MiB\n", argv[1], capas, capas,
              combinaciones, static_cast<double>(uso.ru_maxrss) / 1024.0);
  return 0;
}
