// The reduced set: the search by ranges and mean values, and the Pareto-optimal orders.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include <random>
#include <set>
#include <vector>

#include "selection/Criterios.h"
#include "selection/Pareto.h"
#include "tests/apoyo/Ayudas.h"

namespace kavrel {
namespace {

using pruebas::Indices;
using pruebas::Lista;

// A full set of the combinations of 3 primary and 2 secondary layers (10) with given values.
TConjuntoResultados Completo(const std::vector<double>& cm, const std::vector<double>& cp,
                             const std::vector<double>& ip) {
  return pruebas::ConjuntoDeValores(3, 2, cm, cp, ip);
}

TConjuntoResultados Ejemplo() {
  return Completo({50, 40, 60, 45, 55, 40, 70, 52, 48, 50}, {5, 6, 7, 8, 9, 4, 3, 2, 1, 10},
                  {0.5, 0.4, 0.3, 0.2, 0.1, 0.6, 0.7, 0.8, 0.9, 1.0});
}

TCriterios Rango(std::initializer_list<std::tuple<TMagnitud, double, double>> rangos) {
  TCriterios c;
  for (const auto& [m, minimo, maximo] : rangos) {
    c.Busca[Indice(m)] = true;
    c.Minimo[Indice(m)] = minimo;
    c.Maximo[Indice(m)] = maximo;
  }
  return c;
}

TEST(BuscaCombinaciones, RangosYSuConjuntoReducido) {
  TConjuntoResultados completo = Ejemplo();
  TConjuntoResultados reducido;

  // CM within [45, 55], CP within [1, 8]: the full set ends ascending by CM.
  BuscaCombinaciones(completo, Rango({{TMagnitud::CM, 45, 55}, {TMagnitud::CP, 1, 8}}), reducido);
  EXPECT_EQ(completo.FOrden, TOrden::orCMAsc);
  // Passing: 3 (45, 8), 8 (48, 1), 0 (50, 5), 7 (52, 2); 9 (50, 10) and 4 (55, 9) fail CP.
  ASSERT_EQ(reducido.Cuenta(), 4);
  EXPECT_EQ(Indices(reducido.Lista(TMagnitud::CM)), (std::vector<std::int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(Indices(reducido.Lista(TMagnitud::CP)), (std::vector<std::int32_t>{0, 1, 2, 3}));
  EXPECT_TRUE(reducido.Lista(TMagnitud::IP).empty());  // not a criterion
  const double cm[] = {45, 48, 50, 52};
  const double cp[] = {8, 1, 5, 2};
  const std::int64_t combinacion[] = {3, 8, 0, 7};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(reducido.Lista(TMagnitud::CM)[k].Valor(), cm[k]);
    EXPECT_EQ(reducido.Lista(TMagnitud::CP)[k].Valor(), cp[k]);
    EXPECT_EQ(reducido.FCombinaciones.Mascara(static_cast<std::int64_t>(k)),
              Ejemplo().FCombinaciones.Mascara(combinacion[k]));
  }
  EXPECT_EQ(reducido.FCombinaciones.NPri(), 3);

  // Inclusive bounds: min = max picks exactly the combinations of that value.
  BuscaCombinaciones(completo, Rango({{TMagnitud::CM, 40, 40}}), reducido);
  EXPECT_EQ(reducido.Cuenta(), 2);
  // One combination: number 0, a list of one entry.
  BuscaCombinaciones(completo, Rango({{TMagnitud::CM, 70, 70}}), reducido);
  ASSERT_EQ(reducido.Cuenta(), 1);
  EXPECT_EQ(reducido.Lista(TMagnitud::CM)[0].Indice, 0);
  // The first criterion need not be CM: the full set goes ascending by IP.
  BuscaCombinaciones(completo, Rango({{TMagnitud::IP, 0.25, 0.65}}), reducido);
  EXPECT_EQ(completo.FOrden, TOrden::orIPAsc);
  EXPECT_EQ(reducido.Cuenta(), 4);
  EXPECT_TRUE(reducido.Lista(TMagnitud::CM).empty());
}

// Each set announces its own change once it is complete: the full set its new order, the
// reduced set its new contents; a subscriber hears the set it subscribed to, not a copy.
TEST(BuscaCombinaciones, CadaConjuntoAnunciaSuCambio) {
  TConjuntoResultados completo = Ejemplo();
  TConjuntoResultados reducido;
  std::vector<std::string> oidos;
  auto oye = [&](const char* quien) {
    return [&oidos, quien](TCambioConjunto c) {
      oidos.push_back(std::string(quien) + (c == TCambioConjunto::Orden ? " orden" : " contenido"));
    };
  };
  completo.FAvisos.Suscribe(oye("completo"));
  const int r = reducido.FAvisos.Suscribe(oye("reducido"));
  BuscaCombinaciones(completo, Rango({{TMagnitud::CP, 1, 8}}), reducido);
  EXPECT_EQ(oidos, (std::vector<std::string>{"completo orden", "reducido contenido"}));
  // Sorted already: only the reduced set changes.
  oidos.clear();
  BuscaCombinaciones(completo, Rango({{TMagnitud::CP, 2, 8}}), reducido);
  EXPECT_EQ(oidos, (std::vector<std::string>{"reducido contenido"}));
  EXPECT_EQ(reducido.FOrden, TOrden::orNinguno);
  // A copy has no subscribers; one taken off hears no more.
  oidos.clear();
  TConjuntoResultados copia = completo;
  Ordena(copia, TOrden::orCMDesc);
  EXPECT_TRUE(oidos.empty());
  reducido.FAvisos.Desuscribe(r);
  CombinacionesOptimas(completo, {true, true, true}, reducido);
  EXPECT_TRUE(oidos.empty());
  Ordena(completo, TOrden::orCPDesc);  // the other direction: reversed, announced
  Ordena(completo, TOrden::orCPDesc);  // the same state: nothing
  EXPECT_EQ(oidos, (std::vector<std::string>{"completo orden"}));
}

TEST(BuscaCombinaciones, ConjuntosVacios) {
  TConjuntoResultados completo = Ejemplo();
  TConjuntoResultados reducido = Ejemplo();
  const TCriterios casos[] = {
      Rango({{TMagnitud::CM, 0, 0}}),                               // the default texts
      Rango({{TMagnitud::CM, 55, 45}}),                             // min above max
      Rango({{TMagnitud::CM, 0, 100}, {TMagnitud::IP, 2.0, 3.0}}),  // a later criterion
      TCriterios{},                                                 // no criterion
  };
  for (const TCriterios& c : casos) {
    BuscaCombinaciones(completo, c, reducido);
    EXPECT_EQ(reducido.Cuenta(), 0);
    for (const TListaResultados& l : reducido.FResultados)
      EXPECT_TRUE(l.empty());
  }
  // A criterion on a quantity without results is none.
  completo.Lista(TMagnitud::CP).clear();
  BuscaCombinaciones(completo, Rango({{TMagnitud::CM, 0, 100}, {TMagnitud::CP, 0, 1}}), reducido);
  EXPECT_EQ(reducido.Cuenta(), 10);
}

// A reduced set whose memory cannot be had is refused with std::bad_alloc before anything
// changes: the full set keeps its order and the old reduced set stays. Run in a child process
// whose address space is limited to a little more than it uses.
TEST(BuscaCombinaciones, SinMemoriaNadaCambia) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer maps terabytes of shadow memory, more than any such limit";
#endif
  constexpr std::int32_t n = 2'000'000;  // a reduced set of them all takes some 80 MB
  TConjuntoResultados completo;
  completo.FCombinaciones.Inicia(20, 6);
  completo.FCombinaciones.Redimensiona(n);
  for (std::int32_t i = 0; i < n; ++i) {
    completo.FCombinaciones.Pon(i, 0b111111);
    for (TListaResultados& l : completo.FResultados)
      l.emplace_back(i, static_cast<double>((std::int64_t{i} * 7919) % n));
  }
  const TConjuntoResultados antes = completo;
  const pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    // Room for a few megabytes more than the process holds now.
    long kb = 0;
    std::ifstream estado("/proc/self/status");
    for (std::string linea; std::getline(estado, linea);)
      if (linea.rfind("VmSize:", 0) == 0) kb = std::atol(linea.c_str() + 7);
    const rlimit limite{static_cast<rlim_t>(kb + 16 * 1024) * 1024,
                        static_cast<rlim_t>(kb + 16 * 1024) * 1024};
    TConjuntoResultados reducido = Ejemplo();
    const TCriterios todas = Rango({{TMagnitud::CM, 0, 1e300}});
    if (kb == 0 || setrlimit(RLIMIT_AS, &limite) != 0) _exit(3);
    try {
      BuscaCombinaciones(completo, todas, reducido);
      _exit(4);  // it should not have found the memory
    } catch (const std::bad_alloc&) {
    } catch (...) {
      _exit(6);
    }
    // Compared in place: a copy would not fit under the limit.
    bool igual = completo.FOrden == TOrden::orNinguno && reducido.Cuenta() == 10 &&
                 reducido.Lista(TMagnitud::CM).size() == 10;
    for (std::size_t i = 0; igual && i < antes.Lista(TMagnitud::CM).size(); ++i)
      igual = completo.Lista(TMagnitud::CM)[i].Indice == antes.Lista(TMagnitud::CM)[i].Indice;
    _exit(igual ? 0 : 5);
  }
  int estado = 0;
  ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0);
}

// The criteria as the dialog and the batch tool read them, from texts: the one rule of both.
TEST(BuscaCombinaciones, LeerCriteriosDeTextos) {
  using F = TFalloCriterio;
  const struct {
    const char* min;
    const char* max;
    F fallo;
  } rangos[] = {{"1,5", "-2e1", F::Ninguno},     {"abc", "1", F::NoNumerico},
                {"1e999", "1", F::FueraDeRango}, {"1", "1e-400", F::FueraDeRango},
                {"1e999", "x", F::NoNumerico},   {"", "1", F::NoNumerico}};
  for (const auto& r : rangos) {
    SCOPED_TRACE(std::string(r.min) + " " + r.max);
    double a = 7, b = 7;
    EXPECT_EQ(LeeRango(r.min, r.max, ',', a, b), r.fallo);
    if (r.fallo == F::Ninguno) {
      EXPECT_EQ(std::make_pair(a, b), std::make_pair(1.5, -20.0));
    }
  }
  const struct {
    const char* texto;
    F fallo;
  } porcentajes[] = {{"10", F::Ninguno},
                     {"0", F::PorcentajeNoValido},
                     {"-5", F::PorcentajeNoValido},
                     {"5-", F::NoNumerico},
                     {"1e999", F::FueraDeRango}};
  for (const auto& p : porcentajes) {
    double v = 0;
    EXPECT_EQ(LeePorcentaje(p.texto, '.', v), p.fallo) << p.texto;
  }

  // The dialog's pages: every field read, ticked or not; a failure keeps what came before it.
  const TConjuntoResultados completo = Ejemplo();  // CM mean 51
  TTextosCriterios t;
  t.Minimo = {"40", "2", "0,1", "0"};
  t.Maximo = {"60", "x", "0,9", "0"};
  t.Busca = {true, false, true, false};
  TCriterios c;
  EXPECT_EQ(LeeCriterios(t, ',', completo, c), F::NoNumerico);  // CP max, read second
  EXPECT_EQ(c.Minimo[Indice(TMagnitud::CP)], 2.0);
  EXPECT_EQ(c.Minimo[Indice(TMagnitud::CM)], 0.0);  // not reached
  t.Maximo[Indice(TMagnitud::CP)] = "8";
  EXPECT_EQ(LeeCriterios(t, ',', completo, c), F::Ninguno);
  EXPECT_EQ(c.Maximo[Indice(TMagnitud::IP)], 0.9);
  EXPECT_EQ(c.Busca, t.Busca);
  t.PorMedias = true;
  t.Porcentaje = {"10", "0", "abc", "10"};  // not a number is told first
  EXPECT_EQ(LeeCriterios(t, ',', completo, c), F::NoNumerico);
  t.Porcentaje = {"10", "0", "5", "10"};
  t.Busca = {true, true, false, false};
  EXPECT_EQ(LeeCriterios(t, ',', completo, c), F::PorcentajeNoValido);
  EXPECT_EQ(c.Minimo[Indice(TMagnitud::CM)], 40.0);  // the bounds as they were
  EXPECT_EQ(c.Busca, t.Busca);                       // the ticks taken
  t.Porcentaje = {"10", "100", "5", "10"};
  EXPECT_EQ(LeeCriterios(t, ',', completo, c), F::Ninguno);
  EXPECT_DOUBLE_EQ(c.Minimo[Indice(TMagnitud::CM)], 45.9);
  EXPECT_DOUBLE_EQ(c.Maximo[Indice(TMagnitud::CM)], 56.1);
}

TEST(BuscaCombinaciones, LimitesPorcentaje) {
  EXPECT_EQ(LimitesPorcentaje(50, 10), std::make_pair(45.0, 55.0));
  const auto [minimo, maximo] = LimitesPorcentaje(0.1, 3);
  EXPECT_DOUBLE_EQ(minimo, 0.097);
  EXPECT_DOUBLE_EQ(maximo, 0.103);
}

// Brute force: an order is optimal when no other one is lower or equal on every counted value
// and lower on one.
std::vector<std::uint32_t> OptimasFuerzaBruta(const TConjuntoResultados& c,
                                              const std::array<bool, NumMagnitudes>& cuentan) {
  std::vector<std::uint32_t> optimas;
  const std::size_t n = c.Lista(TMagnitud::CM).size();
  for (std::size_t i = 0; i < n; ++i) {
    bool batida = false;
    for (std::size_t j = 0; j < n && !batida; ++j) {
      bool menorOIgual = true, menor = false;
      for (const TMagnitud m : Magnitudes) {
        if (!cuentan[Indice(m)]) continue;
        const double a = c.Lista(m)[j].Valor(), b = c.Lista(m)[i].Valor();
        menorOIgual = menorOIgual && a <= b;
        menor = menor || a < b;
      }
      batida = menorOIgual && menor;
    }
    if (!batida) optimas.push_back(static_cast<std::uint32_t>(i));
  }
  return optimas;
}

TEST(Pareto, IgualQueLaFuerzaBruta) {
  std::mt19937 azar(11);
  // Every subset of the four quantities that counts some.
  std::vector<std::array<bool, NumMagnitudes>> subconjuntos;
  for (unsigned bits = 1; bits < (1U << NumMagnitudes); ++bits) {
    std::array<bool, NumMagnitudes> cuentan{};
    for (std::size_t k = 0; k < NumMagnitudes; ++k)
      cuentan[k] = (bits >> k & 1U) != 0;
    subconjuntos.push_back(cuentan);
  }
  for (const std::uint32_t n : {1U, 2U, 3U, 7U, 40U, 300U}) {
    for (const int valores : {2, 5, 1000}) {  // few distinct values: many ties, equal vectors
      for (int repeticion = 0; repeticion < 4; ++repeticion) {
        std::uniform_int_distribution<int> valor(0, valores - 1);
        TConjuntoResultados c;
        c.FCombinaciones.Inicia(2, 1);
        for (std::uint32_t i = 0; i < n; ++i) {
          c.FCombinaciones.Agrega(1);
          for (TListaResultados& l : c.FResultados)
            l.emplace_back(static_cast<std::int32_t>(i), valor(azar) * 0.25);
        }
        for (const auto& cuentan : subconjuntos) {
          SCOPED_TRACE(::testing::Message()
                       << "n " << n << " valores " << valores << " cuentan " << cuentan[0]
                       << cuentan[1] << cuentan[2] << cuentan[3]);
          ASSERT_EQ(PosicionesOptimas(c, cuentan), OptimasFuerzaBruta(c, cuentan));
        }
      }
    }
  }
}

TEST(Pareto, ConjuntoReducidoDeLasOptimas) {
  // CM and IP pull against each other; 6 (70, ..., 0.7) is beaten by 2 (60, ..., 0.3).
  const TConjuntoResultados completo = Ejemplo();
  TConjuntoResultados reducido;
  CombinacionesOptimas(completo, {true, false, true}, reducido);
  // Optimal on (CM, IP): 1 (40, 0.4), 3 (45, 0.2), 4 (55, 0.1); 5 (40, 0.6) is beaten by 1.
  ASSERT_EQ(reducido.Cuenta(), 3);
  std::vector<double> cm;
  for (const TResultado& r : reducido.Lista(TMagnitud::CM))
    cm.push_back(r.Valor());
  EXPECT_EQ(cm, (std::vector<double>{40, 45, 55}));  // ascending mutual capacitance
  EXPECT_EQ(Indices(reducido.Lista(TMagnitud::IP)), (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_TRUE(reducido.Lista(TMagnitud::CP).empty());
  EXPECT_EQ(reducido.FCombinaciones.Mascara(2), completo.FCombinaciones.Mascara(4));

  // Mutual capacitance alone: the orders of its minimum, ties kept, by combination number.
  CombinacionesOptimas(completo, {true, false, false}, reducido);
  ASSERT_EQ(reducido.Cuenta(), 2);
  EXPECT_EQ(reducido.FCombinaciones.Mascara(0), completo.FCombinaciones.Mascara(1));
  EXPECT_EQ(reducido.FCombinaciones.Mascara(1), completo.FCombinaciones.Mascara(5));

  // Of a sorted set the positions follow its present order.
  TConjuntoResultados ordenado = completo;
  Ordena(ordenado, TOrden::orIPDesc);
  const std::vector<std::uint32_t> p = PosicionesOptimas(ordenado, {true, true, true});
  std::set<std::int32_t> indices;
  for (const std::uint32_t i : p)
    indices.insert(ordenado.Lista(TMagnitud::CM)[i].Indice);
  std::set<std::int32_t> esperados;
  for (const std::uint32_t i : OptimasFuerzaBruta(completo, {true, true, true}))
    esperados.insert(static_cast<std::int32_t>(i));
  EXPECT_EQ(indices, esperados);
  // Nothing counts: nothing.
  EXPECT_TRUE(PosicionesOptimas(completo, {false, false, false}).empty());
}

}  // namespace
}  // namespace kavrel
