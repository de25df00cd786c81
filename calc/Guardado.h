// Saving a file the way trusted editors do, whatever it holds: the design file, an export.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "calc/InterfazUsuario.h"
#include "calc/Mensajes.h"

namespace kavrel {

// A file descriptor, closed when it goes out of scope unless Cierra closed it first.
class TDescriptor {
 public:
  explicit TDescriptor(int fd) : FFd(fd) {}
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  ~TDescriptor();

  int Fd() const { return FFd; }
  bool Valido() const { return FFd >= 0; }
  // Closes it now; false when the system reports an error, a write that may not have reached
  // the file among them.
  bool Cierra();

 private:
  int FFd;
};

// Writes all of 'bytes', resuming after a partial write or an interruption.
bool EscribeTodo(int fd, std::string_view bytes);

// Takes the next piece of a file's contents; false when it could not be written.
using TEscritura = std::function<bool(std::string_view)>;
// Hands a file's contents, piece after piece, to the writing; false when a piece could not be
// written (it stops there).
using TContenido = std::function<bool(const TEscritura&)>;

// Writes the contents to the file 'ruta' the way trusted editors save:
// - A symbolic link (chains and relative links too) is followed and its final file is written;
//   the link stays a link. A dangling link gets its file made.
// - Refused untouched with NoSeAbre: something that exists and is not a regular file (named
//   pipe, device, socket, folder; never opened for writing), a file the user may not write, a
//   file with no write permission at all (also for root, who could otherwise write it) and
//   links that loop.
// - Normally the contents go to a new temporary file with a short name of its own in the
//   target's folder, are flushed to disk and renamed over the target, and the folder is flushed
//   too: a failure leaves the previous file whole (NoSeGuarda), or no file where there was none
//   (NoSeGuardaNuevo). The new file keeps the old one's mode and, where the system allows it,
//   its owner and group; a new file gets the default mode (0666 less the umask).
// - A file with other hard links, or one in a folder where no temporary file can be made, is
//   written in place, which keeps its inode, links, owner and mode: the contents are counted,
//   the room for them is taken on disk (a disk without it leaves the file whole, NoSeGuarda),
//   then they are written, the file is cut to their size and flushed to disk. A failure while
//   writing, or on a file system that cannot reserve room, may leave it incomplete, and the
//   message says so (NoSeCompleta). 'contenido' is called twice on this path and must give the
//   same bytes both times.
// No temporary file is left behind on any failure. On failure shows its message (caption
// "Error...", error icon) and gives false.
bool GuardaContenido(const std::filesystem::path& ruta, const TContenido& contenido,
                     TInterfazUsuario& interfaz);

// Whether a file may be written at 'ruta': yes where nothing stands there, else the user's
// answer to PreguntaSobreescribir.
bool PuedeSobreescribir(const std::filesystem::path& ruta, TInterfazUsuario& interfaz);

}  // namespace kavrel
