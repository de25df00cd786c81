// The pictures the program ships: sort-button glyphs, layer pictures and the program's icon.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace kavrel {

// The bitmap 'nombre' ("PRIMARIO.BMP", ...): the file of that name in the working directory,
// else the one beside the executable, else the one in the installed data folder found from the
// executable's (<executable's folder>/../share/kavrel, so that an installed tree can be moved),
// else the copy built into the program. A null image only for a name the program does not ship.
QImage CargaMapaBits(const QString& nombre);

// The program's icon, from its built-in copies (48 and 256 pixels square).
QIcon IconoPrograma();

}  // namespace kavrel
