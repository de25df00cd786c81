#include "calc/Guardado.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

namespace kavrel {

namespace fs = std::filesystem;

TDescriptor::~TDescriptor() {
  if (FFd >= 0) ::close(FFd);
}

bool TDescriptor::Cierra() {
  const int fd = FFd;
  FFd = -1;
  return ::close(fd) == 0;
}

bool EscribeTodo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

namespace {

// Links followed before a chain is taken for a loop, as the system does.
constexpr int MaxEnlaces = 40;

// The file a save to 'ruta' writes: 'ruta' with its symbolic links followed, chains and relative
// links (relative to the link's own folder) included, down to a path that is not a link; for a
// dangling link, the path it names. Nothing when the links loop or one cannot be read.
std::optional<fs::path> ArchivoFinal(fs::path ruta) {
  for (int saltos = 0; saltos <= MaxEnlaces; ++saltos) {
    struct stat estado {};
    if (::lstat(ruta.c_str(), &estado) != 0 || !S_ISLNK(estado.st_mode)) return ruta;
    std::error_code error;
    const fs::path enlace = fs::read_symlink(ruta, error);
    if (error) return std::nullopt;
    ruta = enlace.is_absolute() ? enlace : ruta.parent_path() / enlace;
  }
  return std::nullopt;
}

fs::path Carpeta(const fs::path& ruta) {
  fs::path carpeta = ruta.parent_path();
  return carpeta.empty() ? fs::path(".") : carpeta;
}

// Makes a new file with a short random name in 'carpeta', never taking one that exists already,
// and gives its descriptor (-1 when no file can be made there) and its path in 'ruta'.
int CreaTemporal(const fs::path& carpeta, mode_t modo, fs::path& ruta) {
  std::random_device azar;
  for (int intento = 0; intento < 100; ++intento) {
    char nombre[32];
    std::snprintf(nombre, sizeof nombre, ".kvr%08x.tmp", static_cast<unsigned>(azar()));
    ruta = carpeta / nombre;
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Makes a rename in 'carpeta' durable. Best effort: some file systems cannot sync a folder, and
// the file already holds its new contents.
void SincronizaCarpeta(const fs::path& carpeta) {
  TDescriptor fd(::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Valido()) ::fsync(fd.Fd());
}

// The size in bytes of the contents, counted piece by piece without keeping them.
off_t Tamano(const TContenido& contenido) {
  off_t tamano = 0;
  contenido([&tamano](std::string_view trozo) {
    tamano += static_cast<off_t>(trozo.size());
    return true;
  });
  return tamano;
}

enum class TReserva { Hecha, Rechazada, Imposible };

// Takes on disk the room for the first 'tamano' bytes of the open file 'fd', whose size is
// 'tamanoAntes', before anything is written to it: Rechazada when the disk has no room for them
// (or the file may not grow that long), the file then as it was; Imposible when its file system
// cannot reserve room.
TReserva Reserva(int fd, off_t tamano, off_t tamanoAntes) {
  if (tamano == 0) return TReserva::Hecha;
  int resultado;
  do {
    resultado = ::fallocate(fd, 0, 0, tamano);
  } while (resultado != 0 && errno == EINTR);
  if (resultado == 0) return TReserva::Hecha;
  const int error = errno;
  if (error == EOPNOTSUPP || error == ENOSYS || error == EINVAL) return TReserva::Imposible;
  // Room taken before the disk filled up may have lengthened the file with zeros: cut back.
  struct stat estado {};
  if (::fstat(fd, &estado) == 0 && estado.st_size != tamanoAntes) {
    [[maybe_unused]] const bool cortado = ::ftruncate(fd, tamanoAntes) == 0;
  }
  return TReserva::Rechazada;
}

// Writes the contents over the regular file 'ruta' that 'antes' describes, keeping its inode and
// so its other names, owner and mode. The room for the new contents is taken first, so that a
// full disk leaves the file as it was (NoSeGuarda); where the file system cannot reserve room,
// or the write fails for another reason, the failure may leave the file incomplete, and the
// message says so (NoSeCompleta).
bool EscribeEnSuSitio(const fs::path& ruta, const struct stat& antes, const TContenido& contenido,
                      TInterfazUsuario& interfaz) {
  // Should the file have been replaced meanwhile (by a named pipe, say), the open fails or the
  // check refuses it, and nothing waits for a reader.
  TDescriptor archivo(::open(ruta.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat estado {};
  if (!archivo.Valido() || ::fstat(archivo.Fd(), &estado) != 0 || !S_ISREG(estado.st_mode) ||
      estado.st_dev != antes.st_dev || estado.st_ino != antes.st_ino) {
    interfaz.Error(mensajes::NoSeAbre);
    return false;
  }
  const int fd = archivo.Fd();
  // The contents come out the same each time they are asked for: counted first, then written.
  if (Reserva(fd, Tamano(contenido), estado.st_size) == TReserva::Rechazada) {
    interfaz.Error(mensajes::NoSeGuarda);
    return false;
  }
  off_t escritos = 0;
  bool correcto = contenido([&](std::string_view trozo) {
    escritos += static_cast<off_t>(trozo.size());
    return EscribeTodo(fd, trozo);
  });
  correcto = correcto && ::ftruncate(fd, escritos) == 0 && ::fsync(fd) == 0;
  correcto = archivo.Cierra() && correcto;
  if (!correcto) {
    interfaz.Error(mensajes::NoSeCompleta);
    return false;
  }
  return true;
}

}  // namespace

bool GuardaContenido(const fs::path& ruta, const TContenido& contenido,
                     TInterfazUsuario& interfaz) {
  // Refused untouched: links that loop, a path that cannot be examined, anything but a regular
  // file, and a file the user may not write or that has no write permission at all (root may
  // write any file, but a file nobody may write is read-only for root too).
  const std::optional<fs::path> final = ArchivoFinal(ruta);
  struct stat antes {};
  bool existe = false;
  bool admitido = final.has_value();
  if (admitido) {
    existe = ::stat(final->c_str(), &antes) == 0;
    admitido = existe ? S_ISREG(antes.st_mode) && (antes.st_mode & 0222) != 0 &&
                            ::access(final->c_str(), W_OK) == 0
                      : errno == ENOENT;
  }
  if (!admitido) {
    interfaz.Error(mensajes::NoSeAbre);
    return false;
  }

  // A file with other names is written in place, so that every name keeps showing it.
  if (existe && antes.st_nlink > 1) return EscribeEnSuSitio(*final, antes, contenido, interfaz);

  const fs::path carpeta = Carpeta(*final);
  fs::path temporal;
  TDescriptor archivo(CreaTemporal(carpeta, existe ? 0600 : 0666, temporal));
  if (!archivo.Valido()) {
    // A writable file in a folder the user may not write: in place too.
    if (existe) return EscribeEnSuSitio(*final, antes, contenido, interfaz);
    interfaz.Error(mensajes::NoSeAbre);
    return false;
  }
  const int fd = archivo.Fd();
  bool correcto = contenido([fd](std::string_view trozo) { return EscribeTodo(fd, trozo); });
  if (correcto && existe) {
    // The owner and group where the system allows it (only root may give a file away, but a
    // user may set a group of theirs), then the mode, which a change of owner may have cut.
    [[maybe_unused]] const bool dueno = ::fchown(fd, antes.st_uid, antes.st_gid) == 0 ||
                                        ::fchown(fd, static_cast<uid_t>(-1), antes.st_gid) == 0;
    // A mode the file system refuses leaves the file readable and writable by its owner only.
    [[maybe_unused]] const bool modo = ::fchmod(fd, antes.st_mode & 07777) == 0;
  }
  correcto = correcto && ::fsync(fd) == 0;
  correcto = archivo.Cierra() && correcto;
  correcto = correcto && ::rename(temporal.c_str(), final->c_str()) == 0;
  if (!correcto) {
    ::unlink(temporal.c_str());
    interfaz.Error(existe ? mensajes::NoSeGuarda : mensajes::NoSeGuardaNuevo);
    return false;
  }
  SincronizaCarpeta(carpeta);
  return true;
}

bool PuedeSobreescribir(const std::filesystem::path& ruta, TInterfazUsuario& interfaz) {
  std::error_code error;
  if (!std::filesystem::exists(ruta, error)) return true;
  return interfaz.Mensaje(mensajes::PreguntaSobreescribir, mensajes::TituloAdvertencia,
                          TIcono::Advertencia, TBotones::SiNo) == TRespuesta::Si;
}

}  // namespace kavrel
