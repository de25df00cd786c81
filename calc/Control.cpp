#include "calc/Control.h"

namespace kavrel::detalle {

int HilosDe(const TControl& control, std::int64_t bloques) {
  int hilos = control.FHilos;
  if (hilos <= 0) hilos = static_cast<int>(std::thread::hardware_concurrency());
  hilos = std::max(hilos, 1);
  return static_cast<int>(std::clamp<std::int64_t>(bloques, 1, hilos));
}

}  // namespace kavrel::detalle
