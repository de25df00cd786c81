// Conversion of the texts the user types into numbers, independent of the C locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kavrel {

// A decimal text as a double, with 'separador' as the decimal separator: surrounding blanks,
// a sign and an exponent are accepted; empty text, the other separator, thousands separators,
// infinities and values out of the double range are not.
std::optional<double> ConvierteDecimal(std::string_view texto, char separador);

// Why a decimal text has no value: it is not a number as ConvierteDecimal reads them, or it is
// one whose magnitude lies beyond the doubles (too large, or so small that it would round to 0
// although it is not 0).
enum class TFalloDecimal { MalEscrito, FueraDeRango };

// The value of a decimal text, or why it has none.
struct TDecimal {
  std::optional<double> Valor;
  TFalloDecimal Fallo = TFalloDecimal::MalEscrito;  // when there is no value
};

// ConvierteDecimal, saying why a text gives no value. Takes exactly the texts it takes.
TDecimal InterpretaDecimal(std::string_view texto, char separador);

// A whole number text as a 32-bit integer: surrounding blanks and a sign are accepted; empty
// text, fractions and values outside the 32-bit range are not.
std::optional<std::int32_t> ConvierteEntero(std::string_view texto);

}  // namespace kavrel
