#include "assets/Recursos.h"

#include <QCoreApplication>
#include <QDir>

namespace kavrel {

QImage CargaMapaBits(const QString& nombre) {
  QImage imagen(nombre);  // the working directory
  if (imagen.isNull() && QCoreApplication::instance() != nullptr)
    imagen.load(QDir(QCoreApplication::applicationDirPath()).filePath(nombre));
  if (imagen.isNull()) imagen.load(QStringLiteral(":/mapas/") + nombre);
  return imagen;
}

}  // namespace kavrel
