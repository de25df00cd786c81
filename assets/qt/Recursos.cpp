#include "assets/qt/Recursos.h"

#include <QCoreApplication>
#include <QDir>

namespace kavrel {

QImage CargaMapaBits(const QString& nombre) {
  QImage imagen(nombre);  // the working directory
  if (imagen.isNull() && QCoreApplication::instance() != nullptr) {
    const QDir programa(QCoreApplication::applicationDirPath());
    imagen.load(programa.filePath(nombre));
    // The data folder of an installation, relative to the folder of its executables.
    if (imagen.isNull())
      imagen.load(programa.filePath(QStringLiteral(KAVREL_DATOS_DESDE_PROGRAMA "/") + nombre));
  }
  if (imagen.isNull()) imagen.load(QStringLiteral(":/mapas/") + nombre);
  return imagen;
}

QIcon IconoPrograma() {
  QIcon icono;
  for (const char* archivo : {":/iconos/kavrel-48.png", ":/iconos/kavrel-256.png"})
    icono.addFile(QString::fromLatin1(archivo));
  return icono;
}

}  // namespace kavrel
