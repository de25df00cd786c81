#include "GeneradorCombinaciones.h"

#include <array>
#include <cassert>
#include <fstream>
#include <limits>
#include <new>
#include <sstream>

#include "Resultados.h"

namespace kavrel {

TFin GeneraCombinaciones(int nPri, int nSec, TListaCombinaciones& lista, TControl& control) {
  assert(nPri >= 1 && nSec >= 1 && nPri <= MaxCapas && nSec <= MaxCapas);
  const int n = nPri + nSec;
  const int k = nSec;
  lista.Inicia(nPri, nSec);
  try {
    lista.Reserva(static_cast<std::int64_t>(Binomial(n, k)));
  } catch (const std::bad_alloc&) {
    lista.Inicia(nPri, nSec);
    return TFin::SinMemoria;
  } catch (const std::length_error&) {
    lista.Inicia(nPri, nSec);
    return TFin::SinMemoria;
  }

  // q holds the positions of the secondary layers in increasing order; 'mascara' has the same
  // positions as bits.
  std::array<int, MaxPosiciones> q{};
  std::uint64_t mascara = 0;
  for (int a = 0; a < k; ++a) {
    q[static_cast<std::size_t>(a)] = a;
    mascara |= std::uint64_t{1} << a;
  }

  const std::int64_t intervalo = std::max<std::int64_t>(1, control.FIntervalo);
  std::int64_t cuenta = 0;
  std::int64_t hastaAviso = intervalo;
  auto emite = [&] {
    lista.Agrega(mascara);
    ++cuenta;
    if (--hastaAviso == 0) {
      hastaAviso = intervalo;
      control.Avance(cuenta);
    }
  };

  int& ultima = q[static_cast<std::size_t>(k - 1)];
  for (;;) {
    if (control.Cancelado()) {
      control.Avance(cuenta);
      return TFin::Cancelado;
    }
    emite();
    // Move the last secondary layer down the stack one position at a time.
    while (ultima < n - 1) {
      if (control.Cancelado()) {
        control.Avance(cuenta);
        return TFin::Cancelado;
      }
      mascara ^= std::uint64_t{3} << ultima;
      ++ultima;
      emite();
    }
    // Carry: the largest j with room to move, then pack the layers after it behind it.
    int j = k - 2;
    while (j >= 0 && q[static_cast<std::size_t>(j)] >= q[static_cast<std::size_t>(j + 1)] - 1)
      --j;
    if (j < 0) break;
    ++q[static_cast<std::size_t>(j)];
    for (int m = j + 1; m < k; ++m)
      q[static_cast<std::size_t>(m)] = q[static_cast<std::size_t>(j)] + (m - j);
    mascara = 0;
    for (int a = 0; a < k; ++a)
      mascara |= std::uint64_t{1} << q[static_cast<std::size_t>(a)];
  }
  control.Avance(cuenta);
  return TFin::Completo;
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
         " MB de memoria; el sistema dispone de " + TextoMiles(*disponible / mb) +
         " MB. Reduzca el número de capas.";
}

}  // namespace kavrel
