#include "calc/AsignadorSinInicio.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <limits>

namespace kavrel {

namespace {
std::atomic<TConsejoMemoria> Consejo{nullptr};

std::size_t TamanoPagina() noexcept {
  static const std::size_t pagina = [] {
    const long p = sysconf(_SC_PAGESIZE);
    return p > 0 ? static_cast<std::size_t>(p) : std::size_t{4096};
  }();
  return pagina;
}
}  // namespace

void EstableceConsejoMemoria(TConsejoMemoria consejo) noexcept {
  Consejo.store(consejo);
}

TConsejoMemoria ConsejoMemoria() noexcept {
  return Consejo.load(std::memory_order_relaxed);
}

void AconsejaPaginasGrandes(void* bloque, std::size_t bytes) noexcept {
  madvise(bloque, bytes, MADV_HUGEPAGE);
}

void* ReservaBloque(std::size_t bytes) {
  const std::size_t pagina = TamanoPagina();
  if (bytes > std::numeric_limits<std::size_t>::max() - BloqueGrande - pagina)
    throw std::bad_alloc();
  const std::size_t usados = (bytes + pagina - 1) / pagina * pagina;
  // Map one alignment more than needed and unmap what lies before and after the aligned block.
  const std::size_t total = usados + BloqueGrande;
  void* mapa = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapa == MAP_FAILED) throw std::bad_alloc();
  const auto inicio = reinterpret_cast<std::uintptr_t>(mapa);
  const std::uintptr_t alineado = (inicio + BloqueGrande - 1) & ~std::uintptr_t{BloqueGrande - 1};
  const std::size_t antes = alineado - inicio;
  const std::size_t despues = total - antes - usados;
  if (antes > 0) munmap(mapa, antes);
  if (despues > 0) munmap(reinterpret_cast<void*>(alineado + usados), despues);
  return reinterpret_cast<void*>(alineado);
}

void LiberaBloque(void* bloque, std::size_t bytes) noexcept {
  munmap(bloque, bytes);
}

}  // namespace kavrel
