// JSON over nlohmann's library, with every parse failure turned into a message instead of an
// exception. OrderedJson keeps members in the order written, for output where order shows.
// Plain functions without state; the values returned are owned by the caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Parses a whole JSON text; nullopt and a message (with line and column) when it is not JSON.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
// The same, keeping object members in document order.
std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error = nullptr);

// Reads and parses a file; false and a message naming the path when it is missing or not JSON.
// `out` is left untouched on failure.
bool ReadJsonFile(const std::string& path, Json& out, std::string* error = nullptr);
bool ReadJsonFile(const std::string& path, OrderedJson& out, std::string* error = nullptr);

}  // namespace engine
