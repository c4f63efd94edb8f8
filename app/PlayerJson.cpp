/*
 * Translates a player record between the game's binary save form and JSON, and makes the record of
 * a new player. The serialised record itself supplies member names and types: BinaryReader splits
 * the bytes into named MemberValue variants, and a JsonType specialisation per type converts each
 * one and checks it on the way back. JSON to record starts from a fresh record's members, replaces
 * those the JSON gives, writes bytes again and lets PlayerInfo read them.
 */
#include "app/PlayerJson.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>

#include "engine/io/Serializer.h"
#include "game/core/Config.h"
#include "game/core/PlayerInfo.h"

namespace app {

using engine::BinaryReader;
using engine::BinaryWriter;
using engine::DateTime;
using engine::MemberValue;
using engine::OrderedJson;

std::string DateTimeToJsonText(const DateTime& when) {
  std::string text = when.ToIsoText();
  // The part below a second is added as six digits with its leading zeros, so 2500 microseconds
  // become ".002500"; a zero part is left out.
  const int64_t micros = when.Micros() % DateTime::kMicrosPerSecond;
  if (micros != 0) {
    char frac[16];
    std::snprintf(frac, sizeof frac, ".%06lld", static_cast<long long>(micros));
    text += frac;
  }
  return text;
}

namespace {

// Reads back what DateTimeToJsonText writes, and shorter fractions too: one to six digits after
// the dot, or no dot at all. A bare trailing dot, a sign or a seventh digit fails.
std::optional<DateTime> ParseJsonDateTime(const std::string& text) {
  const auto dot = text.find('.');
  if (dot == std::string::npos) return DateTime::ParseIso(text);
  auto whole = DateTime::ParseIso(text.substr(0, dot));
  const std::string frac = text.substr(dot + 1);
  if (!whole || frac.empty() || frac.size() > 6) return std::nullopt;
  int64_t micros = 0;
  for (char c : frac) {
    if (c < '0' || c > '9') return std::nullopt;
    micros = micros * 10 + (c - '0');
  }
  // Scales the digits to microseconds by their place: ".25" gives 25, then four more factors of
  // ten make 250000.
  for (std::size_t i = frac.size(); i < 6; ++i) micros *= 10;
  return DateTime::FromMicros(whole->Micros() + micros);
}

// A whole number for T: a JSON integer within T's range, or a number written with a fraction
// or an exponent ("5.0", "1e3") that is whole and within range. The latter only up to 2^53 in
// magnitude: beyond it a double no longer tells which whole number was written (the JSON text
// "9223372036854775807.0" reads as 2^63), so such numbers must be written as plain integers.
template <class T>
bool WholeFromJson(const OrderedJson& j, T& out) {
  int64_t i = 0;
  // This test comes first because is_number_integer is true for unsigned numbers as well, and
  // reading one above 2^63-1 as int64_t would wrap to a negative value.
  if (j.is_number_unsigned()) {
    const auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    i = static_cast<int64_t>(u);
  } else if (j.is_number_integer()) {
    i = j.get<int64_t>();
  } else if (j.is_number_float()) {
    constexpr double kLastExact = 9007199254740992.0;  // 2^53
    const double d = j.get<double>();
    // The limit is checked before the cast, since converting a double outside int64_t's range is
    // undefined.
    if (!(std::fabs(d) <= kLastExact) || std::floor(d) != d) return false;  // NaN fails too
    i = static_cast<int64_t>(d);
  } else {
    return false;
  }
  // Narrows to T: 3000000000 gets this far but fails for int32_t, leaving `out` as it was.
  if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return false;
  out = static_cast<T>(i);
  return true;
}

// How each member type looks in JSON: per scalar type, the words for one value and for many
// (for messages), the conversion to JSON and the checked conversion back. An array member is a
// JSON array of its item type.
template <class T>
struct JsonType;

template <>
struct JsonType<bool> {
  static constexpr const char* kOne = "true or false";
  static constexpr const char* kMany = "true/false";
  static OrderedJson To(bool v) { return v; }
  static bool From(const OrderedJson& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  }
};

template <>
struct JsonType<int32_t> {
  static constexpr const char* kOne = "a 32-bit whole number";
  static constexpr const char* kMany = "32-bit whole numbers";
  static OrderedJson To(int32_t v) { return v; }
  static bool From(const OrderedJson& j, int32_t& out) { return WholeFromJson(j, out); }
};

template <>
struct JsonType<int64_t> {
  static constexpr const char* kOne = "a 64-bit whole number";
  static constexpr const char* kMany = "64-bit whole numbers";
  static OrderedJson To(int64_t v) { return v; }
  static bool From(const OrderedJson& j, int64_t& out) { return WholeFromJson(j, out); }
};

template <>
struct JsonType<float> {
  static constexpr const char* kOne = "a number within the float range";
  static constexpr const char* kMany = "numbers within the float range";
  static OrderedJson To(float v) { return v; }
  static bool From(const OrderedJson& j, float& out) {
    const std::optional<float> v = engine::JsonFloat(j);
    if (v) out = *v;
    return v.has_value();
  }
};

// There is no kMany here or for DateTime: Expected uses it for arrays alone, so a MemberValue
// alternative holding a vector of either would not compile until it is added.
template <>
struct JsonType<double> {
  static constexpr const char* kOne = "a finite number";
  static OrderedJson To(double v) { return v; }
  static bool From(const OrderedJson& j, double& out) {
    if (!j.is_number() || !std::isfinite(j.get<double>())) return false;
    out = j.get<double>();
    return true;
  }
};

template <>
struct JsonType<std::string> {
  static constexpr const char* kOne = "a string";
  static constexpr const char* kMany = "strings";
  static OrderedJson To(const std::string& v) { return v; }
  static bool From(const OrderedJson& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  }
};

template <>
struct JsonType<DateTime> {
  static constexpr const char* kOne = "a date-time \"YYYY-MM-DD HH:MM:SS[.ffffff]\"";
  static OrderedJson To(const DateTime& v) { return DateTimeToJsonText(v); }
  static bool From(const OrderedJson& j, DateTime& out) {
    std::optional<DateTime> when;
    if (j.is_string()) when = ParseJsonDateTime(j.get<std::string>());
    if (!when) return false;
    out = *when;
    return true;
  }
};

template <class T>
struct JsonType<std::vector<T>> {
  static OrderedJson To(const std::vector<T>& items) {
    OrderedJson out = OrderedJson::array();
    for (const auto& x : items) out.push_back(JsonType<T>::To(x));
    return out;
  }
  static bool From(const OrderedJson& j, std::vector<T>& out) {
    if (!j.is_array()) return false;
    out.clear();
    for (const OrderedJson& item : j) {
      // Each item is read into a real T because From takes a T&, which an element of
      // std::vector<bool> cannot bind to.
      T x{};
      // A bad item leaves `out` holding the items before it, so callers must pass a scratch
      // vector, as MemberValueFromJson does.
      if (!JsonType<T>::From(item, x)) return false;
      out.push_back(std::move(x));
    }
    return true;
  }
};

template <class T>
std::string Expected() {
  return JsonType<T>::kOne;
}
// Chosen over the plain version when T is a vector; for std::string the comparison is false, and a
// type without value_type just fails the constraint. A vector of int32_t gives "an array of 32-bit
// whole numbers".
template <class T>
requires std::is_same_v<T, std::vector<typename T::value_type>> std::string Expected() {
  return std::string("an array of ") + JsonType<typename T::value_type>::kMany;
}

OrderedJson ReaderToJson(const BinaryReader& reader) {
  OrderedJson out = OrderedJson::object();
  for (const std::string& name : reader.MemberNames())
    out[name] = MemberValueToJson(*reader.Find(name));
  return out;
}

}  // namespace

// A new MemberValue alternative needs its own JsonType specialisation; without one this visit does
// not compile, as the general template has no body.
OrderedJson MemberValueToJson(const MemberValue& value) {
  return std::visit([](const auto& v) { return JsonType<std::decay_t<decltype(v)>>::To(v); },
                    value);
}

// The alternative `slot` already holds picks the expected type, and the JSON cannot change it: a
// slot with an int32_t takes 5 or 5.0 but refuses "5". On failure `slot` keeps its value.
bool MemberValueFromJson(const std::string& name, const OrderedJson& json, MemberValue& slot,
                         std::string* error) {
  return std::visit(
      [&](auto& v) {
        using T = std::decay_t<decltype(v)>;
        T value{};
        if (JsonType<T>::From(json, value)) {
          v = std::move(value);
          return true;
        }
        // The replace handler matters because a string with invalid UTF-8 would otherwise make
        // dump throw while the message is built.
        if (error) {
          *error = "member \"" + name + "\": expected " + Expected<T>() + ", got " +
                   json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
        }
        return false;
      },
      slot);
}

OrderedJson PlayerToJson(const PlayerInfo& player) {
  auto reader = BinaryReader::Parse(player.Serialize());
  return reader ? ReaderToJson(*reader) : OrderedJson::object();
}

std::optional<OrderedJson> SaveBytesToJson(std::string_view bytes, std::string* error) {
  std::string why;
  auto reader = BinaryReader::Parse(bytes, &why);
  if (!reader) {
    if (error) *error = "not a readable save: " + why;
    return std::nullopt;
  }
  // Reading through PlayerInfo checks that every member has the type the game expects.
  PlayerInfo player;
  if (!PlayerInfo::Deserialize(bytes, player, &why)) {
    if (error) *error = "not a player record: " + why;
    return std::nullopt;
  }
  // The JSON is built from the reader, not from `player`, so it shows the members the bytes carry;
  // `player` served as a check and is dropped.
  return ReaderToJson(*reader);
}

std::optional<PlayerInfo> PlayerFromJson(const OrderedJson& json, const PlayerInfo& fresh,
                                         std::string* error) {
  if (!json.is_object()) {
    if (error) *error = "expected a JSON object of the record's members";
    return std::nullopt;
  }
  // The member list, types and left-out values come from the fresh record as the game
  // serialises it.
  auto layout = BinaryReader::Parse(fresh.Serialize());
  if (!layout) {
    if (error) *error = "internal: the game's own record does not read back";
    return std::nullopt;
  }
  // Unknown keys are refused before anything is built: otherwise a misspelt member would be
  // skipped and its fresh value kept without a word.
  for (const auto& [key, value] : json.items()) {
    if (!layout->Has(key)) {
      if (error) *error = "unknown member \"" + key + "\"";
      return std::nullopt;
    }
  }
  BinaryWriter writer;
  for (const std::string& name : layout->MemberNames()) {
    // The copy brings both the default and the type: a member missing from the JSON is written
    // with this value, one that is present must convert to its type.
    MemberValue value = *layout->Find(name);
    if (const auto it = json.find(name); it != json.end()) {
      if (!MemberValueFromJson(name, *it, value, error)) return std::nullopt;
    }
    writer.Member(name, value);
  }
  PlayerInfo player;
  std::string why;
  if (!PlayerInfo::Deserialize(writer.Finish(), player, &why)) {
    if (error) *error = "the record does not read back: " + why;
    return std::nullopt;
  }
  return player;
}

// A record comes back even without assets; what went wrong is appended to `problems`, whose
// earlier entries stay.
PlayerInfo FreshPlayer(DateTime now, const std::string& assetsRoot,
                       std::vector<std::string>& problems) {
  const std::string path = assetsRoot.empty() ? std::string() : assetsRoot + "/Config.json";
  engine::Json json;
  std::string error;
  Config config;
  std::vector<std::string> errors;
  if (path.empty()) {
    errors.push_back("no assets folder found");
  } else if (!engine::ReadJsonFile(path, json, &error)) {
    errors.push_back(error);
  } else {
    config = Config::FromJson(json, errors);
    if (errors.empty()) errors = config.Validate();
  }
  // One problem is enough to swap the whole loaded config for Fallback, so its values are not
  // mixed with loaded ones.
  if (!errors.empty()) {
    problems.insert(problems.end(), errors.begin(), errors.end());
    config = Config::Fallback();
  }
  return PlayerInfo::Fresh(now, config.FreshStepToGetExtraBonus());
}

}  // namespace app
