// The program's command line: what each line asks for, and the built program run as a user runs
// it from a terminal with no display.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "programa/LineaOrdenes.h"
#include "tests/apoyo/CarpetaTemporal.h"
#include "tests/apoyo/Proceso.h"

namespace kavrel {
namespace {

namespace fs = std::filesystem;

const char* const Ayuda =
    "Uso: kavrel [opciones] [ARCHIVO.KVR]\n"
    "Ayuda al diseño de las capas de los devanados del transformador de un convertidor "
    "conmutado.\n"
    "\n"
    "Opciones:\n"
    "  -h, --help     Muestra esta ayuda y termina.\n"
    "  -v, --version  Muestra la versión del programa y termina.\n"
    "\n"
    "Argumentos:\n"
    "  ARCHIVO.KVR    Diseño que se abre al empezar, como con \"Archivo > Abrir...\".\n"
    "\n"
    "Acepta también las opciones propias de Qt, como -platform o -style.\n";

TEST(LineaOrdenes, QuePideCadaLinea) {
  struct Caso {
    QStringList argumentos;  // after the program's name
    TPeticion orden;
    const char* archivo;
    const char* error;  // the first line of the text of an error
  };
  const Caso casos[] = {
      {{}, TPeticion::Empieza, "", nullptr},
      {{"d.KVR"}, TPeticion::Empieza, "d.KVR", nullptr},
      // Qt's own options, with their values, are left for QApplication.
      {{"-platform", "offscreen", "-style=fusion", "--reverse", "d.KVR", "-qwindowtitle", "T"},
       TPeticion::Empieza,
       "d.KVR",
       nullptr},
      {{"--", "-d.KVR"}, TPeticion::Empieza, "-d.KVR", nullptr},
      {{"d.KVR", "--help"}, TPeticion::Ayuda, "", nullptr},
      {{"-h"}, TPeticion::Ayuda, "", nullptr},
      {{"--version"}, TPeticion::Version, "", nullptr},
      {{"-v", "d.KVR"}, TPeticion::Version, "", nullptr},
      // Wrong usage goes before a request for help.
      {{"--help", "--tabla"}, TPeticion::Error, "", "Opción desconocida: --tabla"},
      {{"-x", "d.KVR"}, TPeticion::Error, "", "Opción desconocida: -x"},
      {{"--hoja=3"}, TPeticion::Error, "", "Opción desconocida: --hoja"},
      {{"a.KVR", "b.KVR"}, TPeticion::Error, "", "Sobra el argumento: b.KVR"},
      {{"d.KVR", "-style"}, TPeticion::Error, "", "Falta el valor de la opción -style"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.argumentos.join(' ').toStdString());
    const TLineaOrdenes leida = LeeLineaOrdenes(QStringList{"kavrel"} + caso.argumentos);
    EXPECT_EQ(leida.Orden, caso.orden);
    EXPECT_EQ(leida.Archivo.toStdString(), caso.archivo);
    switch (caso.orden) {
      case TPeticion::Empieza:
        EXPECT_TRUE(leida.Texto.isEmpty());
        break;
      case TPeticion::Ayuda:
        EXPECT_EQ(leida.Texto.toStdString(), Ayuda);
        break;
      case TPeticion::Version:
        EXPECT_EQ(leida.Texto.toStdString(), "Kavrel 1.0\n");
        break;
      case TPeticion::Error:
        EXPECT_EQ(leida.Texto.toStdString(), std::string(caso.error) + "\n\n" + Ayuda);
        break;
    }
  }
}

using TSalida = pruebas::TSalidaProceso;

// Runs the built program with 'argumentos' (quoted for the shell) without a display: no X,
// no Wayland and no platform chosen, as in a bare terminal.
TSalida Ejecuta(const std::string& argumentos) {
  const pruebas::TCarpetaTemporal carpeta("linea-ordenes");
  return pruebas::EjecutaProceso(
      "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 '" KAVREL_PROGRAMA "' " +
          argumentos + " </dev/null",
      carpeta.Ruta());
}

TEST(LineaOrdenes, ProgramaEnUnTerminalSinPantalla) {
  const std::string uso = std::string("\n\n") + Ayuda;
  struct Caso {
    const char* argumentos;
    int estado;
    std::string salida;
    std::string errores;
  };
  const Caso casos[] = {
      {"--help", 0, Ayuda, ""},
      {"--version", 0, "Kavrel 1.0\n", ""},
      {"-v ejemplo.KVR", 0, "Kavrel 1.0\n", ""},
      {"--tabla", 2, "", "Opción desconocida: --tabla" + uso},
      {"a.KVR b.KVR", 2, "", "Sobra el argumento: b.KVR" + uso},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.argumentos);
    const TSalida s = Ejecuta(caso.argumentos);
    EXPECT_EQ(s.Estado, caso.estado);
    EXPECT_EQ(s.Salida, caso.salida);
    EXPECT_EQ(s.Errores, caso.errores);
  }
}

}  // namespace
}  // namespace kavrel
