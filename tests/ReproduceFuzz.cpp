// The fuzz target's main where libFuzzer is not linked (GCC, or clang without KAVREL_FUZZ): runs
// LLVMFuzzerTestOneInput once on each file given, and on every file of each folder given, so
// that the reader's checks replay known inputs under any compiler and sanitizer. A fault aborts
// the run after the name of its input has been written.
//
//   kavrel-fuzz-archivo ARCHIVO_O_CARPETA...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::vector<fs::path> entradas;
  for (int i = 1; i < argc; ++i) {
    if (!fs::is_directory(argv[i])) {
      entradas.emplace_back(argv[i]);
      continue;
    }
    std::error_code error;
    std::vector<fs::path> carpeta;
    for (fs::recursive_directory_iterator e(argv[i], error), fin; !error && e != fin;
         e.increment(error))
      if (e->is_regular_file()) carpeta.push_back(e->path());
    if (error) {
      std::fprintf(stderr, "No se puede leer la carpeta %s: %s\n", argv[i],
                   error.message().c_str());
      return 1;
    }
    std::sort(carpeta.begin(), carpeta.end());
    entradas.insert(entradas.end(), carpeta.begin(), carpeta.end());
  }
  if (entradas.empty()) {
    std::fprintf(stderr, "Uso: %s ARCHIVO_O_CARPETA... (con al menos una entrada)\n", argv[0]);
    return 2;
  }
  for (const fs::path& entrada : entradas) {
    std::ifstream archivo(entrada, std::ios::binary);
    if (!archivo) {
      std::fprintf(stderr, "No se puede leer %s\n", entrada.c_str());
      return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(archivo)),
                            std::istreambuf_iterator<char>());
    std::printf("%s\n", entrada.c_str());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("Entradas reproducidas: %zu\n", entradas.size());
  return 0;
}
