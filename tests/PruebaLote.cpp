// kavrel-batch end to end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ArchivoDiseno.h"
#include "calc/CapacidadesMutuas.h"
#include "calc/CapacidadesPropias.h"
#include "calc/GeneradorCombinaciones.h"
#include "calc/InductanciasParasitas.h"
#include "tests/apoyo/CarpetaTemporal.h"

namespace kavrel {
namespace {

namespace fs = std::filesystem;

struct TSalida {
  int Estado = -1;
  std::string Salida;
  std::string Errores;
};

class Lote : public ::testing::Test {
 protected:
  std::string Archivo(const std::string& bytes) {
    fs::path ruta = FCarpeta / "d";
    ruta += std::to_string(FArchivos++);
    ruta += ".KVR";
    std::ofstream(ruta, std::ios::binary) << bytes;
    return Cita(ruta);
  }

  // A path quoted for the shell.
  static std::string Cita(const fs::path& ruta) {
    std::string citado = "'";
    citado.append(ruta.string()).append("'");
    return citado;
  }

  // Runs the tool with 'argumentos' (already quoted for the shell) and an environment prefix. A
  // run that has not ended after a minute is stopped (status 124), so that a hang fails the test.
  // The standard output goes to 'destino' when one is given (and then reads back empty).
  TSalida Ejecuta(const std::string& argumentos, const std::string& entorno = "LC_ALL=C LANG=C",
                  const std::string& destino = "") {
    const fs::path out = destino.empty() ? FCarpeta / "out.txt" : fs::path(destino);
    const fs::path err = FCarpeta / "err.txt";
    const std::string orden = "env " + entorno + " timeout 60 '" + KAVREL_LOTE + "' " + argumentos +
                              " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int estado = std::system(orden.c_str());
    TSalida s;
    s.Estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    auto lee = [](const fs::path& p) {
      std::ifstream f(p, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(f), {});
    };
    s.Salida = destino.empty() ? lee(out) : "";
    s.Errores = lee(err);
    return s;
  }

  pruebas::TCarpetaTemporal FCarpetaTemporal{"lote"};
  const fs::path FCarpeta = FCarpetaTemporal.Ruta();
  int FArchivos = 0;
};

std::string Diseno(const char* separador, const char* propia) {
  const std::string s = separador;
  return "10\r\n0" + s + "2\r\n0" + s + "1\r\n4\r\n50\r\n8\r\n20\r\n100\r\n50\r\n100\r\n" + propia +
         "\r\ntrue\r\n2\r\n1\r\n4\r\n2\r\n3\r\n";
}

std::vector<std::vector<std::string>> Filas(const std::string& csv) {
  std::vector<std::vector<std::string>> filas;
  std::istringstream in(csv);
  for (std::string linea; std::getline(in, linea);) {
    std::vector<std::string> campos;
    std::size_t inicio = 0;
    for (std::size_t p; (p = linea.find(',', inicio)) != std::string::npos; inicio = p + 1)
      campos.push_back(linea.substr(inicio, p - inicio));
    campos.push_back(linea.substr(inicio));
    filas.push_back(campos);
  }
  return filas;
}

double Numero(const std::string& s) {
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  EXPECT_TRUE(r.ec == std::errc() && r.ptr == s.data() + s.size()) << s;
  return v;
}

TEST_F(Lote, CsvConLosValoresExactosDelNucleo) {
  const TSalida s = Ejecuta("--cilindrico " + Archivo(Diseno(".", "true")));
  ASSERT_EQ(s.Estado, 0) << s.Errores;
  EXPECT_EQ(s.Errores, "");
  const auto filas = Filas(s.Salida);
  ASSERT_EQ(filas.size(), 4U);
  EXPECT_EQ(filas[0], (std::vector<std::string>{"numero", "orden", "cm_pF", "cp_pF", "ip_uH"}));

  // The same file read by the core, as the tool reads it.
  TTransformador diseno;
  diseno.SetBobinado(BobinadoCilindrico);
  ASSERT_EQ(InterpretaArchivo(Diseno(".", "true"), diseno), std::nullopt);
  const TDatosCalculo d = diseno.DatosCalculo('.');
  TListaCombinaciones c;
  TControl control;
  GeneraCombinaciones(2, 1, c, control);
  const char* ordenes[] = {"S0 P P", "P S0 P", "P P S0"};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& f = filas[i + 1];
    ASSERT_EQ(f.size(), 5U);
    EXPECT_EQ(f[0], std::to_string(i));
    EXPECT_EQ(f[1], ordenes[i]);
    const std::uint64_t m = c.Mascara(static_cast<std::int64_t>(i));
    EXPECT_EQ(Numero(f[2]), TModeloCapacidadMutua(d).Capacidad(m));
    EXPECT_EQ(Numero(f[3]), TModeloCapacidadPropia(d).Capacidad(m));
    EXPECT_EQ(Numero(f[4]), TModeloInductancia(d).Inductancia(m));
  }
  EXPECT_NEAR(Numero(filas[2][2]), 101.0929, 5e-5);
}

TEST_F(Lote, MagnitudNoSeleccionadaYSeparadorComa) {
  // Line 11 "false": no self capacitance; a Spanish locale reads "0,2".
  const TSalida s = Ejecuta(Archivo(Diseno(",", "false")), "LC_ALL= LANG=es_ES.UTF-8");
  ASSERT_EQ(s.Estado, 0) << s.Errores;
  const auto filas = Filas(s.Salida);
  ASSERT_EQ(filas.size(), 4U);
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_NE(filas[i][2], "");
    EXPECT_EQ(filas[i][3], "");
    EXPECT_NE(filas[i][4], "");
  }
  // The same file with the point as separator is refused.
  const TSalida c = Ejecuta(Archivo(Diseno(",", "false")));
  EXPECT_EQ(c.Estado, 1);
  EXPECT_EQ(c.Errores, "Detectados datos no numéricos\n");
}

TEST_F(Lote, Resumen) {
  const TSalida s = Ejecuta("--resumen " + Archivo(Diseno(".", "true")));
  ASSERT_EQ(s.Estado, 0) << s.Errores;
  EXPECT_NE(s.Salida.find("Combinaciones: 3\n"), std::string::npos) << s.Salida;
  EXPECT_NE(s.Salida.find("Capacidad mutua (pF)\n  mínimo: 75.45123  (combinación 0: S0 P P)\n"
                          "  máximo: 101.0929  (combinación 1: P S0 P)\n"),
            std::string::npos)
      << s.Salida;
  EXPECT_NE(s.Salida.find("Capacidad propia (pF)"), std::string::npos);
  EXPECT_NE(s.Salida.find("Inductancia parásita (uH)"), std::string::npos);
}

TEST_F(Lote, ErroresYUso) {
  const std::string cero = Diseno(".", "true").substr(1);  // "0" in the window width
  const TSalida rechazado = Ejecuta(Archivo(cero));
  EXPECT_EQ(rechazado.Estado, 1);
  EXPECT_EQ(rechazado.Errores, "El \"Ancho de ventana\" debe ser mayor que 0\n");
  EXPECT_EQ(rechazado.Salida, "");

  const TSalida noExiste = Ejecuta((FCarpeta / "no.KVR").string());
  EXPECT_EQ(noExiste.Estado, 1);
  EXPECT_EQ(noExiste.Errores, "No se ha podido abrir el archivo solicitado\n");

  // A named pipe nobody writes to is refused at once instead of waited on.
  const fs::path tuberia = FCarpeta / "p.KVR";
  ASSERT_EQ(::mkfifo(tuberia.c_str(), 0666), 0);
  const TSalida enEspera = Ejecuta(Cita(tuberia));
  EXPECT_EQ(enEspera.Estado, 1);
  EXPECT_EQ(enEspera.Errores, "No se ha podido abrir el archivo solicitado\n");

  const TSalida malo = Ejecuta(Archivo("10\r\n"));
  EXPECT_EQ(malo.Estado, 1);
  EXPECT_NE(malo.Errores.find("no es un diseño de Kavrel 1.0 válido"), std::string::npos);

  // Output that cannot be written is an error, not a short file and success.
  for (const char* argumentos : {"", "--resumen "}) {
    const TSalida lleno =
        Ejecuta(argumentos + Archivo(Diseno(".", "true")), "LC_ALL=C", "/dev/full");
    EXPECT_EQ(lleno.Estado, 1) << argumentos;
    EXPECT_EQ(lleno.Errores, "No se ha podido escribir la salida\n") << argumentos;
  }

  for (const char* argumentos :
       {"", "--tabla x.KVR", "a.KVR b.KVR", "--cilindrico --rectangular x.KVR"}) {
    const TSalida uso = Ejecuta(argumentos);
    EXPECT_EQ(uso.Estado, 2) << argumentos;
    EXPECT_NE(uso.Errores.find("Uso: kavrel-batch"), std::string::npos) << argumentos;
  }
}

TEST_F(Lote, Version) {
  const TSalida version = Ejecuta("--version");
  EXPECT_EQ(version.Estado, 0);
  EXPECT_EQ(version.Salida, "kavrel-batch 1.0\n");
  EXPECT_EQ(version.Errores, "");
}

}  // namespace
}  // namespace kavrel
