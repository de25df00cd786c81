#include "calc/Combinaciones.h"

#include <charconv>
#include <limits>

namespace kavrel {

TCombinacion CombinacionDeMascara(std::uint64_t mascara, int n) {
  TCombinacion c;
  c.N = n;
  std::int16_t secundaria = 0;
  for (int m = 0; m < n; ++m) {
    c.Codigo[static_cast<std::size_t>(m)] =
        (mascara >> m & 1U) != 0 ? secundaria++ : CodigoPrimario;
  }
  return c;
}

void AgregaTextoOrden(std::string& texto, const TCombinacion& c) {
  for (int m = 0; m < c.N; ++m) {
    if (m > 0) texto += ' ';
    if (EsPrimario(c[m])) {
      texto += 'P';
    } else {
      char numero[4];
      const auto r = std::to_chars(numero, numero + sizeof numero, c[m]);
      texto += 'S';
      texto.append(numero, r.ptr);
    }
  }
}

std::string TextoOrden(const TCombinacion& c) {
  std::string texto;
  texto.reserve(static_cast<std::size_t>(c.N) * 4);
  AgregaTextoOrden(texto, c);
  return texto;
}

std::uint64_t Binomial(int n, int k) {
  if (k < 0 || k > n) return 0;
  k = std::min(k, n - k);
  constexpr std::uint64_t maximo = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t c = 1;
  for (int i = 1; i <= k; ++i) {
    // c * (n - k + i) / i is exact at every step; guard the product.
    const std::uint64_t factor = static_cast<std::uint64_t>(n - k + i);
    if (c > maximo / factor) return maximo;
    c = c * factor / static_cast<std::uint64_t>(i);
  }
  return c;
}

void TListaCombinaciones::Inicia(int nPri, int nSec, std::int64_t cuantas) {
  FNPri = nPri;
  FNSec = nSec;
  FPalabras = nPri + nSec <= 32 ? 1 : 2;
  if (FDatos.capacity() == static_cast<std::size_t>(cuantas) * static_cast<std::size_t>(FPalabras))
    FDatos.clear();
  else
    Vacia();
}

}  // namespace kavrel
