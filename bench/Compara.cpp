// How far the real core's values lie from the straightforward version's on the benchmark design:
//   kavrel-bancos --compara [capas]
// prints, per quantity, the largest relative difference and how many values are equal.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "calc/ResistenciasAlterna.h"
#include "tests/apoyo/Directo.h"
#include "tests/apoyo/DisenoBanco.h"

int Compara(int argc, char** argv) {
  const int capas = argc > 1 ? std::atoi(argv[1]) : 10;
  const kavrel::TDatosCalculo d = kavrel::DisenoBanco(capas);
  kavrel::directo::TTrabajoDirecto base;
  kavrel::directo::Calcula(d, base);
  kavrel::TListasCalculo nucleo;
  kavrel::TControl control;
  if (!kavrel::CalculaTodo(capas, nucleo, control)) return 1;
  // The AC resistance is not part of the whole job: both versions compute it on their own
  // combinations.
  struct TResistenciasDirectas {
    kavrel::directo::TListaResultadosDirecta Lista;
    ~TResistenciasDirectas() { kavrel::directo::Vacia(Lista); }
  } baseResistencias;
  kavrel::directo::CalculaResistencias(d, base.Combinaciones, baseResistencias.Lista);
  kavrel::TListaResultados resistencias;
  if (kavrel::CalculaResistencias(d, nucleo.FCompleto.FCombinaciones, resistencias, control) !=
      kavrel::TFin::Completo)
    return 1;

  struct TPar {
    const char* nombre;
    const kavrel::directo::TListaResultadosDirecta& base;
    const kavrel::TListaResultados& nucleo;
  };
  const TPar pares[] = {
      {"capacidad mutua", base.Mutuas, nucleo.FCompleto.Lista(kavrel::TMagnitud::CM)},
      {"capacidad propia", base.Propias, nucleo.FCompleto.Lista(kavrel::TMagnitud::CP)},
      {"inductancia parasita", base.Inductancias, nucleo.FCompleto.Lista(kavrel::TMagnitud::IP)},
      {"resistencia en alterna", baseResistencias.Lista, resistencias}};
  bool dentro = true;
  for (const TPar& p : pares) {
    if (p.base.size() != p.nucleo.size()) {
      std::printf("%s: %zu valores frente a %zu\n", p.nombre, p.nucleo.size(), p.base.size());
      return 1;
    }
    double maxima = 0;
    std::size_t iguales = 0;
    for (std::size_t i = 0; i < p.base.size(); ++i) {
      const double a = p.base[i]->Valor;
      const double b = p.nucleo[i].Valor();
      iguales += a == b ? 1 : 0;
      maxima = std::max(maxima, std::abs(a - b) / std::abs(a));
    }
    dentro = dentro && maxima <= 1e-12;
    std::printf("%d+%d %s: diferencia relativa maxima %.3g, %zu de %zu valores identicos\n", capas,
                capas, p.nombre, maxima, iguales, p.base.size());
  }
  return dentro ? 0 : 1;
}
