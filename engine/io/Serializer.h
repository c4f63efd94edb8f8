// The binary record format used for saves: "RHSV", a format version, then each member's name,
// type tag and value in the order written, and a CRC-32 over all of it. BinaryWriter builds
// the bytes in memory; BinaryReader checks a whole buffer up front and then answers lookups by
// name. Both own their data; neither touches the disk (pair them with AtomicFile).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/time/DateTime.h"

namespace engine {

// A member's type tag as stored (one byte). The values are part of the file format.
enum class MemberType : uint8_t {
  Bool = 1,
  Int32 = 2,
  Int64 = 3,
  Float = 4,
  Double = 5,
  String = 6,
  DateTime = 7,  // int64 microseconds since 0001-01-01
  Int32Array = 8,
  FloatArray = 9,
  BoolArray = 10,
  StringArray = 11,
  Int64Array = 12,
};

// A member's value: the alternatives are the C++ types of the tags above, in tag order (the
// alternative at index i has tag i + 1). The writer, the reader and the record JSON all take
// their per-type behaviour from this one list.
using MemberValue = std::variant<bool, int32_t, int64_t, float, double, std::string,
                                 engine::DateTime, std::vector<int32_t>, std::vector<float>,
                                 std::vector<bool>, std::vector<std::string>, std::vector<int64_t>>;

namespace detail {
template <class T, std::size_t I = 0>
constexpr std::size_t MemberIndex() {
  static_assert(I < std::variant_size_v<MemberValue>, "not a member value type");
  if constexpr (std::is_same_v<std::variant_alternative_t<I, MemberValue>, T>) {
    return I;
  } else {
    return MemberIndex<T, I + 1>();
  }
}
}  // namespace detail

// The tag of a member value's C++ type (MemberTypeOf<float> is MemberType::Float).
template <class T>
inline constexpr MemberType MemberTypeOf = static_cast<MemberType>(detail::MemberIndex<T>() + 1);

// The tag of the value a variant holds.
inline MemberType MemberTypeOfValue(const MemberValue& value) {
  return static_cast<MemberType>(value.index() + 1);
}

// Name of a type tag for messages and dumps ("int32", "string array", ...).
const char* MemberTypeName(MemberType type);

// CRC-32 (IEEE, as zip and png use it) of `bytes`.
uint32_t Crc32(std::string_view bytes);

class BinaryWriter {
 public:
  static constexpr char kMagic[4] = {'R', 'H', 'S', 'V'};
  static constexpr uint16_t kFormatVersion = 1;

  // Each call adds a member; writing a name again replaces its value and type in place.
  // `T` is one of MemberValue's alternatives; its tag is MemberTypeOf<T>.
  template <class T>
  void Member(std::string_view name, const T& value);
  void Member(std::string_view name, const MemberValue& value);

  // The same by type name.
  void Bool(std::string_view name, bool value) { Member(name, value); }
  void Int(std::string_view name, int32_t value) { Member(name, value); }
  void Int64(std::string_view name, int64_t value) { Member(name, value); }
  void Float(std::string_view name, float value) { Member(name, value); }
  void Double(std::string_view name, double value) { Member(name, value); }
  void String(std::string_view name, std::string_view value);
  void Date(std::string_view name, engine::DateTime value) { Member(name, value); }
  void IntArray(std::string_view name, const std::vector<int32_t>& values) { Member(name, values); }
  void FloatArray(std::string_view name, const std::vector<float>& values) { Member(name, values); }
  void BoolArray(std::string_view name, const std::vector<bool>& values) { Member(name, values); }
  void StringArray(std::string_view name, const std::vector<std::string>& values) {
    Member(name, values);
  }
  void Int64Array(std::string_view name, const std::vector<int64_t>& values) {
    Member(name, values);
  }

  // The finished record. The writer keeps its members, so Finish may be called again.
  std::string Finish() const;
  // Names over 65535 bytes cannot be stored: such members are dropped and noted here.
  const std::string& Error() const { return error_; }

 private:
  struct Stored {
    std::string name;
    MemberType type;
    std::string value;  // encoded value bytes
  };
  void Put(std::string_view name, MemberType type, std::string value);

  std::vector<Stored> members_;
  std::map<std::string, std::size_t, std::less<>> index_;
  std::string error_;
};

class BinaryReader {
 public:
  using Value = MemberValue;

  // Checks magic, version, checksum and every length; any fault gives nullopt and a message
  // naming it. Never allocates more than the input's size allows.
  [[nodiscard]] static std::optional<BinaryReader> Parse(std::string_view bytes,
                                                         std::string* error = nullptr);

  uint16_t Version() const { return version_; }
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  // The stored tag of a member; nullopt when absent.
  std::optional<MemberType> TypeOf(std::string_view name) const;
  // Names in file order.
  std::vector<std::string> MemberNames() const;
  // A member's value as stored; null when absent. Lives as long as the reader.
  const Value* Find(std::string_view name) const;

  // Typed lookups: nullopt when the member is absent or stored with another type tag.
  std::optional<bool> Bool(std::string_view name) const { return Get<bool>(name); }
  std::optional<int32_t> Int(std::string_view name) const { return Get<int32_t>(name); }
  std::optional<int64_t> Int64(std::string_view name) const { return Get<int64_t>(name); }
  std::optional<float> Float(std::string_view name) const { return Get<float>(name); }
  std::optional<double> Double(std::string_view name) const { return Get<double>(name); }
  std::optional<std::string> String(std::string_view name) const { return Get<std::string>(name); }
  std::optional<engine::DateTime> Date(std::string_view name) const {
    return Get<engine::DateTime>(name);
  }
  std::optional<std::vector<int32_t>> IntArray(std::string_view name) const {
    return Get<std::vector<int32_t>>(name);
  }
  std::optional<std::vector<float>> FloatArray(std::string_view name) const {
    return Get<std::vector<float>>(name);
  }
  std::optional<std::vector<bool>> BoolArray(std::string_view name) const {
    return Get<std::vector<bool>>(name);
  }
  std::optional<std::vector<std::string>> StringArray(std::string_view name) const {
    return Get<std::vector<std::string>>(name);
  }
  std::optional<std::vector<int64_t>> Int64Array(std::string_view name) const {
    return Get<std::vector<int64_t>>(name);
  }

  template <class T>
  std::optional<T> Get(std::string_view name) const {
    const Value* v = Find(name);
    const T* typed = v ? std::get_if<T>(v) : nullptr;
    if (!typed) return std::nullopt;
    return *typed;
  }

 private:
  struct Stored {
    std::string name;
    Value value;
  };

  uint16_t version_ = 0;
  std::vector<Stored> members_;
  std::map<std::string, std::size_t, std::less<>> index_;
};

}  // namespace engine
