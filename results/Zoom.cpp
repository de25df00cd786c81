#include "results/Zoom.h"

#include <algorithm>
#include <optional>

#include "calc/Conversiones.h"

namespace kavrel {

TPeticionZoom CalculaZoom(std::string_view texto, std::uint32_t cuenta, std::uint32_t primero) {
  TPeticionZoom p;
  if (texto.empty()) return p;
  if (texto.back() == '%') texto.remove_suffix(std::min<std::size_t>(2, texto.size()));
  const std::optional<std::int32_t> z = ConvierteEntero(texto);
  p.Tipo = TPeticionZoom::TTipo::Error;
  if (!z) {
    p.Mensaje = mensajes::ZoomNoEntero.c_str();
    return p;
  }
  if (*z == 0) {
    p.Mensaje = mensajes::ZoomNoValido.c_str();
    return p;
  }
  if (cuenta == 0) return TPeticionZoom{};
  // 10000 div z first, truncating toward zero as the window's arithmetic does.
  const std::int64_t n = cuenta;
  std::int64_t v = n * (10000 / static_cast<std::int64_t>(*z)) / 100;
  if (v < 2) {
    p.Mensaje = mensajes::ZoomDemasiadoGrande.c_str();
    return p;
  }
  v = std::min(v, n);  // below 100 %: the whole set
  p.Tipo = TPeticionZoom::TTipo::Ventana;
  if (n > primero + v) {
    p.Primero = primero;
    p.Fin = static_cast<std::uint32_t>(primero + v);
  } else {
    p.Primero = static_cast<std::uint32_t>(n - v);
    p.Fin = cuenta;
  }
  return p;
}

}  // namespace kavrel
