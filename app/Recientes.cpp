#include "app/Recientes.h"

#include <algorithm>

namespace kavrel {

std::vector<std::string> AgregaReciente(std::vector<std::string> lista,
                                        const std::string& archivo) {
  lista = QuitaReciente(std::move(lista), archivo);
  lista.insert(lista.begin(), archivo);
  if (lista.size() > MaxRecientes) lista.resize(MaxRecientes);
  return lista;
}

std::vector<std::string> QuitaReciente(std::vector<std::string> lista, const std::string& archivo) {
  std::erase(lista, archivo);
  return lista;
}

}  // namespace kavrel
