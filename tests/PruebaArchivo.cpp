// The design file: writing, reading, refusals and a fuzz run of the reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/ArchivoDiseno.h"
#include "tests/apoyo/Ayudas.h"

namespace kavrel {
namespace {

using pruebas::DisenoValido;
using pruebas::TRegistroMensajes;

namespace fs = std::filesystem;

// The design of the example: two primary layers of 20 and 15 turns, one secondary of 4.
const std::string Ejemplo =
    "10\r\n0.2\r\n0.1\r\n4\r\n50\r\n8\r\n20\r\n100\r\n50\r\n100\r\ntrue\r\nfalse\r\n"
    "2\r\n1\r\n20\r\n15\r\n4\r\n";

// Every field and layer of two designs, the winding type aside.
void MismosDatos(const TTransformador& a, const TTransformador& b) {
  for (int c = 0; c < NumCampos; ++c)
    EXPECT_EQ(a.Texto(static_cast<TCampo>(c)), b.Texto(static_cast<TCampo>(c))) << c;
  EXPECT_EQ(a.Propia(), b.Propia());
  EXPECT_EQ(a.Parasita(), b.Parasita());
  EXPECT_EQ(a.Capas(TDevanado::Primario), b.Capas(TDevanado::Primario));
  EXPECT_EQ(a.Capas(TDevanado::Secundario), b.Capas(TDevanado::Secundario));
}

class ArchivoDiseno : public ::testing::Test {
 protected:
  void SetUp() override {
    FCarpeta =
        fs::temp_directory_path() /
        ("kavrel-pruebas-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FCarpeta);
    fs::create_directories(FCarpeta);
  }
  void TearDown() override { fs::remove_all(FCarpeta); }

  fs::path Escribe(const std::string& nombre, const std::string& bytes) {
    const fs::path ruta = FCarpeta / nombre;
    std::ofstream(ruta, std::ios::binary) << bytes;
    return ruta;
  }
  static std::string Lee(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }

  fs::path FCarpeta;
};

TEST_F(ArchivoDiseno, EscribeElFormato) {
  TTransformador d = DisenoValido();
  d.SetCapas(TDevanado::Primario, {"20", "15"});
  d.SetCapas(TDevanado::Secundario, {"4"});
  d.SetParasita(false);
  EXPECT_EQ(TextoArchivo(d), Ejemplo);
}

TEST_F(ArchivoDiseno, IdaYVueltaConservaTodoMenosElTipoDeBobinado) {
  TTransformador d = DisenoValido();
  d.SetTexto(TCampo::Vin, " 012");        // written and read unchanged
  d.SetTexto(TCampo::Pmax, "");           // an empty field is an empty line
  d.SetTexto(TCampo::Vout, "48,5 V ñ€");  // any text, also non-ASCII
  d.SetCapas(TDevanado::Primario, {"012", " 7", "-3", "x"});
  d.SetCapas(TDevanado::Secundario, std::vector<std::string>(MaxCapas, "9"));
  d.SetPropia(false);
  d.SetBobinado(BobinadoRectangular);
  TRegistroMensajes registro;
  const fs::path ruta = FCarpeta / "diseno.KVR";
  ASSERT_TRUE(GuardaArchivo(ruta, d, registro));

  TTransformador leido;
  leido.SetBobinado(BobinadoCilindrico);
  leido.BajaMarcas();
  leido.SetCapasCambiadas(false);
  ASSERT_TRUE(LeeArchivo(ruta, leido, registro));
  EXPECT_TRUE(registro.Mensajes.empty());
  MismosDatos(leido, d);
  EXPECT_EQ(leido.Bobinado(), BobinadoCilindrico);
  for (int c = 0; c < NumCampos; ++c)
    EXPECT_TRUE(leido.Modificado(static_cast<TCampo>(c)));
  EXPECT_TRUE(leido.CapasCambiadas());
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(FCarpeta), fs::directory_iterator()), 1);
}

TEST_F(ArchivoDiseno, FinesDeLineaYUltimaLineaSinFin) {
  std::string lf = Ejemplo;
  for (std::size_t p; (p = lf.find('\r')) != std::string::npos;)
    lf.erase(p, 1);
  const std::string sinFinal = Ejemplo.substr(0, Ejemplo.size() - 2);
  const std::string extra = Ejemplo + "lineas\r\nde mas\r\n";
  const std::string bom = "\xEF\xBB\xBF" + Ejemplo;
  for (const std::string& bytes : {Ejemplo, lf, sinFinal, extra, bom}) {
    TTransformador d;
    ASSERT_EQ(InterpretaArchivo(bytes, d), std::nullopt);
    EXPECT_EQ(d.Texto(TCampo::AnchoVentana), "10");
    EXPECT_EQ(d.Texto(TCampo::Pmax), "100");
    EXPECT_TRUE(d.Propia());
    EXPECT_FALSE(d.Parasita());
    EXPECT_EQ(d.Capas(TDevanado::Primario), (std::vector<std::string>{"20", "15"}));
    EXPECT_EQ(d.Capas(TDevanado::Secundario), std::vector<std::string>{"4"});
  }
}

TEST_F(ArchivoDiseno, TrueSoloEnMinusculas) {
  for (const char* texto : {"True", "TRUE", "true ", "1", ""}) {
    std::string bytes = Ejemplo;
    bytes.replace(bytes.find("true"), 4, texto);
    TTransformador d;
    ASSERT_EQ(InterpretaArchivo(bytes, d), std::nullopt) << texto;
    EXPECT_FALSE(d.Propia()) << texto;
  }
}

TEST_F(ArchivoDiseno, PaginaDeCodigosDeWindows) {
  // "4 µm" and "ñ" written by Windows in code page 1252, with CR LF.
  std::string bytes = Ejemplo;
  bytes.replace(0, 2, "4 \xB5m");
  bytes.replace(bytes.find("\r\n100\r\ntrue"), 5, "\r\n\xF1\x80");
  TTransformador d;
  ASSERT_EQ(InterpretaArchivo(bytes, d), std::nullopt);
  EXPECT_EQ(d.Texto(TCampo::AnchoVentana), "4 µm");
  EXPECT_EQ(d.Texto(TCampo::Pmax), "ñ€");
}

TEST_F(ArchivoDiseno, RechazaLoQueNoEsDelFormatoSinTocarElDiseno) {
  auto cambia = [](std::size_t linea, const std::string& texto) {
    std::vector<std::string> lineas;
    std::istringstream in(Ejemplo);
    for (std::string l; std::getline(in, l);)
      lineas.push_back(l);
    lineas.at(linea - 1) = texto + "\r";
    std::string s;
    for (const auto& l : lineas)
      s += l + "\n";
    return s;
  };
  const std::string prefijo = "El archivo seleccionado no es un diseño de Kavrel 1.0 válido: ";
  struct Caso {
    const char* nombre;
    std::string bytes;
    std::string mensaje;
  };
  const Caso casos[] = {
      {"vacio", "", prefijo + "tiene 0 líneas y se esperaban 14."},
      {"corto", Ejemplo.substr(0, 40), prefijo + "tiene 10 líneas y se esperaban 14."},
      {"faltan capas", Ejemplo.substr(0, Ejemplo.size() - 3),
       prefijo + "tiene 16 líneas y se esperaban 17."},
      {"cuenta no entera", cambia(13, "2.5"),
       prefijo + "la línea 13 debe tener el número de capas del primario, un número entero de "
                 "1 a 25."},
      {"cuenta cero", cambia(14, "0"),
       prefijo + "la línea 14 debe tener el número de capas del secundario, un número entero "
                 "de 1 a 25."},
      {"cuenta 26", cambia(13, "26"),
       prefijo + "la línea 13 debe tener el número de capas del primario, un número entero de "
                 "1 a 25."},
      {"cuenta vacia", cambia(14, ""),
       prefijo + "la línea 14 debe tener el número de capas del secundario, un número entero "
                 "de 1 a 25."},
      {"linea larga", cambia(3, std::string(253, '1')),
       prefijo + "la línea 3 tiene más de 252 caracteres."},
      {"byte nulo", cambia(2, std::string("0.2\0", 4)),
       prefijo + "la línea 2 contiene caracteres que no son texto."},
      {"retorno suelto", cambia(16, "1\r5"),
       prefijo + "la línea 16 contiene caracteres que no son texto."},
      {"byte sin caracter en 1252", cambia(17, "4\x81"),
       prefijo + "la línea 17 contiene caracteres que no son texto."},
      {"binario", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
       prefijo + "la línea 2 contiene caracteres que no son texto."},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    TTransformador d = DisenoValido();
    d.BajaMarcas();
    d.SetCapasCambiadas(false);
    const TTransformador antes = d;
    TRegistroMensajes registro;
    EXPECT_FALSE(LeeArchivo(Escribe("malo.KVR", caso.bytes), d, registro));
    EXPECT_EQ(registro.Unico(), caso.mensaje);
    MismosDatos(d, antes);
    EXPECT_FALSE(d.AlgunoModificado());
    EXPECT_FALSE(d.CapasCambiadas());
  }
  // Exactly 252 characters, counted as characters, are fine.
  TTransformador d;
  EXPECT_EQ(InterpretaArchivo(cambia(3, std::string(252, 'a')), d), std::nullopt);
  std::string enes;
  for (int i = 0; i < 252; ++i)
    enes += "ñ";
  EXPECT_EQ(InterpretaArchivo(cambia(3, enes), d), std::nullopt);
}

TEST_F(ArchivoDiseno, ArchivosQueNoSePuedenAbrir) {
  TRegistroMensajes registro;
  TTransformador d = DisenoValido();
  EXPECT_FALSE(LeeArchivo(FCarpeta / "no-existe.KVR", d, registro));
  EXPECT_FALSE(LeeArchivo(FCarpeta, d, registro));
  EXPECT_FALSE(GuardaArchivo(FCarpeta / "no-existe" / "x.KVR", d, registro));
  ASSERT_EQ(registro.Mensajes.size(), 3U);
  for (const auto& m : registro.Mensajes) {
    EXPECT_EQ(m.Texto, "No se ha podido abrir el archivo solicitado");
    EXPECT_EQ(m.Titulo, "Error...");
    EXPECT_EQ(m.Icono, TIcono::Error);
  }
}

TEST_F(ArchivoDiseno, GuardarSustituyeElArchivoEntero) {
  const fs::path ruta = Escribe("d.KVR", std::string(5000, 'x'));
  fs::permissions(ruta, fs::perms::owner_read | fs::perms::owner_write);
  TRegistroMensajes registro;
  ASSERT_TRUE(GuardaArchivo(ruta, DisenoValido(), registro));
  EXPECT_EQ(Lee(ruta), TextoArchivo(DisenoValido()));
  EXPECT_EQ(fs::status(ruta).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ArchivoDiseno, UnFalloAlGuardarConservaElArchivoAnterior) {
  // A target that cannot be replaced (a non-empty folder of that name): the write fails after
  // the temporary file was written, and nothing is left behind.
  const fs::path ruta = FCarpeta / "ocupado.KVR";
  fs::create_directories(ruta / "dentro");
  TRegistroMensajes registro;
  EXPECT_FALSE(GuardaArchivo(ruta, DisenoValido(), registro));
  EXPECT_EQ(registro.Unico(),
            "No se ha podido guardar el archivo solicitado; su contenido anterior se conserva");
  EXPECT_TRUE(fs::is_directory(ruta / "dentro"));
  EXPECT_EQ(std::distance(fs::directory_iterator(FCarpeta), fs::directory_iterator()), 1);
}

// Mutated files never crash the reader, and a refused one leaves the design as it was.
TEST(ArchivoDisenoFuzz, MutacionesAleatorias) {
  std::mt19937 azar(1213);
  auto entre = [&](std::size_t a, std::size_t b) {
    return std::uniform_int_distribution<std::size_t>(a, b)(azar);
  };
  const std::string semillas[] = {Ejemplo, TextoArchivo(DisenoValido())};
  int aceptados = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string bytes = semillas[i % 2];
    for (std::size_t cambios = entre(1, 6); cambios > 0; --cambios) {
      const std::size_t p = entre(0, bytes.size());
      switch (entre(0, 4)) {
        case 0:  // flip a byte
          if (p < bytes.size()) bytes[p] = static_cast<char>(entre(0, 255));
          break;
        case 1:  // insert bytes
          bytes.insert(p, entre(1, 300), static_cast<char>(entre(0, 255)));
          break;
        case 2:  // cut the rest
          bytes.resize(p);
          break;
        case 3:  // erase some
          if (p < bytes.size()) bytes.erase(p, entre(1, 8));
          break;
        default:  // change a digit of a count
          if (p < bytes.size()) bytes[p] = static_cast<char>('0' + entre(0, 9));
          break;
      }
    }
    TTransformador d = DisenoValido();
    d.BajaMarcas();
    const TTransformador antes = d;
    if (InterpretaArchivo(bytes, d) == std::nullopt) {
      ++aceptados;
      ASSERT_GE(d.NumCapas(TDevanado::Primario), 1);
      ASSERT_LE(d.NumCapas(TDevanado::Primario), MaxCapas);
      ASSERT_GE(d.NumCapas(TDevanado::Secundario), 1);
      ASSERT_LE(d.NumCapas(TDevanado::Secundario), MaxCapas);
    } else {
      ASSERT_FALSE(d.AlgunoModificado());
      ASSERT_EQ(TextoArchivo(d), TextoArchivo(antes));
    }
  }
  // Both outcomes were exercised.
  EXPECT_GT(aceptados, 100);
  EXPECT_LT(aceptados, 19900);
}

}  // namespace
}  // namespace kavrel
