#include "engine/io/Json.h"

#include <exception>

#include "engine/io/AtomicFile.h"

namespace engine {

namespace {

// Parsing with exceptions on gives the library's message with line and column; no exception
// leaves this function, whatever its kind. The library's parser keeps its nesting on the heap
// and its trees free themselves without recursing; the callback drops every array or object
// that would sit deeper than the limit, so no deeper tree is ever built.
template <class J>
std::optional<J> Parse(std::string_view text, JsonError& error) {
  bool tooDeep = false;
  auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t event, J&) {
    using Event = nlohmann::json::parse_event_t;
    if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxJsonDepth) {
      tooDeep = true;
      return false;
    }
    return true;
  };
  try {
    J doc = J::parse(text.begin(), text.end(), limitDepth);
    if (!tooDeep) return doc;
    error.message = "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    error.summary = error.message;
  } catch (const nlohmann::json::parse_error& e) {
    error.message = e.what();
    error.summary = "syntax error at byte " + std::to_string(e.byte);
  } catch (const nlohmann::json::out_of_range& e) {
    // The parser's only range fault: a number beyond a double ("1e400").
    error.message = e.what();
    error.summary = "a number out of range";
  } catch (const std::exception& e) {
    error.message = e.what();
    error.summary = "unreadable";
  }
  return std::nullopt;
}

template <class J>
std::optional<J> Parse(std::string_view text, std::string* error) {
  JsonError why;
  std::optional<J> doc = Parse<J>(text, why);
  if (!doc && error) *error = why.message;
  return doc;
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

std::optional<Json> ParseJson(std::string_view text, JsonError& error) {
  return Parse<Json>(text, error);
}

std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error) {
  return Parse<OrderedJson>(text, error);
}

std::optional<OrderedJson> ParseOrderedJson(std::string_view text, JsonError& error) {
  return Parse<OrderedJson>(text, error);
}

bool ReadJsonFile(const std::string& path, Json& out, std::string* error) {
  return ReadFile(path, out, error);
}

bool ReadJsonFile(const std::string& path, OrderedJson& out, std::string* error) {
  return ReadFile(path, out, error);
}

}  // namespace engine
