// The straightforward version of the generator and the calculators, written step by step
// as the calculation is described: one heap array per combination, one heap record per result,
// the self capacitance's offset searched one volt at a time. It is the baseline the benchmarks
// and the tests compare the real core with; it is not used by the program.
#pragma once

#include <cstdint>
#include <vector>

#include "calc/DatosCalculo.h"

namespace kavrel::directo {

struct TResultadoDirecto {
  std::int32_t Indice;
  double Valor;
};

using TListaCombinacionesDirecta = std::vector<std::int16_t*>;
using TListaResultadosDirecta = std::vector<TResultadoDirecto*>;

// Frees the entries of the lists.
void Vacia(TListaCombinacionesDirecta& lista);
void Vacia(TListaResultadosDirecta& lista);

void GeneraCombinaciones(int nPri, int nSec, TListaCombinacionesDirecta& lista);
void CalculaCapacidadesMutuas(const TDatosCalculo& d, const TListaCombinacionesDirecta& c,
                              TListaResultadosDirecta& r);
void CalculaCapacidadesPropias(const TDatosCalculo& d, const TListaCombinacionesDirecta& c,
                               TListaResultadosDirecta& r);
void CalculaInductancias(const TDatosCalculo& d, const TListaCombinacionesDirecta& c,
                         TListaResultadosDirecta& r);
// The AC resistance in mOhm, layer by layer with G1 and G2 from their closed forms, which hold
// to about 1e-13 in doubles for a copper thickness from 0.05 to 300 skin depths (below, the
// denominator cancels; above, it overflows). Not part of Calcula.
void CalculaResistencias(const TDatosCalculo& d, const TListaCombinacionesDirecta& c,
                         TListaResultadosDirecta& r);

// The lists of one whole job, freed with it.
struct TTrabajoDirecto {
  TListaCombinacionesDirecta Combinaciones;
  TListaResultadosDirecta Mutuas, Propias, Inductancias;
  ~TTrabajoDirecto();
};

// Generates the combinations and computes the three quantities.
void Calcula(const TDatosCalculo& d, TTrabajoDirecto& t);

}  // namespace kavrel::directo
