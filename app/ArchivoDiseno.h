// The design file ("KVR"): one value per line, 14 lines and then the turns of every layer.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/Transformador.h"
#include "calc/InterfazUsuario.h"

namespace kavrel {

namespace mensajes {
inline constexpr const char* NoSeAbre = "No se ha podido abrir el archivo solicitado";
inline constexpr const char* NoSeGuarda =
    "No se ha podido guardar el archivo solicitado; su contenido anterior se conserva";
// A write in place failed part-way: the file may hold only part of the new contents.
inline constexpr const char* NoSeCompleta =
    "No se ha podido guardar el archivo solicitado; puede haber quedado incompleto";
// A text of the design does not fit a line of the file; nothing is written.
inline constexpr const char* NoCabe =
    "No se ha podido guardar el archivo solicitado: un texto del diseño no cabe en una línea del "
    "archivo (más de 252 caracteres)";
}  // namespace mensajes

// Longest line a design file may hold, in characters before its line end.
inline constexpr std::size_t MaxLinea = 252;

// The design as the text of its file: every line ended by CR LF, every text as the field holds
// it. The winding type is not stored.
std::string TextoArchivo(const TTransformador& diseno);

// Reads the bytes of a design file into 'diseno'. Lines may end in CR LF or LF, the last line
// may lack its end, and lines after the layers are ignored. Text is taken as UTF-8, or as the
// Windows code page 1252 when it is not valid UTF-8. A file outside the format leaves 'diseno'
// exactly as it was and gives the Spanish message that says why; otherwise every numeric field
// and the layer structure are set (raising their marks), the winding type stays.
std::optional<std::string> InterpretaArchivo(std::string_view bytes, TTransformador& diseno);

// Reads the design file 'ruta' into 'diseno'. Only a regular file is read (symbolic links
// followed): a named pipe, a device or a folder is refused at once with NoSeAbre, never waited
// on. A file that cannot be opened or is outside the format shows its message (caption
// "Error...", error icon), leaves 'diseno' as it was and gives false.
bool LeeArchivo(const std::filesystem::path& ruta, TTransformador& diseno,
                TInterfazUsuario& interfaz);

// Writes 'diseno' to the file 'ruta' the way trusted editors save:
// - A symbolic link (chains and relative links too) is followed and its final file is written;
//   the link stays a link. A dangling link gets its file made.
// - Refused untouched with NoSeAbre: something that exists and is not a regular file (named
//   pipe, device, socket, folder; never opened for writing), a file the user may not write, a
//   file with no write permission at all (also for root, who could otherwise write it) and
//   links that loop.
// - Normally the text goes to a new temporary file with a short name of its own in the target's
//   folder, is flushed to disk and renamed over the target, and the folder is flushed too: a
//   failure leaves the previous file whole (NoSeGuarda). The new file keeps the old one's mode
//   and, where the system allows it, its owner and group; a new file gets the default mode
//   (0666 less the umask).
// - A file with other hard links, or one in a folder where no temporary file can be made, is
//   written in place (written, cut to its new size and flushed to disk), which keeps its inode,
//   links, owner and mode. A failure part-way may leave it incomplete, and the message says so
//   (NoSeCompleta).
// No temporary file is left behind on any failure. On failure shows its message (caption
// "Error...", error icon) and gives false.
bool GuardaArchivo(const std::filesystem::path& ruta, const TTransformador& diseno,
                   TInterfazUsuario& interfaz);

}  // namespace kavrel
