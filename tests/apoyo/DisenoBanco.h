// The design the benchmarks time and several tests use: n primary and n secondary layers of 3
// turns each, cylindrical, W 20, copper 0.2, insulation 0.1, epsilon_r 4, mean turn 60, limb
// 10 x 20, Vin 400, Vout 48, Pmax 100, decimals with '.'.
#pragma once

#include "app/Transformador.h"
#include "calc/Control.h"
#include "calc/DatosCalculo.h"
#include "calc/Trabajos.h"
#include "selection/Criterios.h"

namespace kavrel {

// The design as the user would type it.
TTransformador DisenoBancoTextos(int capas);

// Its numbers, as a run converts them.
TDatosCalculo DisenoBanco(int capas);

// The criteria of a reduced set of about a tenth of the orders: the mutual capacitances from
// the 45th to the 55th percentile of the full set.
TCriterios CriteriosDeUnDecimo(const TConjuntoResultados& completo);

// The key list sorted by value alone with std::sort: what an order by a key is measured against.
void OrdenaSoloPorValor(TListaResultados& lista);

// A whole run of the program on it (validation, the jobs, the lists that apply), through the run
// sequence with the direct executor, the AC resistance too when 'alterna' (at the new design's
// 100 kHz and 100 °C); false when the run did not complete.
bool CalculaTodo(int capas, TListasCalculo& listas, TControl& control, bool alterna = false);

}  // namespace kavrel
