#include "calc/AsignadorSinInicio.h"

#include <atomic>

namespace kavrel {

namespace {
std::atomic<TConsejoMemoria> Consejo{nullptr};
}

void EstableceConsejoMemoria(TConsejoMemoria consejo) noexcept {
  Consejo.store(consejo);
}

TConsejoMemoria ConsejoMemoria() noexcept {
  return Consejo.load(std::memory_order_relaxed);
}

}  // namespace kavrel
