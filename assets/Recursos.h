// The bitmaps the program ships: sort-button glyphs and layer pictures.
#pragma once

#include <QImage>
#include <QString>

namespace kavrel {

// The bitmap 'nombre' ("PRIMARIO.BMP", ...): the file of that name in the working directory,
// else the one beside the executable, else the copy built into the program. A null image only
// for a name the program does not ship.
QImage CargaMapaBits(const QString& nombre);

}  // namespace kavrel
