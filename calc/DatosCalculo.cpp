#include "calc/DatosCalculo.h"

#include <numeric>

namespace kavrel {

std::int64_t SumaVueltas(const std::vector<std::int32_t>& vueltas) {
  return std::accumulate(vueltas.begin(), vueltas.end(), std::int64_t{0});
}

}  // namespace kavrel
