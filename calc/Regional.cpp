#include "calc/Regional.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace kavrel {

namespace {

// Languages whose usual separator is the comma.
constexpr std::string_view LenguasConComa[] = {
    "af",  "agq", "ast", "az",  "bas", "be",  "bg",  "br",  "bs",  "ca",  "cs", "da",  "de",
    "dsb", "dua", "dyo", "el",  "eo",  "es",  "et",  "eu",  "ewo", "ff",  "fi", "fo",  "fr",
    "fur", "fy",  "gl",  "hr",  "hsb", "hu",  "hy",  "ia",  "id",  "is",  "it", "jgo", "jv",
    "ka",  "kab", "kea", "kgp", "kk",  "kkj", "kl",  "km",  "ksf", "ksh", "ku", "ky",  "lb",
    "ln",  "lo",  "lt",  "lu",  "lv",  "mgh", "mk",  "mua", "nb",  "nds", "nl", "nmg", "nn",
    "nnh", "os",  "pl",  "pt",  "rn",  "ro",  "ru",  "rw",  "sah", "sc",  "se", "seh", "sg",
    "shi", "sk",  "sl",  "smn", "sq",  "sr",  "su",  "sv",  "tg",  "tk",  "tr", "tt",  "tzm",
    "uk",  "uz",  "vi",  "wae", "wo",  "yav", "yrl", "zgh"};

// Territories whose separator is not their language's usual one.
constexpr std::pair<std::string_view, char> Excepciones[] = {
    {"ar_DZ", ','}, {"ar_LY", ','}, {"ar_MA", ','}, {"ar_TN", ','}, {"az_IR", '.'},  {"de_CH", '.'},
    {"de_LI", '.'}, {"en_AT", ','}, {"en_BE", ','}, {"en_DE", ','}, {"en_DK", ','},  {"en_FI", ','},
    {"en_NL", ','}, {"en_SE", ','}, {"en_SI", ','}, {"en_ZA", ','}, {"es_419", '.'}, {"es_BR", '.'},
    {"es_BZ", '.'}, {"es_CU", '.'}, {"es_DO", '.'}, {"es_GT", '.'}, {"es_HN", '.'},  {"es_MX", '.'},
    {"es_NI", '.'}, {"es_PA", '.'}, {"es_PE", '.'}, {"es_PR", '.'}, {"es_SV", '.'},  {"es_US", '.'},
    {"it_CH", '.'}, {"ms_BN", ','}, {"ms_ID", ','}, {"qu_BO", ','}, {"sw_CD", ','},  {"uz_AF", '.'},
};

}  // namespace

char SeparadorDecimalDe(std::string_view nombre) {
  // language[_script][_territory][.codeset][@modifier]
  nombre = nombre.substr(0, nombre.find_first_of(".@"));
  std::string_view lengua = nombre.substr(0, nombre.find_first_of("_-"));
  std::string_view territorio;
  for (std::string_view resto = nombre.substr(lengua.size()); !resto.empty();) {
    resto.remove_prefix(1);  // the separator
    const std::string_view parte = resto.substr(0, resto.find_first_of("_-"));
    if (parte.size() != 4) territorio = parte;  // four letters are a script
    resto.remove_prefix(parte.size());
  }
  if (!territorio.empty()) {
    const std::string clave = std::string(lengua) + "_" + std::string(territorio);
    for (const auto& [nombreExcepcion, separador] : Excepciones)
      if (nombreExcepcion == clave) return separador;
  }
  for (const std::string_view conComa : LenguasConComa)
    if (conComa == lengua) return ',';
  return '.';
}

char SeparadorDecimalSistema() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* valor = std::getenv(variable);
    if (valor != nullptr && *valor != '\0') return SeparadorDecimalDe(valor);
  }
  return '.';
}

}  // namespace kavrel
