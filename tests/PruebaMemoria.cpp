// Memory: large blocks go back to the system and the lists give back what they held.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "calc/AsignadorSinInicio.h"
#include "calc/Trabajos.h"

namespace kavrel {
namespace {

constexpr std::uint64_t MiB = std::uint64_t{1} << 20;

// Resident memory of this process, in bytes.
std::uint64_t Residente() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t total = 0;
  std::uint64_t residentes = 0;
  statm >> total >> residentes;
  return residentes * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

TEST(AsignadorSinInicio, BloquesGrandesAlineadosYAconsejados) {
  static std::vector<std::pair<void*, std::size_t>> consejos;
  consejos.clear();
  EstableceConsejoMemoria(
      [](void* bloque, std::size_t bytes) noexcept { consejos.emplace_back(bloque, bytes); });
  {
    std::vector<char, TAsignadorSinInicio<char>> pequeno(BloqueGrande - 1);
    EXPECT_TRUE(consejos.empty());
    std::vector<char, TAsignadorSinInicio<char>> grande(3 * BloqueGrande + 12345);
    ASSERT_EQ(consejos.size(), 1U);
    EXPECT_EQ(consejos[0].first, grande.data());
    EXPECT_EQ(consejos[0].second, grande.size());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(grande.data()) % BloqueGrande, 0U);
    grande.back() = 1;  // the whole block is usable
    grande.front() = 1;
  }
  EstableceConsejoMemoria(nullptr);
}

// Blocks of tens of megabytes, one after another, each written and freed: each goes back to the
// system when freed (the heap would keep a block below its growing threshold for mapping).
TEST(AsignadorSinInicio, CadaBloqueLiberadoVuelveAlSistema) {
  for (const std::uint64_t bytes : {30 * MiB, 24 * MiB, 12 * MiB}) {
    SCOPED_TRACE(bytes / MiB);
    std::uint64_t lleno = 0;
    {
      std::vector<char, TAsignadorSinInicio<char>> bloque(bytes);
      for (std::size_t i = 0; i < bloque.size(); i += 4096)
        bloque[i] = 1;
      lleno = Residente();
    }
    EXPECT_GE(lleno - std::min(lleno, Residente()), bytes / 10 * 9);
  }
}

TEST(ListaResultados, VaciarDevuelveLaMemoria) {
  TListaResultados lista;
  lista.resize(20'000'000);  // 240 MB
  for (std::size_t i = 0; i < lista.size(); ++i)
    lista[i] = TResultado(static_cast<std::int32_t>(i), 1.0);
  const std::uint64_t lleno = Residente();
  EXPECT_EQ(lista.Bytes(), 240'000'000U);
  lista.clear();
  EXPECT_TRUE(lista.empty());
  EXPECT_EQ(lista.Bytes(), 0U);
  EXPECT_GE(lleno - std::min(lleno, Residente()), 216'000'000U);
  // Emptied, it is still a list to fill.
  lista.emplace_back(0, 2.5);
  EXPECT_EQ(lista[0].Valor(), 2.5);
}

TDatosCalculo Datos(int capas) {
  TDatosCalculo d;
  d.AnchoVentana = 20;
  d.EspesorCobre = 0.2;
  d.EspesorAislante = 0.1;
  d.PermisividadRelAislante = 4;
  d.LongMediaEspira = 60;
  d.AnchoColCentral = 10;
  d.LongColCentral = 20;
  d.Vin = 400;
  d.Vout = 48;
  d.VueltasPri.assign(static_cast<std::size_t>(capas), 3);
  d.VueltasSec.assign(static_cast<std::size_t>(capas), 3);
  return d;
}

// A small design after a large one holds what the small one needs, and the memory of the large
// one is back with the system.
TEST(ListasCalculo, UnDisenoPequenoTrasUnoGrandeNoGuardaSuMemoria) {
  TListasCalculo listas;
  TControl control;
  auto ejecuta = [&](int capas) {
    TEntradasTrabajo e;
    e.NPri = e.NSec = capas;
    e.Datos = Datos(capas);
    for (const TTrabajo t : {TTrabajo::Generacion, TTrabajo::CapacidadMutua,
                             TTrabajo::CapacidadPropia, TTrabajo::InductanciaParasita})
      ASSERT_EQ(EjecutaTrabajo(t, e, listas, control), TFin::Completo);
  };
  ejecuta(12);  // 2,704,156 combinations: 10.8 MB of them and 3 x 32.4 MB of results
  const std::uint64_t grande = MemoriaListas(listas);
  EXPECT_EQ(grande, 2'704'156U * (4 + 3 * 12));
  const std::uint64_t lleno = Residente();
  ejecuta(2);  // 6 combinations
  EXPECT_EQ(MemoriaListas(listas), 6U * (4 + 3 * 12));
  EXPECT_GE(lleno - std::min(lleno, Residente()), grande / 10 * 9);
  // The same layer counts again keep their lists' storage.
  const TResultado* antes = listas.FCMutuas.data();
  ejecuta(2);
  EXPECT_EQ(listas.FCMutuas.data(), antes);
  listas.FCombinaciones.Vacia();
  EXPECT_EQ(listas.FCombinaciones.Bytes(), 0U);
}

}  // namespace
}  // namespace kavrel
