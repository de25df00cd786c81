// The language the program and the batch tool speak: Spanish, the language of every text as
// written, or English for every user whose language is not Spanish. Chosen once from the
// environment at start-up, as desktop programs do, without any toolkit.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace kavrel {

enum class TIdioma : std::uint8_t { Espanol, Ingles };

// The language of the environment that 'variable' reads (the process's own by default):
// - the locale of the messages is LC_ALL, else LC_MESSAGES, else LANG (the first one set and not
//   empty); none, or the C or POSIX locale ("C", "C.UTF-8", "POSIX"), is Spanish: no language is
//   set, and every script that reads today's texts keeps working;
// - otherwise LANGUAGE, when set, is a list of languages by preference ("fr:es:en"): the first
//   that is Spanish or English decides;
// - otherwise the locale's language: Spanish for "es", English for any other, the fallback of a
//   program with no other translation.
TIdioma IdiomaDelEntorno(const std::function<const char*(const char*)>& variable = nullptr);

// The language of this process: Spanish until EstableceIdioma says otherwise (the program and the
// batch tool set it from the environment as they start).
TIdioma Idioma() noexcept;
void EstableceIdioma(TIdioma idioma) noexcept;

// One text of the program in both languages. Shown in the language of the process.
struct TTexto {
  const char* Es;
  const char* En;

  const char* c_str() const noexcept { return Idioma() == TIdioma::Ingles ? En : Es; }
  operator std::string() const { return c_str(); }
  std::string operator+(const std::string& resto) const { return c_str() + resto; }
  friend std::string operator+(const std::string& antes, const TTexto& texto) {
    return antes + texto.c_str();
  }
  friend bool operator==(const std::string& a, const TTexto& b) { return a == b.c_str(); }
};

// A sentence of the program with its pieces (numbers, names, options) put in: "%1" in the text
// of the process's language is the first piece, "%2" the second, up to "%9", wherever each
// language places it. A piece is put in as it is, "%" and all; a slot without its piece stays
// as written.
std::string Rellena(const TTexto& plantilla, std::initializer_list<std::string> piezas);

}  // namespace kavrel
