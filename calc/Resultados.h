// Result entries and the lists of them that the calculators fill.
#pragma once

#include <cstdint>
#include <vector>

namespace kavrel {

// One result: the number of a combination and the value of one quantity for it. Packed to
// 12 bytes so that millions of them stay small; read the value through the member, never
// through a pointer or reference to it.
#pragma pack(push, 4)
struct TResultado {
  std::int32_t Indice;  // combination number
  double Valor;         // the quantity (pF or uH)
};
#pragma pack(pop)
static_assert(sizeof(TResultado) == 12);

// One list per quantity, in combination order as a calculator leaves it.
using TListaResultados = std::vector<TResultado>;

}  // namespace kavrel
