// Reads a number that is the whole of a text: no spaces, no '+', nothing after it, and for a
// floating type a finite value. For stored texts the game wrote itself and for command
// arguments, where anything else means the text is not what it should be.
#pragma once

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace engine {

// False when `s` is not such a number or the number does not fit T; `out` may then be changed.
template <class T>
[[nodiscard]] bool ParseNumber(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

}  // namespace engine
