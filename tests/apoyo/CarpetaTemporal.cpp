#include "tests/apoyo/CarpetaTemporal.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>
#include <vector>

namespace kavrel::pruebas {

TCarpetaTemporal::TCarpetaTemporal(const std::string& nombre) {
  const std::string plantilla =
      (std::filesystem::temp_directory_path() / ("kavrel-" + nombre + "-XXXXXX")).string();
  std::vector<char> ruta(plantilla.begin(), plantilla.end());
  ruta.push_back('\0');
  if (mkdtemp(ruta.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "mkdtemp");
  FRuta = ruta.data();
}

TCarpetaTemporal::~TCarpetaTemporal() {
  std::error_code ec;
  // A test may have left a folder without write permission behind.
  std::filesystem::permissions(FRuta, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(FRuta, ec);
}

}  // namespace kavrel::pruebas
