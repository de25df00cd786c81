#include "calc/GeneradorCombinaciones.h"

#include <array>
#include <cassert>
#include <fstream>
#include <limits>
#include <new>
#include <sstream>

#include "calc/ListaResultados.h"

namespace kavrel {

namespace {

// Walks the combinations of k secondary layers among n positions in generation order: the sets
// of secondary positions q[0] < ... < q[k-1] in lexicographic order.
class TEnumeracion {
 public:
  TEnumeracion(int n, int k) : FN(n), FK(k) {}

  // Moves to combination 'numero' (counted from 0).
  void Situa(std::int64_t numero) {
    auto restantes = static_cast<std::uint64_t>(numero);
    int x = 0;
    for (int a = 0; a < FK; ++a, ++x) {
      // Combinations with q[a] = x and q[0..a-1] as chosen: C(n - x - 1, k - a - 1).
      for (std::uint64_t c; restantes >= (c = Binomial(FN - x - 1, FK - a - 1)); ++x)
        restantes -= c;
      FQ[static_cast<std::size_t>(a)] = x;
    }
    RehaceMascara();
  }

  // Moves to the next combination: the last secondary layer one position down the stack when
  // it can go, otherwise the largest one with room moves down and the ones after it follow it.
  void Avanza() {
    int& ultima = FQ[static_cast<std::size_t>(FK - 1)];
    if (ultima < FN - 1) {
      FMascara ^= std::uint64_t{3} << ultima;
      ++ultima;
      return;
    }
    int j = FK - 2;
    while (j >= 0 && FQ[static_cast<std::size_t>(j)] >= FQ[static_cast<std::size_t>(j + 1)] - 1)
      --j;
    if (j < 0) return;  // the last combination has no next one
    ++FQ[static_cast<std::size_t>(j)];
    for (int m = j + 1; m < FK; ++m)
      FQ[static_cast<std::size_t>(m)] = FQ[static_cast<std::size_t>(j)] + (m - j);
    RehaceMascara();
  }

  std::uint64_t Mascara() const { return FMascara; }

 private:
  void RehaceMascara() {
    FMascara = 0;
    for (int a = 0; a < FK; ++a)
      FMascara |= std::uint64_t{1} << FQ[static_cast<std::size_t>(a)];
  }

  int FN;
  int FK;
  std::array<int, MaxPosiciones> FQ{};
  std::uint64_t FMascara = 0;
};

}  // namespace

TFin GeneraCombinaciones(int nPri, int nSec, TListaCombinaciones& lista, TControl& control) {
  assert(nPri >= 1 && nSec >= 1 && nPri <= MaxCapas && nSec <= MaxCapas);
  const int n = nPri + nSec;
  const auto cuenta = static_cast<std::int64_t>(Binomial(n, nSec));
  lista.Inicia(nPri, nSec, cuenta);
  try {
    lista.Redimensiona(cuenta);
  } catch (const std::bad_alloc&) {
    lista.Inicia(nPri, nSec);
    return TFin::SinMemoria;
  } catch (const std::length_error&) {
    lista.Inicia(nPri, nSec);
    return TFin::SinMemoria;
  }
  // Each thread places itself at the start of each block it takes and walks on from there.
  const TRecorrido r = Recorre(cuenta, control, [&] {
    return [&, enumeracion = TEnumeracion(n, nSec),
            siguiente = std::int64_t{-1}](std::int64_t i) mutable {
      if (i == siguiente)
        enumeracion.Avanza();
      else
        enumeracion.Situa(i);
      siguiente = i + 1;
      lista.Pon(i, enumeracion.Mascara());
      return true;
    };
  });
  lista.Redimensiona(r.Hechos);
  return r.Hechos == cuenta ? TFin::Completo : TFin::Cancelado;
}

std::uint64_t MemoriaNecesaria(int nPri, int nSec, int cantidades) {
  const std::uint64_t combinaciones = Binomial(nPri + nSec, nSec);
  const std::uint64_t porCombinacion = TListaCombinaciones::BytesPorCombinacion(nPri + nSec) +
                                       static_cast<std::uint64_t>(cantidades) * sizeof(TResultado);
  if (combinaciones > std::numeric_limits<std::uint64_t>::max() / porCombinacion)
    return std::numeric_limits<std::uint64_t>::max();
  return combinaciones * porCombinacion;
}

std::optional<std::uint64_t> MemoriaDisponible() {
  std::ifstream meminfo("/proc/meminfo");
  std::string clave;
  std::uint64_t valor = 0;
  std::string unidad;
  while (meminfo >> clave >> valor >> unidad) {
    if (clave == "MemAvailable:") return valor * 1024;
  }
  return std::nullopt;
}

std::string TextoMiles(std::uint64_t valor) {
  std::string digitos = std::to_string(valor);
  std::string texto;
  for (std::size_t i = 0; i < digitos.size(); ++i) {
    if (i > 0 && (digitos.size() - i) % 3 == 0) texto += '.';
    texto += digitos[i];
  }
  return texto;
}

std::optional<std::string> CompruebaMemoria(int nPri, int nSec, int cantidades,
                                            std::optional<std::uint64_t> disponible) {
  const std::uint64_t combinaciones = Binomial(nPri + nSec, nSec);
  const std::string cuantas =
      "El diseño tiene " + TextoMiles(combinaciones) + " combinaciones de capas";
  // Combination numbers are 32-bit.
  if (combinaciones > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
    return cuantas + ", más de las que el programa puede numerar (" +
           TextoMiles(static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) +
           "). Reduzca el número de capas.";
  if (!disponible) return std::nullopt;
  // Leave a fifth of the available memory to the rest of the system.
  const std::uint64_t necesaria = MemoriaNecesaria(nPri, nSec, cantidades);
  const std::uint64_t limite = *disponible / 5 * 4;
  if (necesaria <= limite) return std::nullopt;
  constexpr std::uint64_t mb = 1024 * 1024;
  return cuantas + ", que necesitan " + TextoMiles((necesaria + mb - 1) / mb) +
         " MB de memoria, más de los " + TextoMiles(limite / mb) +
         " MB que el programa puede usar ahora en este equipo. Reduzca el número de capas.";
}

}  // namespace kavrel
