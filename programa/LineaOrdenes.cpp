#include "programa/LineaOrdenes.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>
#include <vector>

namespace kavrel {

namespace {

const char* const Descripcion =
    "Ayuda al diseño de las capas de los devanados del transformador de un convertidor "
    "conmutado.";
const char* const Argumento = "ARCHIVO.KVR";
const char* const DescripcionArgumento =
    "Diseño que se abre al empezar, como con \"Archivo > Abrir...\".";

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
                           QStringLiteral("Muestra esta ayuda y termina.")};
  QCommandLineOption Version{{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("Muestra la versión del programa y termina.")};
};

// Usage, description, options and argument, laid out as QCommandLineParser lays out its help.
QString TextoAyuda(const TOpciones& opciones) {
  const QString argumento = QString::fromUtf8(Argumento);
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

  QString texto = QStringLiteral("Uso: kavrel [opciones] [") + argumento + QStringLiteral("]\n") +
                  QString::fromUtf8(Descripcion) + QStringLiteral("\n\nOpciones:\n");
  for (const TLinea& linea : lineas)
    texto += columna(linea.Nombres, linea.Descripcion);
  texto +=
      QStringLiteral("\nArgumentos:\n") +
      columna(argumento, QString::fromUtf8(DescripcionArgumento)) +
      QStringLiteral("\nAcepta también las opciones propias de Qt, como -platform o -style.\n");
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
  lector.addPositionalArgument(QString::fromUtf8(Argumento),
                               QString::fromUtf8(DescripcionArgumento),
                               QStringLiteral("[") + QString::fromUtf8(Argumento) + "]");

  if (!lector.parse(argumentos)) {
    const QStringList desconocidas = lector.unknownOptionNames();
    if (!desconocidas.isEmpty())
      return Error(
          QStringLiteral("Opción desconocida: ") + OpcionEscrita(argumentos, desconocidas.front()),
          opciones);
    // The only other fault: an option that takes a value came last, without one.
    return Error(QStringLiteral("Falta el valor de la opción ") + argumentos.back(), opciones);
  }
  if (lector.isSet(opciones.Ayuda)) return {TPeticion::Ayuda, {}, TextoAyuda(opciones)};
  if (lector.isSet(opciones.Version))
    return {TPeticion::Version, {}, QStringLiteral("Kavrel " KAVREL_VERSION "\n")};
  const QStringList archivos = lector.positionalArguments();
  if (archivos.size() > 1)
    return Error(QStringLiteral("Sobra el argumento: ") + archivos[1], opciones);
  return {TPeticion::Empieza, archivos.value(0), {}};
}

}  // namespace kavrel
