#include "calc/Bloques.h"

#include <cassert>
#include <cmath>

namespace kavrel {

TModelos::TModelos(const TDatosCalculo& d, const std::array<bool, NumMagnitudes>& magnitudes)
    : FNPri(static_cast<int>(d.VueltasPri.size())),
      FNSec(static_cast<int>(d.VueltasSec.size())),
      FCuenta(static_cast<std::int64_t>(Binomial(FNPri + FNSec, FNSec))),
      FMagnitudes(magnitudes) {
  assert(FNPri >= 1 && FNSec >= 1 && FNPri <= MaxCapas && FNSec <= MaxCapas);
  if (magnitudes[Indice(TMagnitud::CM)]) FMutua.emplace(d);
  if (magnitudes[Indice(TMagnitud::CP)]) FPropia.emplace(d);
  if (magnitudes[Indice(TMagnitud::IP)]) FInductancia.emplace(d);
  if (magnitudes[Indice(TMagnitud::RA)]) FResistencia.emplace(d);
}

double TModelos::Valor(TMagnitud m, std::uint64_t mascara) const {
  switch (m) {
    case TMagnitud::CM:
      return FMutua->Capacidad(mascara);
    case TMagnitud::CP:
      return FPropia->Capacidad(mascara);
    case TMagnitud::IP:
      return FInductancia->Inductancia(mascara);
    case TMagnitud::RA:
      break;
  }
  return FResistencia->Resistencia(mascara);
}

TEvaluador::TEvaluador(const TModelos& modelos, const std::array<bool, NumMagnitudes>& magnitudes,
                       const TControl* control)
    : FModelos(&modelos),
      FMagnitudes(magnitudes),
      FEnumeracion(modelos.NPri() + modelos.NSec(), modelos.NSec()) {
  for (std::size_t k = 0; k < NumMagnitudes; ++k)
    assert(!magnitudes[k] || modelos.Magnitudes()[k]);
  if (magnitudes[Indice(TMagnitud::CM)]) FMutua.emplace(*modelos.FMutua);
  if (magnitudes[Indice(TMagnitud::CP)]) FPropia.emplace(*modelos.FPropia, control);
  if (magnitudes[Indice(TMagnitud::IP)]) FInductancia.emplace(*modelos.FInductancia);
  if (magnitudes[Indice(TMagnitud::RA)]) FResistencia.emplace(*modelos.FResistencia);
}

namespace {

// Fills 'valores' from the masks with one cursor; false when a value is not finite.
template <class TCursor, class Valor>
bool Recorre(TCursor& cursor, Valor valor, const std::vector<std::uint64_t>& mascaras,
             std::vector<double>& valores) {
  valores.resize(mascaras.size());
  bool finitos = true;
  for (std::size_t i = 0; i < mascaras.size(); ++i) {
    const double v = (cursor.*valor)(mascaras[i]);
    valores[i] = v;
    finitos = finitos && std::isfinite(v);
  }
  return finitos;
}

}  // namespace

std::optional<TMagnitud> TEvaluador::Evalua(std::int64_t primera, std::int64_t cuenta,
                                            TBloqueValores& bloque) {
  bloque.Primera = primera;
  bloque.Cuenta = cuenta;
  bloque.Mascaras.resize(static_cast<std::size_t>(cuenta));
  for (std::int64_t i = 0; i < cuenta; ++i) {
    const std::int64_t numero = primera + i;
    if (numero == FSiguiente)
      FEnumeracion.Avanza();
    else
      FEnumeracion.Situa(numero);
    FSiguiente = numero + 1;
    bloque.Mascaras[static_cast<std::size_t>(i)] = FEnumeracion.Mascara();
  }
  std::optional<TMagnitud> fuera;
  auto anota = [&](TMagnitud m, bool finitos) {
    if (!finitos && !fuera) fuera = m;
  };
  for (const TMagnitud m : Magnitudes)
    if (!FMagnitudes[Indice(m)]) bloque.Valores[Indice(m)].clear();
  const std::vector<std::uint64_t>& mascaras = bloque.Mascaras;
  if (FMutua)
    anota(TMagnitud::CM, Recorre(*FMutua, &TModeloCapacidadMutua::TCursor::Capacidad, mascaras,
                                 bloque.Valores[Indice(TMagnitud::CM)]));
  if (FPropia)
    anota(TMagnitud::CP, Recorre(*FPropia, &TModeloCapacidadPropia::TCursor::Capacidad, mascaras,
                                 bloque.Valores[Indice(TMagnitud::CP)]));
  if (FInductancia)
    anota(TMagnitud::IP, Recorre(*FInductancia, &TModeloInductancia::TCursor::Inductancia, mascaras,
                                 bloque.Valores[Indice(TMagnitud::IP)]));
  if (FResistencia)
    anota(TMagnitud::RA, Recorre(*FResistencia, &TModeloResistencia::TCursor::Resistencia, mascaras,
                                 bloque.Valores[Indice(TMagnitud::RA)]));
  return fuera;
}

}  // namespace kavrel
