// Result entries and the lists of them that the calculators fill.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "calc/AsignadorSinInicio.h"

namespace kavrel {

// One result: the number of a combination and the value of one quantity for it, in 12 bytes so
// that millions of them stay small. The value is kept as its bytes (a double at a 4-byte
// boundary) and read and written by value.
class TResultado {
 public:
  TResultado() = default;
  TResultado(std::int32_t indice, double valor) noexcept : Indice(indice) { SetValor(valor); }

  // The quantity (pF or uH).
  double Valor() const noexcept {
    double valor;
    std::memcpy(&valor, FValor, sizeof valor);
    return valor;
  }
  void SetValor(double valor) noexcept { std::memcpy(FValor, &valor, sizeof valor); }

  std::int32_t Indice;  // combination number

 private:
  unsigned char FValor[sizeof(double)];
};
static_assert(sizeof(TResultado) == 12);
static_assert(std::is_trivially_default_constructible_v<TResultado>);

// One list per quantity, in combination order as a calculator leaves it. Resizing leaves new
// entries unwritten (see TAsignadorSinInicio). Emptying a list with clear() gives its storage back
// to the system, where a vector would keep it for the next entries: a list of a large design
// holds gigabytes that a later, smaller design must not keep.
class TListaResultados : public std::vector<TResultado, TAsignadorSinInicio<TResultado>> {
 public:
  using TBase = std::vector<TResultado, TAsignadorSinInicio<TResultado>>;
  using TBase::TBase;
  using TBase::operator=;

  // Empties the list and frees its storage.
  void clear() noexcept { TBase().swap(*this); }
  // Bytes of storage the list holds, whether its entries use them or not.
  std::uint64_t Bytes() const noexcept { return capacity() * sizeof(TResultado); }
};

// The extremes of a list's values, each with the position of its first occurrence. All zero for
// an empty list.
struct TExtremos {
  double MaxValue = 0.0;
  double MinValue = 0.0;
  std::uint32_t MaxPos = 0;
  std::uint32_t MinPos = 0;
};
TExtremos CalculaExtremos(const TListaResultados& lista) noexcept;

// The mean of the list's values; 0.0 with no list or an empty one. The values are summed exactly
// (TSumaExacta), the sum rounded once to the nearest double and divided by the count: the mean is
// the same double whatever the list's order, and the same as that of the same values summed
// block by block of combination numbers on any number of threads and joined (the batch tool's
// streamed run). A sum beyond the doubles is rounded scaled, so every list of finite values has
// a finite mean.
double ValorMedio(const TListaResultados* lista) noexcept;

}  // namespace kavrel
