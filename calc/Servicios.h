// What every window shares, made once at start-up and handed to each: the sink of messages,
// file dialogs and the beep, and the decimal separator of the user's regional settings.
#pragma once

#include "calc/InterfazUsuario.h"

namespace kavrel {

struct TServicios {
  TInterfazUsuario& Interfaz;
  char Separador = '.';  // ',' or '.'
};

}  // namespace kavrel
