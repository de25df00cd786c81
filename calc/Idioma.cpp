#include "calc/Idioma.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace kavrel {

namespace {

std::atomic<TIdioma> GIdioma{TIdioma::Espanol};

// The language part of a locale or language name: "es" of "es_ES.UTF-8", "en" of "en-GB".
std::string_view Lengua(std::string_view nombre) {
  return nombre.substr(0, nombre.find_first_of("_-.@"));
}

bool SinIdioma(std::string_view locale) {
  return locale.empty() || locale == "POSIX" || Lengua(locale) == "C";
}

}  // namespace

TIdioma IdiomaDelEntorno(const std::function<const char*(const char*)>& variable) {
  auto lee = [&](const char* nombre) -> std::string_view {
    const char* valor = variable ? variable(nombre) : std::getenv(nombre);
    return valor != nullptr ? valor : "";
  };
  std::string_view locale;
  for (const char* nombre : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = lee(nombre);
    if (!locale.empty()) break;
  }
  if (SinIdioma(locale)) return TIdioma::Espanol;
  std::string_view lista = lee("LANGUAGE");
  while (!lista.empty()) {
    const std::size_t fin = lista.find(':');
    const std::string_view lengua = Lengua(lista.substr(0, fin));
    if (lengua == "es") return TIdioma::Espanol;
    if (lengua == "en") return TIdioma::Ingles;
    lista = fin == std::string_view::npos ? std::string_view() : lista.substr(fin + 1);
  }
  return Lengua(locale) == "es" ? TIdioma::Espanol : TIdioma::Ingles;
}

TIdioma Idioma() noexcept {
  return GIdioma.load(std::memory_order_relaxed);
}

void EstableceIdioma(TIdioma idioma) noexcept {
  GIdioma.store(idioma, std::memory_order_relaxed);
}

std::string Rellena(const TTexto& plantilla, std::initializer_list<std::string> piezas) {
  const std::string_view texto = plantilla.c_str();
  std::string s;
  s.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const std::size_t n =
        texto[i] == '%' && i + 1 < texto.size() && texto[i + 1] >= '1' && texto[i + 1] <= '9'
            ? static_cast<std::size_t>(texto[i + 1] - '1')
            : piezas.size();
    if (n < piezas.size()) {
      s += *(piezas.begin() + n);
      ++i;
    } else {
      s += texto[i];
    }
  }
  return s;
}

}  // namespace kavrel
