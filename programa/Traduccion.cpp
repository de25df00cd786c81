#include "programa/Traduccion.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kavrel {

bool InstalaTraducciones(TIdioma idioma) {
  // One of each, kept for the life of the application.
  static QTranslator ventanas;
  static QTranslator qt;
  QCoreApplication::removeTranslator(&ventanas);
  QCoreApplication::removeTranslator(&qt);
  EstableceIdioma(idioma);
  if (idioma == TIdioma::Ingles) {
    // Qt speaks English by itself.
    return ventanas.load(QStringLiteral(":/traducciones/kavrel_en.qm")) &&
           QCoreApplication::installTranslator(&ventanas);
  }
  return qt.load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
         QCoreApplication::installTranslator(&qt);
}

}  // namespace kavrel
