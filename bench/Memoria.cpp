// Peak memory of the whole job on the benchmark design, in a process of its own:
//   kavrel-bancos --memoria directo|nucleo [capas]
// prints the peak resident set size in MiB.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/apoyo/Directo.h"
#include "tests/apoyo/DisenoBanco.h"

int MideMemoria(int argc, char** argv) {
  if (argc < 2 || (std::strcmp(argv[1], "directo") != 0 && std::strcmp(argv[1], "nucleo") != 0)) {
    std::fprintf(stderr, "Uso: kavrel-bancos --memoria directo|nucleo [capas]\n");
    return 2;
  }
  const int capas = argc > 2 ? std::atoi(argv[2]) : 12;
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
