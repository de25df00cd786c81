// The list of the designs opened or saved last, most recent first.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kavrel {

// How many designs the list keeps.
inline constexpr std::size_t MaxRecientes = 4;

// The list with 'archivo' first (taken out of where it stood), at most MaxRecientes long.
std::vector<std::string> AgregaReciente(std::vector<std::string> lista, const std::string& archivo);

// The list without 'archivo'.
std::vector<std::string> QuitaReciente(std::vector<std::string> lista, const std::string& archivo);

}  // namespace kavrel
