// JSON over nlohmann's library, with every failure turned into a message instead of an
// exception: syntax errors, numbers beyond a double's range and documents nested deeper than
// kMaxJsonDepth alike. OrderedJson keeps members in the order written, for output where order
// shows. Plain functions without state; the values returned are owned by the caller.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The deepest nesting of arrays and objects a document may have. Every file the game reads is
// a few levels deep; copying, comparing, merging and writing a tree recurse once per level, so
// a hostile document is refused while it is read rather than overflowing the stack later.
inline constexpr int kMaxJsonDepth = 64;

// Why a text was refused.
struct JsonError {
  // The library's words where it has them: the kind of fault, line and column, and the text
  // near the fault.
  std::string message;
  // The same fault in words that quote none of the text ("syntax error at byte 12"), for log
  // lines about files that may hold service keys.
  std::string summary;
};

// Parses a whole JSON text; nullopt and a message (with line and column) when it is not JSON,
// holds a number no double can carry, or is nested deeper than kMaxJsonDepth.
[[nodiscard]] std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
[[nodiscard]] std::optional<Json> ParseJson(std::string_view text, JsonError& error);
// The same, keeping object members in document order.
[[nodiscard]] std::optional<OrderedJson> ParseOrderedJson(std::string_view text,
                                                          std::string* error = nullptr);
[[nodiscard]] std::optional<OrderedJson> ParseOrderedJson(std::string_view text, JsonError& error);

// Reads and parses a file; false and a message naming the path when it is missing or refused.
// `out` is left untouched on failure.
[[nodiscard]] bool ReadJsonFile(const std::string& path, Json& out, std::string* error = nullptr);
[[nodiscard]] bool ReadJsonFile(const std::string& path, OrderedJson& out,
                                std::string* error = nullptr);

// A whole number written without a fraction that fits an int32_t, else nullopt (a float such
// as 3.0, text, or a number beyond the range, which a plain get<int> would wrap).
template <class J>
std::optional<int32_t> JsonInt32(const J& v) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  if (v.is_number_unsigned()) {
    const auto u = v.template get<uint64_t>();
    if (u > static_cast<uint64_t>(hi)) return std::nullopt;
    return static_cast<int32_t>(u);
  }
  if (!v.is_number_integer()) return std::nullopt;
  const auto i = v.template get<int64_t>();
  if (i < lo || i > hi) return std::nullopt;
  return static_cast<int32_t>(i);
}

// Any number that a float carries as a finite value, else nullopt.
template <class J>
std::optional<float> JsonFloat(const J& v) {
  if (!v.is_number()) return std::nullopt;
  const auto d = v.template get<double>();
  constexpr auto kMax = static_cast<double>(std::numeric_limits<float>::max());
  if (!(d >= -kMax && d <= kMax)) return std::nullopt;
  return static_cast<float>(d);
}

// An array whose every entry is a number of T's kind (JsonInt32 for int32_t, JsonFloat for
// float), else nullopt: a value that is not an array, or one entry of another kind, refuses
// the whole list.
template <class T, class J>
std::optional<std::vector<T>> JsonNumbers(const J& v) {
  static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, float>);
  if (!v.is_array()) return std::nullopt;
  std::vector<T> out;
  out.reserve(v.size());
  for (const J& e : v) {
    std::optional<T> x;
    if constexpr (std::is_same_v<T, float>)
      x = JsonFloat(e);
    else
      x = JsonInt32(e);
    if (!x) return std::nullopt;
    out.push_back(*x);
  }
  return out;
}

}  // namespace engine
