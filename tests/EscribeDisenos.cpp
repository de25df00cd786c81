// Writes the designs the tests build in tests/apoyo as design files, for the fuzz target to
// replay: the valid design, a copy of it cut after two lines (refused), and the benchmark
// design with 1 and 25 layers (the limits) and at the sizes the tests run.
//
//   kavrel-disenos-prueba CARPETA
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ArchivoDiseno.h"
#include "tests/apoyo/Ayudas.h"
#include "tests/apoyo/DisenoBanco.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  using namespace kavrel;
  if (argc != 2) {
    std::fprintf(stderr, "Uso: %s CARPETA\n", argv[0]);
    return 2;
  }
  const fs::path carpeta = argv[1];
  std::error_code error;
  fs::create_directories(carpeta, error);
  bool bien = !error;
  auto escribe = [&](const std::string& nombre, const std::string& bytes) {
    std::ofstream archivo(carpeta / nombre, std::ios::binary);
    archivo << bytes;
    archivo.close();
    if (!archivo) bien = false;
  };
  const std::string valido = TextoArchivo(pruebas::DisenoValido());
  escribe("valido.KVR", valido);
  escribe("corto.KVR", valido.substr(0, valido.find('\n', valido.find('\n') + 1) + 1));
  for (const int capas : {1, 3, 12, 13, 15, MaxCapas})
    escribe("banco-" + std::to_string(capas) + ".KVR", TextoArchivo(DisenoBancoTextos(capas)));
  if (!bien) {
    std::fprintf(stderr, "No se han podido escribir los diseños en %s\n", carpeta.c_str());
    return 1;
  }
  return 0;
}
