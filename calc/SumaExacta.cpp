#include "calc/SumaExacta.h"

#include <cmath>
#include <limits>

namespace kavrel {

void TSumaExacta::AgregaNoFinito(double v) noexcept {
  if (std::isnan(v))
    FNaN = true;
  else if (v > 0)
    FMasInfinito = true;
  else
    FMenosInfinito = true;
}

void TSumaExacta::Normaliza() noexcept {
  for (std::size_t i = 0; i + 1 < Digitos; ++i) {
    const std::int64_t acarreo = FDigitos[i] >> 32;  // rounds down, negatives too
    FDigitos[i] -= acarreo * (std::int64_t{1} << 32);
    FDigitos[i + 1] += acarreo;
  }
  FPendientes = 0;
}

void TSumaExacta::Une(const TSumaExacta& otra) noexcept {
  TSumaExacta b = otra;
  b.Normaliza();
  Normaliza();
  for (std::size_t i = 0; i < Digitos; ++i)
    FDigitos[i] += b.FDigitos[i];
  Normaliza();
  FNaN = FNaN || b.FNaN;
  FMasInfinito = FMasInfinito || b.FMasInfinito;
  FMenosInfinito = FMenosInfinito || b.FMenosInfinito;
}

double TSumaExacta::Redondea(int escala) const noexcept {
  TSumaExacta s = *this;
  s.Normaliza();
  const bool negativo = s.FDigitos.back() < 0;
  if (negativo) {
    for (std::int64_t& d : s.FDigitos)
      d = -d;
    s.Normaliza();
  }
  std::ptrdiff_t h = static_cast<std::ptrdiff_t>(Digitos) - 1;
  while (h >= 0 && s.FDigitos[static_cast<std::size_t>(h)] == 0)
    --h;
  if (h < 0) return 0.0;
  auto digito = [&](std::ptrdiff_t j) {
    return j >= 0 ? static_cast<std::uint64_t>(s.FDigitos[static_cast<std::size_t>(j)]) : 0;
  };
  // The 64 bits from the highest one set, the bits below them folded into the last: the
  // conversion to double then rounds as the whole number would.
  const std::uint64_t alto = digito(h) << 32 | digito(h - 1);
  const std::uint64_t bajo = digito(h - 2);
  const int ceros = std::countl_zero(alto);  // below 32: digit h is not 0
  std::uint64_t ventana = alto << ceros | bajo >> (32 - ceros);
  bool resto = (bajo << ceros & Mascara32) != 0;
  for (std::ptrdiff_t j = h - 3; j >= 0 && !resto; --j)
    resto = s.FDigitos[static_cast<std::size_t>(j)] != 0;
  if (resto) ventana |= 1;
  // Digit j weighs 2^(32 j - 1074). A sum below 2^-1021 has at most 53 bits, all in the window,
  // and is a double: ldexp keeps it exactly; above it ldexp only moves the rounded value.
  const double r = std::ldexp(static_cast<double>(ventana),
                              static_cast<int>(32 * (h - 1)) - ceros - 1074 - escala);
  return negativo ? -r : r;
}

double TSumaExacta::Total() const noexcept {
  if (FNaN || (FMasInfinito && FMenosInfinito)) return std::numeric_limits<double>::quiet_NaN();
  if (FMasInfinito) return std::numeric_limits<double>::infinity();
  if (FMenosInfinito) return -std::numeric_limits<double>::infinity();
  return Redondea(0);
}

double TSumaExacta::Media(std::uint64_t cuenta) const noexcept {
  if (cuenta == 0) return 0.0;
  const auto n = static_cast<double>(cuenta);
  const double total = Total();
  if (std::isfinite(total) || FNaN || FMasInfinito || FMenosInfinito) return total / n;
  // Beyond the doubles: scaled by 2^-64 the rounding is the same and the quotient finite.
  constexpr int Escala = 64;
  return std::ldexp(Redondea(Escala) / n, Escala);
}

}  // namespace kavrel
