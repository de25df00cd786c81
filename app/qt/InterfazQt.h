// Message boxes, file dialogs and the beep of the program, shown with Qt.
#pragma once

#include <QString>

#include "calc/InterfazUsuario.h"

namespace kavrel {

// The file dialogs start in the folder of the last file chosen in any of them, remembered from
// one start of the program to the next, unless the name they are given has a folder of its own.
class TInterfazQt : public TInterfazUsuario {
 public:
  TRespuesta Mensaje(const std::string& texto, const std::string& titulo, TIcono icono,
                     TBotones botones) override;
  std::optional<std::string> EligeArchivo(TDialogoArchivo dialogo,
                                          const std::string& nombreInicial) override;
  void Pita() override;
};

// The name a file dialog starts at: 'nombre' itself when it names a folder, else 'nombre' in
// 'carpeta' (the folder of the last file chosen; none: as it is).
QString NombreEnCarpeta(const QString& nombre, const QString& carpeta);

// The file a name typed in the open dialog stands for: the name as typed when a file of that
// name exists, else, for a name without an extension, the name with ".KVR".
QString ArchivoParaAbrir(const QString& escrito);

}  // namespace kavrel
