#include "calc/Conversiones.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace kavrel {

namespace {

bool EsBlanco(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Recorta(std::string_view texto) {
  while (!texto.empty() && EsBlanco(texto.front()))
    texto.remove_prefix(1);
  while (!texto.empty() && EsBlanco(texto.back()))
    texto.remove_suffix(1);
  return texto;
}

bool EsDigito(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> ConvierteDecimal(std::string_view texto, char separador) {
  return InterpretaDecimal(texto, separador).Valor;
}

TDecimal InterpretaDecimal(std::string_view texto, char separador) {
  texto = Recorta(texto);
  // Rewrite the number in the form std::from_chars reads, checking its shape on the way:
  // [sign] digits [separator digits] [e [sign] digits], with at least one mantissa digit.
  std::string forma;
  forma.reserve(texto.size());
  std::size_t i = 0;
  bool negativo = false;
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
  bool digitos = false;
  while (i < texto.size() && EsDigito(texto[i])) {
    forma += texto[i++];
    digitos = true;
  }
  if (i < texto.size() && texto[i] == separador) {
    forma += '.';
    ++i;
    while (i < texto.size() && EsDigito(texto[i])) {
      forma += texto[i++];
      digitos = true;
    }
  }
  if (!digitos) return {};
  if (i < texto.size() && (texto[i] == 'e' || texto[i] == 'E')) {
    forma += 'e';
    ++i;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) forma += texto[i++];
    bool exponente = false;
    while (i < texto.size() && EsDigito(texto[i])) {
      forma += texto[i++];
      exponente = true;
    }
    if (!exponente) return {};
  }
  if (i != texto.size()) return {};

  double valor = 0;
  const char* fin = forma.data() + forma.size();
  const auto [ptr, ec] = std::from_chars(forma.data(), fin, valor, std::chars_format::general);
  // The shape is right, so a value beyond the doubles is all that can fail here.
  if (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(valor)))
    return {std::nullopt, TFalloDecimal::FueraDeRango};
  if (ec != std::errc() || ptr != fin) return {};
  return {negativo ? -valor : valor};
}

std::optional<std::int32_t> ConvierteEntero(std::string_view texto) {
  texto = Recorta(texto);
  if (!texto.empty() && texto.front() == '+') {
    texto.remove_prefix(1);
    if (!texto.empty() && texto.front() == '-') return std::nullopt;
  }
  if (texto.empty()) return std::nullopt;
  std::int32_t valor = 0;
  const char* fin = texto.data() + texto.size();
  const auto [ptr, ec] = std::from_chars(texto.data(), fin, valor, 10);
  if (ec != std::errc() || ptr != fin) return std::nullopt;
  return valor;
}

}  // namespace kavrel
