// The program's command line: kavrel [ARCHIVO.KVR], --help, --version, and the options Qt
// itself reads (-platform, -style, ...), which are let through for QApplication.
#pragma once

#include <QString>
#include <QStringList>

namespace kavrel {

// What the command line asks for.
enum class TPeticion {
  Empieza,  // start the program, opening Archivo when it is not empty
  Ayuda,    // print Texto on standard output and exit with 0
  Version,  // the same
  Error,    // print Texto on standard error and exit with 2
};

struct TLineaOrdenes {
  TPeticion Orden = TPeticion::Empieza;
  QString Archivo;  // the design file given, as written; empty for none
  QString Texto;    // the help, the version, or what is wrong followed by the usage
};

// The exit status of wrong usage.
inline constexpr int SalidaUsoIncorrecto = 2;

// Reads the program's arguments, the first being the program's name. Needs neither an
// application object nor a display, so that --help and --version work in any terminal.
TLineaOrdenes LeeLineaOrdenes(const QStringList& argumentos);

}  // namespace kavrel
