#include "programa/LineaOrdenes.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>
#include <vector>

#include "calc/Idioma.h"

namespace kavrel {

namespace {

// The texts in both languages: the command line is read before the application and its
// translations exist.
constexpr TTexto Descripcion{
    "Ayuda al diseño de las capas de los devanados del transformador de un convertidor "
    "conmutado.",
    "Design aid for the layers of the windings of a switched-mode converter's transformer."};
constexpr TTexto Argumento{"ARCHIVO.KVR", "FILE.KVR"};
constexpr TTexto DescripcionArgumento{
    "Diseño que se abre al empezar, como con \"Archivo > Abrir...\".",
    "Design opened at start-up, as with \"File > Open...\"."};
constexpr TTexto DescripcionAyuda{"Muestra esta ayuda y termina.", "Shows this help and exits."};
constexpr TTexto DescripcionVersion{"Muestra la versión del programa y termina.",
                         "Shows the program's version and exits."};
constexpr TTexto Uso{"Uso: kavrel [opciones] [", "Usage: kavrel [options] ["};
constexpr TTexto Opciones{"\n\nOpciones:\n", "\n\nOptions:\n"};
constexpr TTexto Argumentos{"\nArgumentos:\n", "\nArguments:\n"};
constexpr TTexto OpcionesQt{
    "\nAcepta también las opciones propias de Qt, como -platform o -style.\n",
    "\nAlso accepts Qt's own options, such as -platform or -style.\n"};
constexpr TTexto OpcionDesconocida{"Opción desconocida: ", "Unknown option: "};
constexpr TTexto FaltaValor{"Falta el valor de la opción ", "Missing value of the option "};
constexpr TTexto SobraArgumento{"Sobra el argumento: ", "Unexpected argument: "};

QString Q(const TTexto& texto) {
  return QString::fromUtf8(texto.c_str());
}

// The options QGuiApplication, QApplication and the xcb platform take from the command line,
// with a value and without. They are accepted here, hidden from the help, and left for Qt.
const char* const OpcionesQtConValor[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowicon",
    "icon",
    "qwindowtitle",
    "title",
    "session",
    "style",
    "stylesheet",
    "display",
    "name",
    "visual",
    "qmljsdebugger",
};
const char* const OpcionesQtSinValor[] = {"reverse", "testability", "widgetcount", "nograb",
                                          "dograb"};

struct TOpciones {
  QCommandLineOption Ayuda{{QStringLiteral("h"), QStringLiteral("help")},
                           Q(DescripcionAyuda)};
  QCommandLineOption Version{{QStringLiteral("v"), QStringLiteral("version")},
                             Q(DescripcionVersion)};
};

// Usage, description, options and argument, laid out as QCommandLineParser lays out its help.
QString TextoAyuda(const TOpciones& opciones) {
  const QString argumento = Q(Argumento);
  struct TLinea {
    QString Nombres;
    QString Descripcion;
  };
  std::vector<TLinea> lineas;
  for (const QCommandLineOption* opcion : {&opciones.Ayuda, &opciones.Version}) {
    QStringList nombres;
    for (const QString& nombre : opcion->names())
      nombres << (nombre.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nombre;
    lineas.push_back({nombres.join(QStringLiteral(", ")), opcion->description()});
  }
  qsizetype ancho = argumento.size();
  for (const TLinea& linea : lineas)
    ancho = std::max(ancho, linea.Nombres.size());
  auto columna = [ancho](const QString& nombres, const QString& descripcion) {
    return QStringLiteral("  ") + nombres.leftJustified(ancho + 2) + descripcion +
           QLatin1Char('\n');
  };

  QString texto = Q(Uso) + argumento + QStringLiteral("]\n") + Q(Descripcion) + Q(Opciones);
  for (const TLinea& linea : lineas)
    texto += columna(linea.Nombres, linea.Descripcion);
  texto += Q(Argumentos) + columna(argumento, Q(DescripcionArgumento)) + Q(OpcionesQt);
  return texto;
}

// The argument as written that gave the option 'nombre', without its value.
QString OpcionEscrita(const QStringList& argumentos, const QString& nombre) {
  for (qsizetype i = 1; i < argumentos.size(); ++i) {
    const QString& argumento = argumentos[i];
    if (argumento == QStringLiteral("--")) break;
    QString escrita = argumento.section(QLatin1Char('='), 0, 0);
    qsizetype guiones = 0;
    while (guiones < escrita.size() && escrita[guiones] == QLatin1Char('-'))
      ++guiones;
    if (guiones > 0 && escrita.mid(guiones) == nombre) return escrita;
  }
  return QStringLiteral("--") + nombre;
}

TLineaOrdenes Error(const QString& motivo, const TOpciones& opciones) {
  return {TPeticion::Error, {}, motivo + QStringLiteral("\n\n") + TextoAyuda(opciones)};
}

}  // namespace

TLineaOrdenes LeeLineaOrdenes(const QStringList& argumentos) {
  const TOpciones opciones;
  QCommandLineParser lector;
  // Qt's options are words after one dash ("-platform"), so words after one dash are options.
  lector.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  lector.addOption(opciones.Ayuda);
  lector.addOption(opciones.Version);
  for (const char* nombre : OpcionesQtConValor) {
    QCommandLineOption opcion(QString::fromLatin1(nombre), {}, QStringLiteral("valor"));
    opcion.setFlags(QCommandLineOption::HiddenFromHelp);
    lector.addOption(opcion);
  }
  for (const char* nombre : OpcionesQtSinValor) {
    QCommandLineOption opcion(QString::fromLatin1(nombre));
    opcion.setFlags(QCommandLineOption::HiddenFromHelp);
    lector.addOption(opcion);
  }
  lector.addPositionalArgument(Q(Argumento), Q(DescripcionArgumento),
                               QStringLiteral("[") + Q(Argumento) + "]");

  if (!lector.parse(argumentos)) {
    const QStringList desconocidas = lector.unknownOptionNames();
    if (!desconocidas.isEmpty())
      return Error(
          Q(OpcionDesconocida) + OpcionEscrita(argumentos, desconocidas.front()),
          opciones);
    // The only other fault: an option that takes a value came last, without one.
    return Error(Q(FaltaValor) + argumentos.back(), opciones);
  }
  if (lector.isSet(opciones.Ayuda)) return {TPeticion::Ayuda, {}, TextoAyuda(opciones)};
  if (lector.isSet(opciones.Version))
    return {TPeticion::Version, {}, QStringLiteral("Kavrel " KAVREL_VERSION "\n")};
  const QStringList archivos = lector.positionalArguments();
  if (archivos.size() > 1)
    return Error(Q(SobraArgumento) + archivos[1], opciones);
  return {TPeticion::Empieza, archivos.value(0), {}};
}

}  // namespace kavrel
