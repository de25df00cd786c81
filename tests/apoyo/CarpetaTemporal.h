// A folder of its own for one test, empty when made and removed with everything in it.
#pragma once

#include <filesystem>
#include <string>

namespace kavrel::pruebas {

class TCarpetaTemporal {
 public:
  // Makes a new folder "kavrel-<nombre>-XXXXXX" in the system's temporary folder.
  explicit TCarpetaTemporal(const std::string& nombre = "prueba");
  ~TCarpetaTemporal();
  TCarpetaTemporal(const TCarpetaTemporal&) = delete;
  TCarpetaTemporal& operator=(const TCarpetaTemporal&) = delete;

  const std::filesystem::path& Ruta() const { return FRuta; }
  // A path inside the folder.
  std::filesystem::path operator/(const std::filesystem::path& nombre) const {
    return FRuta / nombre;
  }

 private:
  std::filesystem::path FRuta;
};

}  // namespace kavrel::pruebas
