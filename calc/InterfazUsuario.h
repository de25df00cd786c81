// What the program shows to the user and asks of the user, behind one small interface, so that
// the windows show real message boxes and the tests and the batch tool record or print them.
#pragma once

#include <optional>
#include <string>

#include "calc/Mensajes.h"

namespace kavrel {

enum class TIcono { Ninguno, Error, Advertencia, Pregunta, Informacion };
enum class TBotones { Aceptar, SiNo, SiNoCancelar };
enum class TRespuesta { Aceptar, Si, No, Cancelar };
// The file dialogs: opening and saving a design ("KVR"), saving a set as CSV, the graphs as a
// picture, or one order as a SPICE subcircuit.
enum class TDialogoArchivo { Abrir, Guardar, ExportarCsv, GuardarImagen, ExportarSpice };

// Caption of every refused input and failed job.
using mensajes::TituloError;

class TInterfazUsuario {
 public:
  virtual ~TInterfazUsuario() = default;

  // Shows a modal message with a caption, an icon and buttons; returns the button chosen.
  virtual TRespuesta Mensaje(const std::string& texto, const std::string& titulo, TIcono icono,
                             TBotones botones) = 0;

  // Shows the dialog that opens or saves a design file ("KVR" files, the default extension
  // "KVR" added to a name typed without one), or saves a CSV ("csv"), picture ("png", "jpg",
  // "bmp"; "png" added to a name typed without an extension) or SPICE ("lib", "cir", "sp"; "lib"
  // added) file,
  // starting at 'nombreInicial'; the path chosen, or nothing when the user cancelled it. A save
  // dialog does not ask about overwriting.
  virtual std::optional<std::string> EligeArchivo(TDialogoArchivo dialogo,
                                                  const std::string& nombreInicial) = 0;

  // Sounds the system's default beep.
  virtual void Pita() = 0;

  // Shows a refused input or a failed job: caption "Error...", error icon, OK button.
  void Error(const std::string& texto) {
    Mensaje(texto, TituloError, TIcono::Error, TBotones::Aceptar);
  }
};

}  // namespace kavrel
