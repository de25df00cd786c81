// What a zoom text typed or chosen on the tool bar asks of a page's graphs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/Mensajes.h"

namespace kavrel {

struct TPeticionZoom {
  enum class TTipo { Nada, Error, Ventana };
  TTipo Tipo = TTipo::Nada;
  const char* Mensaje = "";  // for an error, in the process's language
  // The window of points [Primero, Fin); the page's current number becomes Primero.
  std::uint32_t Primero = 0;
  std::uint32_t Fin = 0;
};

// The zoom 'texto' ("150 %", "200") on a page whose first graph holds 'cuenta' points and shows
// them from 'primero': a trailing "%" goes with the character before it, the rest is a whole
// number z; the window holds (cuenta x (10000 div z)) div 100 points, from 'primero', or the
// last ones when that would pass the end. An empty text, or a page without points, asks for
// nothing; a text that is not a whole number, zero, or a window of fewer than 2 points is an
// error with its message; a zoom below 100 % shows the whole set.
TPeticionZoom CalculaZoom(std::string_view texto, std::uint32_t cuenta, std::uint32_t primero);

}  // namespace kavrel
