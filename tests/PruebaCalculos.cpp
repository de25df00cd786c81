// The calculators: worked values, edge cases, agreement with the straightforward version, cancel
// and threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <thread>

#include "calc/Calculo.h"
#include "calc/CapacidadesMutuas.h"
#include "calc/CapacidadesPropias.h"
#include "calc/GeneradorCombinaciones.h"
#include "calc/InductanciasParasitas.h"
#include "calc/ResistenciasAlterna.h"
#include "tests/apoyo/Ayudas.h"
#include "tests/apoyo/Directo.h"

namespace kavrel {
namespace {

using pruebas::Datos;
using pruebas::Genera;

using TCalculo = TFin (*)(const TDatosCalculo&, const TListaCombinaciones&, TListaResultados&,
                          TControl&);

std::vector<double> Valores(TCalculo calculo, const TDatosCalculo& d, int hilos = 1) {
  const TListaCombinaciones c = Genera(d);
  TListaResultados r;
  TControl control;
  control.FHilos = hilos;
  EXPECT_EQ(calculo(d, c, r, control), TFin::Completo);
  std::vector<double> v;
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].Indice, static_cast<std::int32_t>(i));
    v.push_back(r[i].Valor());
  }
  EXPECT_EQ(static_cast<std::int64_t>(v.size()), c.Cuenta());
  return v;
}

void Cerca(const std::vector<double>& obtenidos, const std::vector<double>& esperados,
           double tolerancia) {
  ASSERT_EQ(obtenidos.size(), esperados.size());
  for (std::size_t i = 0; i < esperados.size(); ++i)
    EXPECT_NEAR(obtenidos[i], esperados[i], tolerancia) << "combination " << i;
}

TEST(CapacidadMutua, ValoresResueltos) {
  Cerca(Valores(CalculaCapacidadesMutuas, Datos({1}, {1})), {54.2306, 54.2306}, 5e-5);
  Cerca(Valores(CalculaCapacidadesMutuas, Datos({4, 2}, {3})), {75.4512, 101.0929, 76.1881}, 5e-5);
}

TEST(CapacidadMutua, UnaCombinacionYSuEspejoValenLoMismoConVueltasIguales) {
  const TDatosCalculo d = Datos({3, 3, 3}, {3, 3, 3});
  const TListaCombinaciones c = Genera(d);
  const TModeloCapacidadMutua modelo(d);
  for (std::int64_t i = 0; i < c.Cuenta(); ++i) {
    std::uint64_t espejo = 0;
    for (int m = 0; m < 6; ++m)
      if ((c.Mascara(i) >> m & 1U) != 0) espejo |= std::uint64_t{1} << (5 - m);
    EXPECT_DOUBLE_EQ(modelo.Capacidad(c.Mascara(i)), modelo.Capacidad(espejo));
  }
}

TEST(CapacidadMutua, AreasNegativasSeSumanTalCual) {
  // 40 turns in a 10 mm window leave no copper width: the model adds that layer's pairs as they
  // come, negative. CompruebaCapacidadMutua refuses such a design before any run.
  EXPECT_NE(CompruebaCapacidadMutua(Datos({1}, {40})), std::nullopt);
  const std::vector<double> v = Valores(CalculaCapacidadesMutuas, Datos({1}, {40}));
  const double area = ((10 - 0.8) - 39 * 0.25) * 50 * 0.001;
  EXPECT_DOUBLE_EQ(v[0], area / 0.3 * Epsilon0Mutua * 4 * 1e12);
  EXPECT_LT(v[0], 0);
}

TEST(CapacidadPropia, ValoresResueltos) {
  Cerca(Valores(CalculaCapacidadesPropias, Datos({10}, {5})), {132.6291, 132.6291}, 5e-5);
  Cerca(Valores(CalculaCapacidadesPropias, Datos({6, 4}, {5})), {307.1101, 160.3339, 236.3746},
        5e-5);
}

// Self capacitance of one primary against one secondary layer at offset k, from the energy
// between them with the secondary spanning S volts.
double UnPar(const TDatosCalculo& d, double s, double k) {
  const double a = d.Vin - k;    // edge A: primary Vin, secondary k
  const double b = 0 - (k + s);  // edge B: primary 0, secondary k + S
  const double suma = (a * a + a * b + b * b) / 3;
  const double e = 0.5 * 8.841941282883083e-12 * d.PermisividadRelAislante * d.LongMediaEspira *
                   d.AnchoVentana * suma / (1000 * d.EspesorAislante);
  return 2 * e / ((d.Vin - d.Vout) * (d.Vin - d.Vout)) * 1e12;
}

TEST(CapacidadPropia, RelacionDeVueltas) {
  // Np = 7, Ns = 2: the secondary spans Vin / 3.5 = 25.714 V. The search starts at -Vin and goes
  // up while the energy of the one pair falls; with the whole quotient 3 it spans 30 V and the
  // best offset is 30.
  TDatosCalculo d = Datos({7}, {2});
  d.Vin = 90;
  d.Vout = 12;
  const double s = 90 / 3.5;
  double porPasos = std::numeric_limits<double>::max();
  for (double k = -90; k < 90 && UnPar(d, s, k) < porPasos; k += 1)
    porPasos = UnPar(d, s, k);
  const std::vector<double> v = Valores(CalculaCapacidadesPropias, d);
  EXPECT_NEAR(v[0], porPasos, 1e-9 * v[0]);
  EXPECT_NEAR(v[1], porPasos, 1e-9 * v[1]);
  d.RelacionEntera = true;
  const std::vector<double> entera = Valores(CalculaCapacidadesPropias, d);
  EXPECT_NEAR(entera[0], UnPar(d, 30, 30), 1e-9 * entera[0]);
  EXPECT_GT(std::abs(entera[0] - v[0]), 1e-3);
}

TEST(CapacidadPropia, VerticeFueraDelRecorrido) {
  // The pair's vertex lies below -Vin (energy rising from the first offset), above the last
  // offset, or the range holds one offset only; every case ends where the stepping search ends.
  struct Caso {
    const char* nombre;
    std::vector<std::int32_t> pri, sec;
    double vin;
    std::uint64_t mascara;
    double offset;  // the offset whose energy the result must use
  };
  const Caso casos[] = {
      {"vertice bajo -Vin", {101, -1}, {-1, 101}, 100, 0b1100, -100},
      {"vertice bajo -Vin no entero", {101, -1}, {-1, 101}, 100.7, 0b1100, -100},
      {"vertice sobre el ultimo", {-1, 101}, {101, -1}, 100, 0b0011, 99},
      {"vertice sobre el ultimo no entero", {-1, 101}, {101, -1}, 48.7, 0b0011, 48},
      {"un solo desplazamiento", {10}, {5}, 0.5, 0b01, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    TDatosCalculo d = Datos(caso.pri, caso.sec);
    d.Vin = caso.vin;
    d.Vout = 5;
    const TModeloCapacidadPropia modelo(d);
    const double e = modelo.Energia(caso.mascara, caso.offset);
    const double esperado = 2 * e / ((d.Vin - d.Vout) * (d.Vin - d.Vout)) * 1e12;
    EXPECT_EQ(modelo.Capacidad(caso.mascara), esperado);
    EXPECT_EQ(TModeloCapacidadPropia(d, 0).Capacidad(caso.mascara), esperado);
    EXPECT_EQ(modelo.CapacidadPorPasos(caso.mascara), esperado);
    if (caso.offset == std::trunc(-caso.vin)) {
      EXPECT_GT(modelo.Energia(caso.mascara, caso.offset + 1), e);  // rising from the start
    }
  }
}

TEST(CapacidadPropia, EmpateEntreDosDesplazamientos) {
  // One layer each, q = 2, Vin = 2: the vertex is at 0.5, halfway between offsets 0 and 1.
  TDatosCalculo d = Datos({2}, {1});
  d.Vin = 2;
  d.Vout = 1;
  const TModeloCapacidadPropia modelo(d);
  for (const std::uint64_t mascara : {0b01U, 0b10U}) {
    const double e0 = modelo.Energia(mascara, 0);
    const double e1 = modelo.Energia(mascara, 1);
    EXPECT_NEAR(e0, e1, 1e-15 * e0);
    EXPECT_EQ(modelo.Capacidad(mascara), modelo.CapacidadPorPasos(mascara));
    EXPECT_EQ(modelo.Capacidad(mascara), 2 * (e1 < e0 ? e1 : e0) / 1.0 * 1e12);
  }
}

// Random small designs: the vertex search gives exactly the doubles of the stepping search.
TEST(CapacidadPropia, IgualBitABitQueLaBusquedaPorPasos) {
  std::mt19937 azar(20261213);
  auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
  int comparadas = 0;
  for (int diseno = 0; diseno < 300; ++diseno) {
    std::vector<std::int32_t> pri(static_cast<std::size_t>(entre(1, 6)));
    std::vector<std::int32_t> sec(static_cast<std::size_t>(entre(1, 6)));
    const bool iguales = entre(0, 2) == 0;  // equal turns give many ties
    const int base = entre(1, 9);
    for (auto& n : pri)
      n = iguales ? base : entre(1, 30);
    for (auto& n : sec)
      n = iguales ? base : entre(1, 12);
    TDatosCalculo d = Datos(pri, sec);
    d.Vin = entre(1, 600) + (entre(0, 3) == 0 ? entre(1, 9) / 10.0 : 0);
    d.Vout = entre(0, 100);
    if (d.Vout == d.Vin) d.Vout += 1;
    d.EspesorAislante = entre(5, 50) / 100.0;
    d.PermisividadRelAislante = entre(10, 80) / 10.0;
    ASSERT_EQ(CompruebaCapacidadPropia(d), std::nullopt);
    const TModeloCapacidadPropia modelo(d);
    const TModeloCapacidadPropia sinTabla(d, 0);  // every energy computed directly
    ASSERT_TRUE(modelo.ConTabla());
    ASSERT_FALSE(sinTabla.ConTabla());
    const TListaCombinaciones c = Genera(d);
    for (std::int64_t i = 0; i < c.Cuenta(); ++i, ++comparadas) {
      const double pasos = modelo.CapacidadPorPasos(c.Mascara(i));
      ASSERT_EQ(modelo.Capacidad(c.Mascara(i)), pasos)
          << "design " << diseno << ", combination " << i;
      ASSERT_EQ(sinTabla.Capacidad(c.Mascara(i)), pasos)
          << "design " << diseno << ", combination " << i;
    }
  }
  EXPECT_GT(comparadas, 1000);
}

// A design whose energies come near the top of the range of doubles on one combination
// (P P P S S): a primary that swings to a thousand times Vin between two layers and back, and an
// insulation of 1 um. With Vin one above a multiple of 4, the model steps on that combination,
// from -Vin up to -Vin / 4. Its figures hold for a secondary spanning Vin: the whole quotient
// 3 div 2.
TDatosCalculo AlLimite(double vin, double permisividad) {
  TDatosCalculo d = Datos({1000, -1000, 3}, {1, 1});
  d.RelacionEntera = true;
  d.AnchoVentana = 20;
  d.EspesorAislante = 0.001;
  d.LongMediaEspira = 60;
  d.Vin = vin;
  d.Vout = 48;
  d.PermisividadRelAislante = permisividad;
  return d;
}

// Combinations of 'd' on which the model steps: with a cancelled control the stepping search
// gives NaN at once.
int CombinacionesPorPasos(const TDatosCalculo& d) {
  const TListaCombinaciones c = Genera(d);
  const TModeloCapacidadPropia modelo(d);
  TControl cancelado;
  cancelado.Cancela();
  TModeloCapacidadPropia::TCursor cursor(modelo, &cancelado);
  int pasos = 0;
  for (std::int64_t i = 0; i < c.Cuenta(); ++i)
    pasos += std::isnan(cursor.Valor(c.Mascara(i))) ? 1 : 0;
  return pasos;
}

TEST(CapacidadPropia, RechazaLaBusquedaPorPasosDemasiadoLarga) {
  const std::string rechazo =
      "No se puede calcular la capacidad propia: con estos datos la energía entre las capas se "
      "acerca al mayor número que el programa puede representar y, con un \"Vin\" tan alto, "
      "buscar el desplazamiento del secundario voltio a voltio llevaría demasiado tiempo. Revise "
      "los datos del transformador.";
  TDatosCalculo ejemplo = Datos({12, 12, 12, 12, 10, 10}, {3, 3, 3, 3, 2});
  ejemplo.Vin = 1e9;
  ejemplo.PermisividadRelAislante = 8.4e293;
  TDatosCalculo normal = Datos({6, 4}, {5});
  normal.Vin = 1e9;
  TDatosCalculo enorme = Datos({6, 4}, {5});
  enorme.Vin = 1e300;
  struct Caso {
    const char* nombre;
    TDatosCalculo datos;
    bool rechazado;
    int porPasos;  // combinations the model steps on
  };
  const Caso casos[] = {
      // 2e9 steps, some 30 s, on the stepping combination.
      {"energia al limite con Vin 1e9", AlLimite(1e9 + 1, 2.5e293), true, 1},
      {"energia al limite con Vin 1e7", AlLimite(1e7 + 1, 2.5e297), true, 1},
      {"energia al limite con Vin 2045", AlLimite(2045, 1e305), false, 1},  // 4090 offsets
      {"energia al limite con Vin 2049", AlLimite(2049, 1e305), true, 1},   // 4098 offsets
      {"Vin 1e9 con energias corrientes", normal, false, 0},
      {"epsilon r 8,4e293 con Vin 1e9 sin llegar al limite", ejemplo, false, 0},
      {"Vin 1e300", enorme, true, 3},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EXPECT_EQ(pruebas::Texto(CompruebaCapacidadPropia(caso.datos)),
              caso.rechazado ? rechazo : std::optional<std::string>());
    EXPECT_EQ(CombinacionesPorPasos(caso.datos), caso.porPasos);
  }
  // What the check accepts computes as before: the stepping search within its bound.
  const TDatosCalculo d = AlLimite(2045, 1e305);
  ASSERT_LE(PasosBusqueda(d.Vin), MaxPasos);
  const TModeloCapacidadPropia modelo(d);
  const TListaCombinaciones c = Genera(d);
  for (std::int64_t i = 0; i < c.Cuenta(); ++i)
    EXPECT_EQ(modelo.Capacidad(c.Mascara(i)), modelo.CapacidadPorPasos(c.Mascara(i))) << i;
  EXPECT_EQ(PasosBusqueda(100), 200);
  EXPECT_EQ(PasosBusqueda(100.7), 201);
  EXPECT_EQ(PasosBusqueda(0.5), 1);
}

// Random designs with absurd numbers: whatever the check accepts with more than MaxPasos offsets
// never sends the model to the stepping search.
TEST(CapacidadPropia, LoQueSeAceptaNoBuscaPorPasosMasDeLoDebido) {
  std::mt19937 azar(2718);
  auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
  auto potencia = [&](double a, double b) {
    return std::pow(10.0, std::uniform_real_distribution<double>(a, b)(azar));
  };
  int aceptados = 0;
  int rechazados = 0;
  int rechazadosPorPasos = 0;
  for (int diseno = 0; diseno < 4000; ++diseno) {
    auto vueltas = [&](int capas) {
      std::vector<std::int32_t> v(static_cast<std::size_t>(capas));
      for (auto& n : v) {
        n = entre(0, 1) == 0 ? entre(1, 20) : entre(-2000, 2000);
        if (n == 0) n = 1;
      }
      return v;
    };
    TDatosCalculo d = Datos(vueltas(entre(1, 4)), vueltas(entre(1, 3)));
    if (CompruebaSumasVueltas(d)) continue;
    // Energies near the top of the range from the permittivity, or from voltages whose squares
    // are near it.
    const bool tensiones = entre(0, 3) == 0;
    d.EspesorAislante = potencia(-6, 0);
    d.PermisividadRelAislante = tensiones ? potencia(-300, 0) : potencia(250, 308);
    d.LongMediaEspira = potencia(1, 3);
    d.Vin = tensiones ? potencia(145, 155) : potencia(3, 12);
    d.Vout = d.Vin / 2;  // the result is a finite number or infinity, never NaN
    if (CompruebaCapacidadPropia(d)) {
      ++rechazados;
      if (CombinacionesPorPasos(d) > 0) ++rechazadosPorPasos;
      continue;
    }
    if (PasosBusqueda(d.Vin) <= MaxPasos) continue;
    ++aceptados;
    ASSERT_EQ(CombinacionesPorPasos(d), 0) << "design " << diseno;
  }
  EXPECT_GT(aceptados, 500);
  EXPECT_GT(rechazados, 120);
  EXPECT_GT(rechazadosPorPasos, 50);  // the designs do reach the stepping search
}

// The cancel request reaches a stepping search that would run for tens of seconds. Whether the
// request comes before the search starts or during it, the job ends cancelled and empty.
TEST(CapacidadPropia, CancelarDuranteLaBusquedaPorPasos) {
  const TDatosCalculo d = AlLimite(1e9 + 1, 2.5e293);
  TListaCombinaciones c;
  c.Inicia(3, 2);
  c.Agrega(0b11000);  // P P P S S: 2e9 offsets to step, some 30 s
  TControl control;
  TListaResultados r;
  const std::jthread cancela([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    control.Cancela();
  });
  EXPECT_EQ(CalculaCapacidadesPropias(d, c, r, control), TFin::Cancelado);
  EXPECT_TRUE(r.empty());
}

TEST(InductanciaParasita, ValoresResueltos) {
  TDatosCalculo d = Datos({10}, {10});
  const TModeloInductancia modelo(d);
  EXPECT_NEAR(modelo.Integral(0b01), 0.0233333, 5e-8);
  EXPECT_NEAR(modelo.Integral(0b10), 0.0233333, 5e-8);
  d.Cilindrico = true;
  Cerca(Valores(CalculaInductancias, d), {0.154309, 0.154309}, 5e-7);
  d.Cilindrico = false;
  Cerca(Valores(CalculaInductancias, d), {0.343628, 0.343628}, 5e-7);

  TDatosCalculo d2 = Datos({5, 5}, {5, 5});
  d2.Cilindrico = true;
  const double extremos = 0.275551;
  const double alternos = 0.0771543;
  Cerca(Valores(CalculaInductancias, d2),
        {extremos, alternos, alternos, alternos, alternos, extremos}, 5e-7);
  const TModeloInductancia modelo2(d2);
  EXPECT_NEAR(modelo2.Integral(0b0011), 0.0416667, 5e-8);
  EXPECT_NEAR(modelo2.Integral(0b0101), 0.0116667, 5e-8);
}

// The same stack seen from the other end: every layer list reversed, and the positions too.
TDatosCalculo Reflejado(TDatosCalculo d) {
  std::reverse(d.VueltasPri.begin(), d.VueltasPri.end());
  std::reverse(d.VueltasSec.begin(), d.VueltasSec.end());
  return d;
}

std::uint64_t Espejo(std::uint64_t mascara, int posiciones) {
  std::uint64_t espejo = 0;
  for (int m = 0; m < posiciones; ++m)
    if ((mascara >> m & 1U) != 0) espejo |= std::uint64_t{1} << (posiciones - 1 - m);
  return espejo;
}

// Designs of one and two layers a winding at whole, fractional and step-up ratios.
struct TDisenoRelacion {
  const char* nombre;
  std::vector<std::int32_t> pri, sec;
};
const TDisenoRelacion DisenosRelacion[] = {
    {"9:3", {9}, {3}},
    {"10:3", {10}, {3}},
    {"11:3", {11}, {3}},
    {"12:3", {12}, {3}},
    {"3:9", {3}, {9}},
    {"3:10", {3}, {10}},
    {"7:2", {7}, {2}},
    {"9:3 en 2+2", {5, 4}, {2, 1}},
    {"10:3 en 2+2", {6, 4}, {1, 2}},
    {"11:3 en 2+2", {4, 7}, {2, 1}},
    {"12:3 en 2+2", {6, 6}, {2, 1}},
    {"3:9 en 2+2", {1, 2}, {4, 5}},
    {"3:10 en 2+2", {2, 1}, {7, 3}},
    {"7:2 en 2+2", {3, 4}, {1, 1}},
};

// With the turns ratio Np / Ns the force is back at 0 after the last layer of every order: a
// stack and its mirror image store the same energy, the leakage grows with Np^2 at a fixed
// ratio, and a step-up design counts its secondary.
TEST(InductanciaParasita, RelacionDeVueltas) {
  for (const TDisenoRelacion& caso : DisenosRelacion) {
    SCOPED_TRACE(caso.nombre);
    const TDatosCalculo d = Datos(caso.pri, caso.sec);
    const int n = static_cast<int>(caso.pri.size() + caso.sec.size());
    ASSERT_EQ(CompruebaInductancia(d), std::nullopt);
    const TModeloInductancia modelo(d);
    const TModeloInductancia reflejado(Reflejado(d));
    TDatosCalculo doble = d;  // every layer twice the turns: the same ratio, Np twice
    for (auto* vueltas : {&doble.VueltasPri, &doble.VueltasSec})
      for (std::int32_t& x : *vueltas)
        x *= 2;
    const TModeloInductancia modeloDoble(doble);
    const TListaCombinaciones c = Genera(d);
    for (std::int64_t i = 0; i < c.Cuenta(); ++i) {
      const std::uint64_t m = c.Mascara(i);
      const double l = modelo.Inductancia(m);
      EXPECT_GT(l, 0);
      EXPECT_NEAR(reflejado.Inductancia(Espejo(m, n)), l, 1e-13 * l) << "combination " << i;
      EXPECT_NEAR(modeloDoble.Inductancia(m), 4 * l, 4e-13 * l) << "combination " << i;
    }
    if (caso.pri.size() == 1) {
      // One layer each: the force rises to Np across one layer and falls back across the other,
      // t Np^2 / 3 twice and g Np^2 once, whichever winding is on top.
      const double np = caso.pri[0];
      const double esperado = np * np * (2 * 0.0002 / 3 + 0.0001);
      EXPECT_NEAR(modelo.Integral(0b01), esperado, 1e-14);
      EXPECT_NEAR(modelo.Integral(0b10), esperado, 1e-14);
    }
  }
}

TEST(InductanciaParasita, RelacionEnteraComoAntes) {
  // Np = 7, Ns = 2 with the whole quotient 3: the force ends at 1 after the secondary and its
  // insulation counts.
  TDatosCalculo d = Datos({7}, {2});
  d.RelacionEntera = true;
  const double t = 0.0002;
  const double g = 0.0001;
  const double esperado = 49 * t / 3 + 49 * g + (49 * t - 42 * t + 12 * t) + 1 * g;
  EXPECT_NEAR(TModeloInductancia(d).Integral(0b10), esperado, 1e-15);
  // With Np < Ns the quotient is 0 and the secondary adds no force.
  TDatosCalculo menor = Datos({2}, {7});
  menor.RelacionEntera = true;
  EXPECT_NEAR(TModeloInductancia(menor).Integral(0b10), 4 * t / 3 + 4 * g + 4 * t + 4 * g, 1e-15);
  // A whole ratio gives the same doubles either way.
  TDatosCalculo entera = Datos({6, 4, 2}, {2, 1});
  const TModeloInductancia real(entera);
  entera.RelacionEntera = true;
  const TModeloInductancia cociente(entera);
  const TListaCombinaciones c = Genera(entera);
  for (std::int64_t i = 0; i < c.Cuenta(); ++i)
    EXPECT_EQ(real.Inductancia(c.Mascara(i)), cociente.Inductancia(c.Mascara(i)));
}

// A step-up design's self capacitance is computed (the secondary spanning more than Vin), and
// only the whole quotient of 0 is refused.
TEST(CapacidadPropia, ElevadorCalculado) {
  for (const TDisenoRelacion& caso : DisenosRelacion) {
    SCOPED_TRACE(caso.nombre);
    TDatosCalculo d = Datos(caso.pri, caso.sec);
    ASSERT_EQ(CompruebaCapacidadPropia(d), std::nullopt);
    for (const double v : Valores(CalculaCapacidadesPropias, d))
      EXPECT_TRUE(std::isfinite(v) && v > 0) << v;
    d.RelacionEntera = true;
    EXPECT_EQ(CompruebaCapacidadPropia(d).has_value(),
              SumaVueltas(caso.pri) < SumaVueltas(caso.sec));
  }
}

// Every quantity of random small designs against the straightforward version.
TEST(Calculadores, IgualesQueLaVersionDirecta) {
  std::mt19937 azar(7);
  auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
  for (int diseno = 0; diseno < 60; ++diseno) {
    SCOPED_TRACE(diseno);
    std::vector<std::int32_t> pri(static_cast<std::size_t>(entre(1, 7)));
    std::vector<std::int32_t> sec(static_cast<std::size_t>(entre(1, 7)));
    for (auto& n : pri)
      n = entre(1, 40);
    for (auto& n : sec)
      n = entre(1, 10);
    TDatosCalculo d = Datos(pri, sec);
    d.AnchoVentana = entre(9, 40);
    d.Vin = entre(10, 800) + entre(0, 9) / 10.0;
    d.Vout = entre(1, 60);
    d.Cilindrico = entre(0, 1) == 1;

    directo::TTrabajoDirecto base;
    directo::Calcula(d, base);
    const std::vector<double> mutuas = Valores(CalculaCapacidadesMutuas, d, 2);
    const std::vector<double> propias = Valores(CalculaCapacidadesPropias, d, 2);
    const std::vector<double> inductancias = Valores(CalculaInductancias, d, 2);
    const std::vector<double> resistencias = Valores(CalculaResistencias, d, 2);
    directo::TListaResultadosDirecta baseResistencias;
    directo::CalculaResistencias(d, base.Combinaciones, baseResistencias);
    ASSERT_EQ(mutuas.size(), base.Mutuas.size());
    for (std::size_t i = 0; i < mutuas.size(); ++i) {
      EXPECT_NEAR(mutuas[i], base.Mutuas[i]->Valor, 1e-12 * std::abs(base.Mutuas[i]->Valor));
      EXPECT_NEAR(propias[i], base.Propias[i]->Valor, 1e-12 * std::abs(base.Propias[i]->Valor));
      EXPECT_NEAR(inductancias[i], base.Inductancias[i]->Valor,
                  1e-12 * std::abs(base.Inductancias[i]->Valor));
      EXPECT_NEAR(resistencias[i], baseResistencias[i]->Valor,
                  1e-12 * std::abs(baseResistencias[i]->Valor));
    }
    directo::Vacia(baseResistencias);
  }
}

TEST(Calculadores, CancelarTrasMDejaMEntradas) {
  const TDatosCalculo d = Datos({2, 3, 1}, {1, 2});
  const TListaCombinaciones c = Genera(d);  // 10 combinations
  for (const TCalculo calculo :
       {TCalculo{CalculaCapacidadesMutuas}, TCalculo{CalculaCapacidadesPropias},
        TCalculo{CalculaInductancias}, TCalculo{CalculaResistencias}}) {
    for (const std::int64_t m : {0, 1, 7}) {
      pruebas::TCancelaTras control(m);
      TListaResultados r = {{99, 1.0}};
      EXPECT_EQ(calculo(d, c, r, control), TFin::Cancelado);
      ASSERT_EQ(static_cast<std::int64_t>(r.size()), m);
      for (std::size_t i = 0; i < r.size(); ++i)
        EXPECT_EQ(r[i].Indice, static_cast<int>(i));
    }
  }
}

// With several threads, a cancel or an item that cannot be done leaves a gap-free prefix of
// finished items, however the threads happened to run.
TEST(Recorre, VariosHilosDejanUnPrefijo) {
  for (const bool cancela : {true, false}) {
    SCOPED_TRACE(cancela ? "cancel at item 500" : "item 700 cannot be done");
    constexpr std::int64_t n = 3432;
    std::vector<std::atomic<bool>> hecho(n);
    TControl control;
    control.FHilos = 2;
    control.FIntervalo = 64;
    const TRecorrido r = Recorre(n, control, [&] {
      return [&](std::int64_t i) {
        if (!cancela && i == 700) return false;
        hecho[static_cast<std::size_t>(i)] = true;
        if (cancela && i == 500) control.Cancela();
        return true;
      };
    });
    EXPECT_EQ(control.Cancelado(), cancela);
    EXPECT_EQ(r.Detenido, !cancela);
    EXPECT_LE(r.Hechos, cancela ? 501 : 700);
    for (std::int64_t i = 0; i < r.Hechos; ++i)
      ASSERT_TRUE(hecho[static_cast<std::size_t>(i)]) << i;
  }
}

// The calling thread makes its worker only when it first has a block to compute; if the other
// thread takes every block meanwhile, no block past the last is taken (its empty output would
// stand for a block handed on) and every item is done once.
TEST(Recorre, ElLlamanteTardoNoTomaUnBloqueDeMas) {
  for (const std::int64_t n : {8, 15, 64}) {
    SCOPED_TRACE(n);
    TControl control;
    control.FHilos = 2;
    control.FIntervalo = 7;
    const auto llamante = std::this_thread::get_id();
    std::vector<std::atomic<int>> veces(static_cast<std::size_t>(n));
    const TRecorrido r = Recorre(n, control, [&] {
      if (std::this_thread::get_id() == llamante)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      return [&](std::int64_t i) {
        ++veces[static_cast<std::size_t>(i)];
        return true;
      };
    });
    EXPECT_EQ(r.Hechos, n);
    EXPECT_FALSE(r.Detenido);
    for (std::int64_t i = 0; i < n; ++i)
      EXPECT_EQ(veces[static_cast<std::size_t>(i)], 1) << i;
  }
}

TEST(Calculadores, LosHilosNoCambianLosValores) {
  const TDatosCalculo d = Datos({3, 5, 2, 4, 1, 6, 2, 3}, {2, 1, 3, 2, 1, 2});
  for (const TCalculo calculo :
       {TCalculo{CalculaCapacidadesMutuas}, TCalculo{CalculaCapacidadesPropias},
        TCalculo{CalculaInductancias}, TCalculo{CalculaResistencias}})
    EXPECT_EQ(Valores(calculo, d, 1), Valores(calculo, d, 3));
}

TEST(Calculadores, CombinacionesDeOtraEstructuraSeRechazan) {
  const TListaCombinaciones c = Genera(Datos({1, 1}, {1}));
  const TDatosCalculo d = Datos({1}, {1, 1});
  TListaResultados r;
  TControl control;
  for (const TCalculo calculo :
       {TCalculo{CalculaCapacidadesMutuas}, TCalculo{CalculaCapacidadesPropias},
        TCalculo{CalculaInductancias}, TCalculo{CalculaResistencias}})
    EXPECT_THROW(calculo(d, c, r, control), std::invalid_argument);
}

// A calculation cut short by the cancel request gives NaN: the job is cancelled, not out of
// range, and the entries before it stay.
TEST(Calculadores, UnCalculoCortadoAlCancelarNoEstaFueraDeRango) {
  const TListaCombinaciones c = Genera(Datos({2, 3, 1}, {1, 2}));  // 10 combinations
  for (const int hilos : {1, 2}) {
    TControl control;
    control.FHilos = hilos;
    control.FIntervalo = 1;
    TListaResultados r;
    const TFin fin = CalculaLista(c, r, control, [&] {
      return [&](std::uint64_t mascara) {
        if (mascara != c.Mascara(4)) return 1.0;
        control.Cancela();
        return std::numeric_limits<double>::quiet_NaN();
      };
    });
    EXPECT_EQ(fin, TFin::Cancelado) << hilos;
    EXPECT_LE(r.size(), 4U) << hilos;
    for (std::size_t i = 0; i < r.size(); ++i)
      EXPECT_EQ(r[i].Valor(), 1.0);
  }
}

TEST(Calculadores, UnValorNoFinitoDetieneElTrabajo) {
  TDatosCalculo d = Datos({1}, {1});
  d.PermisividadRelAislante = 1e308;  // the capacitance overflows
  const TListaCombinaciones c = Genera(d);
  TListaResultados r;
  TControl control;
  EXPECT_EQ(CalculaCapacidadesMutuas(d, c, r, control), TFin::FueraDeRango);
  EXPECT_TRUE(r.empty());

  TDatosCalculo largo = Datos({1000}, {1000});
  largo.LongMediaEspira = 1e308;  // the resistance overflows
  r = {{99, 1.0}};
  EXPECT_EQ(CalculaResistencias(largo, Genera(largo), r, control), TFin::FueraDeRango);
  EXPECT_TRUE(r.empty());
}

}  // namespace
}  // namespace kavrel
