#include "app/PlayerJson.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/io/Serializer.h"
#include "game/core/PlayerInfo.h"

namespace app {

using engine::BinaryReader;
using engine::BinaryWriter;
using engine::DateTime;
using engine::MemberType;
using engine::OrderedJson;

std::string DateTimeToJsonText(const DateTime& when) {
  std::string text = when.ToIsoText();
  const int64_t micros = when.Micros() % DateTime::kMicrosPerSecond;
  if (micros != 0) {
    char frac[16];
    std::snprintf(frac, sizeof frac, ".%06lld", static_cast<long long>(micros));
    text += frac;
  }
  return text;
}

namespace {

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
  for (std::size_t i = frac.size(); i < 6; ++i) micros *= 10;
  return DateTime::FromMicros(whole->Micros() + micros);
}

OrderedJson ValueToJson(const BinaryReader& reader, const std::string& name, MemberType type) {
  switch (type) {
    case MemberType::Bool:
      return *reader.Bool(name);
    case MemberType::Int32:
      return *reader.Int(name);
    case MemberType::Int64:
      return *reader.Int64(name);
    case MemberType::Float:
      return *reader.Float(name);
    case MemberType::Double:
      return *reader.Double(name);
    case MemberType::String:
      return *reader.String(name);
    case MemberType::DateTime:
      return DateTimeToJsonText(*reader.Date(name));
    case MemberType::Int32Array:
      return *reader.IntArray(name);
    case MemberType::FloatArray:
      return *reader.FloatArray(name);
    case MemberType::BoolArray:
      return *reader.BoolArray(name);
    case MemberType::StringArray:
      return *reader.StringArray(name);
    case MemberType::Int64Array:
      return *reader.Int64Array(name);
  }
  return nullptr;
}

OrderedJson ReaderToJson(const BinaryReader& reader) {
  OrderedJson out = OrderedJson::object();
  for (const std::string& name : reader.MemberNames()) {
    out[name] = ValueToJson(reader, name, *reader.TypeOf(name));
  }
  return out;
}

bool IsWhole(const OrderedJson& v) {
  return v.is_number_integer() || (v.is_number_float() && std::isfinite(v.get<double>()) &&
                                   std::floor(v.get<double>()) == v.get<double>());
}

template <class T>
bool GetInteger(const OrderedJson& v, T& out) {
  if (!IsWhole(v)) return false;
  const double d = v.get<double>();
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      const auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
      out = static_cast<T>(u);
      return true;
    }
    const auto i = v.get<int64_t>();
    if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return false;
    out = static_cast<T>(i);
    return true;
  }
  if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
      d > static_cast<double>(std::numeric_limits<T>::max()))
    return false;
  out = static_cast<T>(d);
  return true;
}

// Writes one JSON member with the type the record declares for it; false with a message.
bool PutMember(BinaryWriter& w, const std::string& name, MemberType type, const OrderedJson& v,
               std::string* error) {
  auto fail = [&](const char* expected) {
    if (error) *error = "member \"" + name + "\": expected " + expected + ", got " + v.dump();
    return false;
  };
  auto arrayOf = [&](auto& out, auto get) -> bool {
    if (!v.is_array()) return false;
    for (const auto& item : v) {
      typename std::decay_t<decltype(out)>::value_type x{};
      if (!get(item, x)) return false;
      out.push_back(x);
    }
    return true;
  };
  switch (type) {
    case MemberType::Bool:
      if (!v.is_boolean()) return fail("true or false");
      w.Bool(name, v.get<bool>());
      return true;
    case MemberType::Int32: {
      int32_t x = 0;
      if (!GetInteger(v, x)) return fail("a 32-bit whole number");
      w.Int(name, x);
      return true;
    }
    case MemberType::Int64: {
      int64_t x = 0;
      if (!GetInteger(v, x)) return fail("a 64-bit whole number");
      w.Int64(name, x);
      return true;
    }
    case MemberType::Float:
      if (!v.is_number()) return fail("a number");
      w.Float(name, v.get<float>());
      return true;
    case MemberType::Double:
      if (!v.is_number()) return fail("a number");
      w.Double(name, v.get<double>());
      return true;
    case MemberType::String:
      if (!v.is_string()) return fail("a string");
      w.String(name, v.get<std::string>());
      return true;
    case MemberType::DateTime: {
      std::optional<DateTime> when;
      if (v.is_string()) when = ParseJsonDateTime(v.get<std::string>());
      if (!when) return fail("a date-time \"YYYY-MM-DD HH:MM:SS[.ffffff]\"");
      w.Date(name, *when);
      return true;
    }
    case MemberType::Int32Array: {
      std::vector<int32_t> xs;
      if (!arrayOf(xs, [](const OrderedJson& i, int32_t& x) { return GetInteger(i, x); }))
        return fail("an array of 32-bit whole numbers");
      w.IntArray(name, xs);
      return true;
    }
    case MemberType::Int64Array: {
      std::vector<int64_t> xs;
      if (!arrayOf(xs, [](const OrderedJson& i, int64_t& x) { return GetInteger(i, x); }))
        return fail("an array of 64-bit whole numbers");
      w.Int64Array(name, xs);
      return true;
    }
    case MemberType::FloatArray: {
      std::vector<float> xs;
      if (!arrayOf(xs, [](const OrderedJson& i, float& x) {
            if (!i.is_number()) return false;
            x = i.get<float>();
            return true;
          }))
        return fail("an array of numbers");
      w.FloatArray(name, xs);
      return true;
    }
    case MemberType::BoolArray: {
      if (!v.is_array()) return fail("an array of true/false");
      std::vector<bool> xs;
      for (const auto& i : v) {
        if (!i.is_boolean()) return fail("an array of true/false");
        xs.push_back(i.get<bool>());
      }
      w.BoolArray(name, xs);
      return true;
    }
    case MemberType::StringArray: {
      std::vector<std::string> xs;
      if (!arrayOf(xs, [](const OrderedJson& i, std::string& x) {
            if (!i.is_string()) return false;
            x = i.get<std::string>();
            return true;
          }))
        return fail("an array of strings");
      w.StringArray(name, xs);
      return true;
    }
  }
  return fail("a known type");
}

}  // namespace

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
  return ReaderToJson(*reader);
}

std::optional<PlayerInfo> PlayerFromJson(const OrderedJson& json, std::string* error) {
  if (!json.is_object()) {
    if (error) *error = "expected a JSON object of the record's members";
    return std::nullopt;
  }
  // The member list and types come from a record the game itself serialises.
  const PlayerInfo fresh{};
  auto layout = BinaryReader::Parse(fresh.Serialize());
  if (!layout) {
    if (error) *error = "internal: the game's own record does not read back";
    return std::nullopt;
  }
  for (const auto& [key, value] : json.items()) {
    if (!layout->Has(key)) {
      if (error) *error = "unknown member \"" + key + "\"";
      return std::nullopt;
    }
  }
  BinaryWriter writer;
  for (const std::string& name : layout->MemberNames()) {
    const MemberType type = *layout->TypeOf(name);
    const auto it = json.find(name);
    const OrderedJson value = it != json.end() ? *it : ValueToJson(*layout, name, type);
    if (!PutMember(writer, name, type, value, error)) return std::nullopt;
  }
  PlayerInfo player;
  std::string why;
  if (!PlayerInfo::Deserialize(writer.Finish(), player, &why)) {
    if (error) *error = "the record does not read back: " + why;
    return std::nullopt;
  }
  return player;
}

}  // namespace app
