// Message boxes, file dialogs and the beep of the program, shown with Qt.
#pragma once

#include "calc/InterfazUsuario.h"

namespace kavrel {

class TInterfazQt : public TInterfazUsuario {
 public:
  TRespuesta Mensaje(const std::string& texto, const std::string& titulo, TIcono icono,
                     TBotones botones) override;
  std::optional<std::string> EligeArchivo(TDialogoArchivo dialogo,
                                          const std::string& nombreInicial) override;
  void Pita() override;
};

}  // namespace kavrel
