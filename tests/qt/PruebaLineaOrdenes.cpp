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

#include "calc/Idioma.h"
#include "programa/LineaOrdenes.h"
#include "tests/apoyo/CarpetaTemporal.h"
#include "tests/apoyo/Proceso.h"

namespace kavrel {
namespace {

namespace fs = std::filesystem;

const char* const AyudaEspanol =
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

const char* const AyudaIngles =
    "Usage: kavrel [options] [FILE.KVR]\n"
    "Design aid for the layers of the windings of a switched-mode converter's transformer.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Shows this help and exits.\n"
    "  -v, --version  Shows the program's version and exits.\n"
    "\n"
    "Arguments:\n"
    "  FILE.KVR       Design opened at start-up, as with \"File > Open...\".\n"
    "\n"
    "Also accepts Qt's own options, such as -platform or -style.\n";

TEST(LineaOrdenes, QuePideCadaLinea) {
  struct Caso {
    QStringList argumentos;  // after the program's name
    TPeticion orden;
    const char* archivo;
    TTexto error;  // the first line of the text of an error
  };
  const Caso casos[] = {
      {{}, TPeticion::Empieza, "", {}},
      {{"d.KVR"}, TPeticion::Empieza, "d.KVR", {}},
      // Qt's own options, with their values, are left for QApplication.
      {{"-platform", "offscreen", "-style=fusion", "--reverse", "d.KVR", "-qwindowtitle", "T"},
       TPeticion::Empieza,
       "d.KVR",
       {}},
      {{"--", "-d.KVR"}, TPeticion::Empieza, "-d.KVR", {}},
      {{"d.KVR", "--help"}, TPeticion::Ayuda, "", {}},
      {{"-h"}, TPeticion::Ayuda, "", {}},
      {{"--version"}, TPeticion::Version, "", {}},
      {{"-v", "d.KVR"}, TPeticion::Version, "", {}},
      // Wrong usage goes before a request for help.
      {{"--help", "--tabla"},
       TPeticion::Error,
       "",
       {"Opción desconocida: --tabla", "Unknown option: --tabla"}},
      {{"-x", "d.KVR"}, TPeticion::Error, "", {"Opción desconocida: -x", "Unknown option: -x"}},
      {{"--hoja=3"},
       TPeticion::Error,
       "",
       {"Opción desconocida: --hoja", "Unknown option: --hoja"}},
      {{"a.KVR", "b.KVR"},
       TPeticion::Error,
       "",
       {"Sobra el argumento: b.KVR", "Unexpected argument: b.KVR"}},
      {{"d.KVR", "-style"},
       TPeticion::Error,
       "",
       {"Falta el valor de la opción -style", "Missing value of the option -style"}},
  };
  // In the language the windows speak.
  const char* const Ayuda = Idioma() == TIdioma::Ingles ? AyudaIngles : AyudaEspanol;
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
        EXPECT_EQ(leida.Texto.toStdString(), caso.error + "\n\n" + Ayuda);
        break;
    }
  }
}

using TSalida = pruebas::TSalidaProceso;

// Runs the built program with 'argumentos' (quoted for the shell) without a display: no X,
// no Wayland and no platform chosen, as in a bare terminal.
// 'idioma' are the variables of the user's language.
TSalida Ejecuta(const std::string& argumentos, const std::string& idioma = "LC_ALL=C.UTF-8") {
  const pruebas::TCarpetaTemporal carpeta("linea-ordenes");
  return pruebas::EjecutaProceso("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + idioma +
                                     " '" KAVREL_PROGRAMA "' " + argumentos + " </dev/null",
                                 carpeta.Ruta());
}

TEST(LineaOrdenes, ProgramaEnUnTerminalSinPantalla) {
  const std::string uso = std::string("\n\n") + AyudaEspanol;
  struct Caso {
    const char* argumentos;
    int estado;
    std::string salida;
    std::string errores;
  };
  const Caso casos[] = {
      {"--help", 0, AyudaEspanol, ""},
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
  // In English for a user whose language is not Spanish, whatever the windows of this run speak.
  const TSalida ingles = Ejecuta("--help --tabla", "LC_ALL= LANGUAGE= LANG=de_DE.UTF-8");
  EXPECT_EQ(ingles.Estado, 2);
  EXPECT_EQ(ingles.Errores, std::string("Unknown option: --tabla\n\n") + AyudaIngles);
  EXPECT_EQ(Ejecuta("-h", "LC_ALL= LANG=C LC_MESSAGES=en_GB.UTF-8").Salida, AyudaIngles);
}

}  // namespace
}  // namespace kavrel
