#include "results/Representacion.h"

namespace kavrel {

std::array<TRanura, RanurasRepresentacion> RanurasVacias() {
  std::array<TRanura, RanurasRepresentacion> ranuras;
  for (int k = 0; k < RanurasRepresentacion; ++k)
    ranuras[static_cast<std::size_t>(k)].Y = PasoRanura * k + 1;
  return ranuras;
}

std::array<TRanura, RanurasRepresentacion> RanurasDe(const TCombinacion& combinacion) {
  std::array<TRanura, RanurasRepresentacion> ranuras = RanurasVacias();
  int primaria = 1;
  for (int j = 0; j < combinacion.N && j < RanurasRepresentacion; ++j) {
    TRanura& r = ranuras[static_cast<std::size_t>(j)];
    const std::int16_t codigo = combinacion[j];
    if (EsPrimario(codigo)) {
      r.Capa = TCapaDibujo::Primaria;
      r.Etiqueta = "P-" + std::to_string(primaria++);
    } else {
      r.Capa = TCapaDibujo::Secundaria;
      r.Etiqueta = "S-" + std::to_string(codigo);
    }
  }
  return ranuras;
}

std::optional<std::int64_t> CombinacionEnPosicion(const TConjuntoResultados& conjunto,
                                                  std::int64_t p) {
  for (const TListaResultados& lista : conjunto.FResultados) {
    if (lista.empty()) continue;
    if (p < 0 || static_cast<std::uint64_t>(p) >= lista.size()) return std::nullopt;
    const std::int32_t indice = lista[static_cast<std::size_t>(p)].Indice;
    if (indice < 0 || indice >= conjunto.Cuenta()) return std::nullopt;
    return indice;
  }
  return std::nullopt;
}

}  // namespace kavrel
