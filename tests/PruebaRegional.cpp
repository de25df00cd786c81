// The decimal separator of the user's locale, found from the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "calc/Regional.h"

namespace kavrel {
namespace {

TEST(Regional, SeparadorDeCadaLocale) {
  const struct {
    const char* nombre;
    char separador;
  } casos[] = {
      {"", '.'},
      {"C", '.'},
      {"POSIX", '.'},
      {"C.UTF-8", '.'},
      {"es_ES.UTF-8", ','},
      {"es", ','},
      {"es_MX.UTF-8", '.'},
      {"es_419", '.'},
      {"es_DE", ','},  // a territory the language does not list: the language's own
      {"en_US.UTF-8", '.'},
      {"en_DE.UTF-8", ','},
      {"de_AT@euro", ','},
      {"de_CH", '.'},
      {"de-CH", '.'},
      {"pt_BR.ISO-8859-1", ','},
      {"sr_Latn_RS", ','},
      {"fr_CA.UTF-8", ','},
      {"xx_YY", '.'},
      {"zz", '.'},
      {"fa_IR", '.'},  // neither: its own separator
  };
  for (const auto& caso : casos)
    EXPECT_EQ(SeparadorDecimalDe(caso.nombre), caso.separador) << '"' << caso.nombre << '"';
}

// Sets the three variables for one check and puts them back afterwards.
class TEntorno {
 public:
  TEntorno(const char* todo, const char* numerico, const char* lengua) {
    Pon("LC_ALL", todo);
    Pon("LC_NUMERIC", numerico);
    Pon("LANG", lengua);
  }
  ~TEntorno() {
    for (const auto& [nombre, valor] : FAntes) {
      if (valor)
        setenv(nombre.c_str(), valor->c_str(), 1);
      else
        unsetenv(nombre.c_str());
    }
  }

 private:
  void Pon(const char* nombre, const char* valor) {
    const char* antes = std::getenv(nombre);
    FAntes.emplace_back(nombre, antes ? std::optional<std::string>(antes) : std::nullopt);
    if (valor)
      setenv(nombre, valor, 1);
    else
      unsetenv(nombre);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> FAntes;
};

TEST(Regional, VariablesEnOrden) {
  {
    const TEntorno e(nullptr, nullptr, nullptr);
    EXPECT_EQ(SeparadorDecimalSistema(), '.');
  }
  {
    const TEntorno e(nullptr, nullptr, "es_ES.UTF-8");
    EXPECT_EQ(SeparadorDecimalSistema(), ',');
  }
  {
    const TEntorno e(nullptr, "en_GB.UTF-8", "es_ES.UTF-8");  // LC_NUMERIC before LANG
    EXPECT_EQ(SeparadorDecimalSistema(), '.');
  }
  {
    const TEntorno e("de_DE.UTF-8", "en_GB.UTF-8", "C");  // LC_ALL before both
    EXPECT_EQ(SeparadorDecimalSistema(), ',');
  }
  {
    const TEntorno e("", "", "pt_BR.UTF-8");  // empty values do not count
    EXPECT_EQ(SeparadorDecimalSistema(), ',');
  }
}

}  // namespace
}  // namespace kavrel
