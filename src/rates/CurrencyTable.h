#pragma once

// The currencies the pair chooser knows: "CODE - English name", sorted by code.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vorda {

inline constexpr std::size_t kCurrencyCount = 178;

extern const std::array<const char*, kCurrencyCount> kCurrencies;

// The first entry whose first three characters equal the code's first three
// (letter case counts); the code itself when no entry matches.
std::string CurrencyDisplayName(std::string_view code);

} // namespace vorda
