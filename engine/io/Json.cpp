#include "engine/io/Json.h"

#include <exception>

#include "engine/io/AtomicFile.h"

namespace engine {

namespace {

// Parsing with exceptions on gives the library's message with line and column; the exception
// never leaves this function.
template <class J>
std::optional<J> Parse(std::string_view text, std::string* error) {
  try {
    return J::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

template <class J>
bool ReadFile(const std::string& path, J& out, std::string* error) {
  std::string readError;
  std::optional<std::string> text = AtomicFile::Read(path, &readError);
  if (!text) {
    if (error) *error = readError;
    return false;
  }
  std::string parseError;
  std::optional<J> parsed = Parse<J>(*text, &parseError);
  if (!parsed) {
    if (error) *error = "'" + path + "' is not valid JSON: " + parseError;
    return false;
  }
  out = std::move(*parsed);
  return true;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
  return Parse<Json>(text, error);
}

std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error) {
  return Parse<OrderedJson>(text, error);
}

bool ReadJsonFile(const std::string& path, Json& out, std::string* error) {
  return ReadFile(path, out, error);
}

bool ReadJsonFile(const std::string& path, OrderedJson& out, std::string* error) {
  return ReadFile(path, out, error);
}

}  // namespace engine
