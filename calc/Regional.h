// The decimal separator of the user's regional settings, found without any toolkit, so that
// the program and the batch tool read and write numbers the same way.
#pragma once

#include <string_view>

namespace kavrel {

// The decimal separator of the locale named 'nombre' as the environment names locales
// ("es_ES.UTF-8", "de_AT@euro", "pt-BR", "C"): ',' or '.'. Locales whose separator is neither
// give '.'. Unknown locales give '.', an unknown territory of a known language that language's
// usual separator. The table is the toolkit's locale data (CLDR), so that the result is the one
// the program's windows show.
char SeparadorDecimalDe(std::string_view nombre);

// The decimal separator of this process's numeric locale: LC_ALL, else LC_NUMERIC, else LANG,
// else the C locale.
char SeparadorDecimalSistema();

}  // namespace kavrel
