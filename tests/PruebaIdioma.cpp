// The language of the process, chosen from the environment, and the sentences made of pieces.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "calc/Idioma.h"

namespace kavrel {
namespace {

// English for the life of the object; Spanish, the process's default, again afterwards.
class TEnIngles {
 public:
  TEnIngles() { EstableceIdioma(TIdioma::Ingles); }
  ~TEnIngles() { EstableceIdioma(TIdioma::Espanol); }
  TEnIngles(const TEnIngles&) = delete;
  TEnIngles& operator=(const TEnIngles&) = delete;
};

TEST(Idioma, DelEntorno) {
  using V = std::map<std::string, std::string>;
  const auto es = TIdioma::Espanol;
  const auto en = TIdioma::Ingles;
  const struct {
    const char* nombre;
    V variables;
    TIdioma idioma;
  } casos[] = {
      {"nada", {}, es},
      {"C", {{"LANG", "C"}}, es},
      {"C.UTF-8", {{"LANG", "C.UTF-8"}}, es},
      {"POSIX", {{"LANG", "POSIX"}}, es},
      {"es_ES.UTF-8", {{"LANG", "es_ES.UTF-8"}}, es},
      {"es", {{"LANG", "es"}}, es},
      {"es_MX", {{"LANG", "es_MX"}}, es},
      {"en_US.UTF-8", {{"LANG", "en_US.UTF-8"}}, en},
      {"de_DE.UTF-8", {{"LANG", "de_DE.UTF-8"}}, en},
      {"pt_BR", {{"LANG", "pt_BR"}}, en},
      {"LC_ALL sobre LANG", {{"LC_ALL", "en_US.UTF-8"}, {"LANG", "es_ES.UTF-8"}}, en},
      {"LC_ALL=C sobre LANG", {{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, es},
      {"LC_ALL vacio", {{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}}, en},
      {"LC_MESSAGES sobre LANG", {{"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, es},
      {"LC_MESSAGES=C sobre LANG", {{"LC_MESSAGES", "C.UTF-8"}, {"LANG", "fr_FR"}}, es},
      {"LC_ALL sobre LC_MESSAGES", {{"LC_ALL", "de_AT"}, {"LC_MESSAGES", "es_ES"}}, en},
      {"LANGUAGE=fr:es con LANG=de_DE", {{"LANGUAGE", "fr:es"}, {"LANG", "de_DE.UTF-8"}}, es},
      {"LANGUAGE=en con LANG=es_ES", {{"LANGUAGE", "en"}, {"LANG", "es_ES.UTF-8"}}, en},
      {"LANGUAGE=en_GB:es con LANG=es_ES", {{"LANGUAGE", "en_GB:es"}, {"LANG", "es_ES"}}, en},
      {"LANGUAGE sin es ni en: la del locale",
       {{"LANGUAGE", "fr:de"}, {"LANG", "es_ES.UTF-8"}},
       es},
      {"LANGUAGE vacio", {{"LANGUAGE", ""}, {"LANG", "es_ES.UTF-8"}}, es},
      {"LANGUAGE con LANG=C (ignorado)", {{"LANGUAGE", "en"}, {"LANG", "C"}}, es},
      {"LANGUAGE con LC_ALL=C.UTF-8 (ignorado)",
       {{"LANGUAGE", "en:es"}, {"LC_ALL", "C.UTF-8"}, {"LANG", "es_ES"}},
       es},
      {"LANGUAGE sin locale (ignorado)", {{"LANGUAGE", "en"}}, es},
  };
  for (const auto& caso : casos) {
    const TIdioma idioma = IdiomaDelEntorno([&](const char* nombre) -> const char* {
      const auto v = caso.variables.find(nombre);
      return v == caso.variables.end() ? nullptr : v->second.c_str();
    });
    EXPECT_EQ(idioma, caso.idioma) << caso.nombre;
  }
}

TEST(Idioma, RellenaCadaIdiomaConSusPiezas) {
  // English puts the pieces in another order.
  const TTexto plantilla{"%1 de %2", "%2's %1"};
  EXPECT_EQ(Rellena(plantilla, {"capa", "primario"}), "capa de primario");
  {
    const TEnIngles ingles;
    EXPECT_EQ(Rellena(plantilla, {"layer", "primary"}), "primary's layer");
  }
  EXPECT_EQ(Rellena({"%1 y %1", ""}, {"a"}), "a y a");
  // A piece goes in as it is: a slot inside it is no slot.
  EXPECT_EQ(Rellena({"%1 %2", ""}, {"%2", "b"}), "%2 b");
  EXPECT_EQ(Rellena({"--media %1 (P %)", ""}, {"CM:0"}), "--media CM:0 (P %)");
  // A slot without its piece, or that is not one, stays.
  EXPECT_EQ(Rellena({"%1 %3 %0 %", ""}, {"a", "b"}), "a %3 %0 %");
  EXPECT_EQ(Rellena({"sin huecos", ""}, {"a"}), "sin huecos");
}

}  // namespace
}  // namespace kavrel
