// The exact sum of any number of doubles, rounded once.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace kavrel {

// Adds doubles without rounding: a fixed-point number of 32-bit digits wide enough for every
// finite double (2^-1074 to 2^1024) and 2^64 of them. The sum of the same values is therefore
// the same whatever their order and however they were split into parts summed apart and joined
// (Une): the mean of a list does not depend on the list's order, nor a mean summed block by
// block on threads on which thread took which block. An addition costs a few integer operations.
// Values that are not finite are kept apart: any NaN, or both infinities, make the sum NaN; one
// infinity makes it that infinity.
class TSumaExacta {
 public:
  void Agrega(double v) noexcept {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const auto exponente = static_cast<int>(bits >> 52 & 0x7ff);
    if (exponente == 0x7ff) {
      AgregaNoFinito(v);
      return;
    }
    // v = m 2^(e - 1075) with the hidden bit, subnormals at e = 1: bit p = e - 1 of the sum.
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int p = 0;
    if (exponente != 0) {
      m |= std::uint64_t{1} << 52;
      p = exponente - 1;
    }
    const auto i = static_cast<std::size_t>(p >> 5);
    const int s = p & 31;
    // m shifted by s spans at most three digits.
    const auto d0 = static_cast<std::int64_t>(m << s & Mascara32);
    const auto d1 = static_cast<std::int64_t>((m >> 1) >> (31 - s) & Mascara32);
    const auto d2 = static_cast<std::int64_t>((m >> 32) >> (32 - s));
    if (bits >> 63 != 0) {
      FDigitos[i] -= d0;
      FDigitos[i + 1] -= d1;
      FDigitos[i + 2] -= d2;
    } else {
      FDigitos[i] += d0;
      FDigitos[i + 1] += d1;
      FDigitos[i + 2] += d2;
    }
    if (++FPendientes == MaxPendientes) Normaliza();
  }

  // Adds the values summed in 'otra'.
  void Une(const TSumaExacta& otra) noexcept;

  // The sum rounded to the nearest double (ties to even); infinite when it is beyond the
  // doubles.
  double Total() const noexcept;

  // The sum over 'cuenta', both rounded: the sum rounded as Total() (taken scaled by a power of
  // two when it is beyond the doubles, so that finite values have a finite mean), then divided.
  // 0 for a count of 0.
  double Media(std::uint64_t cuenta) const noexcept;

 private:
  static constexpr std::uint64_t Mascara32 = 0xffffffff;
  // Bits 0 .. 2098 hold any double's digits; 64 more, the carries of 2^64 additions.
  static constexpr std::size_t Digitos = 70;
  // Each digit takes less than 2^32 per addition: carried before it could overflow.
  static constexpr std::uint32_t MaxPendientes = std::uint32_t{1} << 30;

  void AgregaNoFinito(double v) noexcept;
  // Carries every digit into the next: digits 0 .. Digitos-2 in [0, 2^32), the last signed.
  void Normaliza() noexcept;
  // The sum times 2^-escala rounded to the nearest double.
  double Redondea(int escala) const noexcept;

  std::array<std::int64_t, Digitos> FDigitos{};
  std::uint32_t FPendientes = 0;
  bool FNaN = false;
  bool FMasInfinito = false;
  bool FMenosInfinito = false;
};

}  // namespace kavrel
