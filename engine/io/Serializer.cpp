#include "engine/io/Serializer.h"

#include <array>
#include <bit>
#include <cstdio>

namespace engine {

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

constexpr std::size_t kHeaderBytes = 4 + 2 + 4;  // magic, version, member count
constexpr std::size_t kChecksumBytes = 4;
constexpr std::size_t kMinMemberBytes = 2 + 1 + 1;  // empty name, tag, a bool
// The last microsecond of 9999-12-31: later values cannot be a calendar date.
constexpr int64_t kMaxDateMicros = 3652059LL * DateTime::kMicrosPerDay - 1;

void PutU8(std::string& out, uint8_t v) {
  out.push_back(static_cast<char>(v));
}
void PutU16(std::string& out, uint16_t v) {
  for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutBytes(std::string& out, std::string_view bytes) {
  PutU32(out, static_cast<uint32_t>(bytes.size()));
  out.append(bytes);
}

uint32_t ReadU32At(std::string_view data, std::size_t pos) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(data[pos + i])) << (8 * i);
  return v;
}

// Reads little-endian fields from a bounded window; every read checks the bytes are there
// first, so a damaged length can only ever produce an error, never a read past the end.
class Cursor {
 public:
  Cursor(std::string_view data, std::size_t pos, std::size_t end)
      : data_(data), pos_(pos), end_(end) {}

  std::size_t Pos() const { return pos_; }
  std::size_t Remaining() const { return end_ - pos_; }

  template <class T>
  bool Unsigned(T& out) {
    if (Remaining() < sizeof(T)) return false;
    uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
      v |= static_cast<uint64_t>(static_cast<uint8_t>(data_[pos_ + i])) << (8 * i);
    pos_ += sizeof(T);
    out = static_cast<T>(v);
    return true;
  }
  bool Bytes(std::size_t n, std::string_view& out) {
    if (Remaining() < n) return false;
    out = data_.substr(pos_, n);
    pos_ += n;
    return true;
  }

 private:
  std::string_view data_;
  std::size_t pos_;
  std::size_t end_;
};

std::string Quoted(std::string_view name) {
  std::string out = "'";
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace

// TypeOf maps a variant index to its tag, so the alternatives must stay in tag order.
static_assert(std::is_same_v<std::variant_alternative_t<6, BinaryReader::Value>, DateTime>);
static_assert(std::variant_size_v<BinaryReader::Value> ==
              static_cast<std::size_t>(MemberType::Int64Array));

const char* MemberTypeName(MemberType type) {
  switch (type) {
    case MemberType::Bool:
      return "bool";
    case MemberType::Int32:
      return "int32";
    case MemberType::Int64:
      return "int64";
    case MemberType::Float:
      return "float";
    case MemberType::Double:
      return "double";
    case MemberType::String:
      return "string";
    case MemberType::DateTime:
      return "date-time";
    case MemberType::Int32Array:
      return "int32 array";
    case MemberType::FloatArray:
      return "float array";
    case MemberType::BoolArray:
      return "bool array";
    case MemberType::StringArray:
      return "string array";
    case MemberType::Int64Array:
      return "int64 array";
  }
  return "unknown";
}

uint32_t Crc32(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (char ch : bytes) c = kCrcTable[(c ^ static_cast<uint8_t>(ch)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// --- writer ---

void BinaryWriter::Put(std::string_view name, MemberType type, std::string value) {
  if (name.size() > 0xFFFF) {
    if (!error_.empty()) error_ += "; ";
    error_ += "member name of " + std::to_string(name.size()) + " bytes is too long; dropped";
    return;
  }
  auto it = index_.find(name);
  if (it != index_.end()) {
    members_[it->second].type = type;
    members_[it->second].value = std::move(value);
    return;
  }
  index_.emplace(std::string(name), members_.size());
  members_.push_back(Member{std::string(name), type, std::move(value)});
}

void BinaryWriter::Bool(std::string_view name, bool value) {
  Put(name, MemberType::Bool, std::string(1, value ? '\1' : '\0'));
}

void BinaryWriter::Int(std::string_view name, int32_t value) {
  std::string v;
  PutU32(v, static_cast<uint32_t>(value));
  Put(name, MemberType::Int32, std::move(v));
}

void BinaryWriter::Int64(std::string_view name, int64_t value) {
  std::string v;
  PutU64(v, static_cast<uint64_t>(value));
  Put(name, MemberType::Int64, std::move(v));
}

void BinaryWriter::Float(std::string_view name, float value) {
  std::string v;
  PutU32(v, std::bit_cast<uint32_t>(value));
  Put(name, MemberType::Float, std::move(v));
}

void BinaryWriter::Double(std::string_view name, double value) {
  std::string v;
  PutU64(v, std::bit_cast<uint64_t>(value));
  Put(name, MemberType::Double, std::move(v));
}

void BinaryWriter::String(std::string_view name, std::string_view value) {
  std::string v;
  v.reserve(4 + value.size());
  PutBytes(v, value);
  Put(name, MemberType::String, std::move(v));
}

void BinaryWriter::Date(std::string_view name, engine::DateTime value) {
  std::string v;
  PutU64(v, static_cast<uint64_t>(value.Micros()));
  Put(name, MemberType::DateTime, std::move(v));
}

void BinaryWriter::IntArray(std::string_view name, const std::vector<int32_t>& values) {
  std::string v;
  v.reserve(4 + 4 * values.size());
  PutU32(v, static_cast<uint32_t>(values.size()));
  for (int32_t x : values) PutU32(v, static_cast<uint32_t>(x));
  Put(name, MemberType::Int32Array, std::move(v));
}

void BinaryWriter::FloatArray(std::string_view name, const std::vector<float>& values) {
  std::string v;
  v.reserve(4 + 4 * values.size());
  PutU32(v, static_cast<uint32_t>(values.size()));
  for (float x : values) PutU32(v, std::bit_cast<uint32_t>(x));
  Put(name, MemberType::FloatArray, std::move(v));
}

void BinaryWriter::BoolArray(std::string_view name, const std::vector<bool>& values) {
  std::string v;
  v.reserve(4 + values.size());
  PutU32(v, static_cast<uint32_t>(values.size()));
  for (bool x : values) PutU8(v, x ? 1 : 0);
  Put(name, MemberType::BoolArray, std::move(v));
}

void BinaryWriter::StringArray(std::string_view name, const std::vector<std::string>& values) {
  std::string v;
  PutU32(v, static_cast<uint32_t>(values.size()));
  for (const std::string& x : values) PutBytes(v, x);
  Put(name, MemberType::StringArray, std::move(v));
}

void BinaryWriter::Int64Array(std::string_view name, const std::vector<int64_t>& values) {
  std::string v;
  v.reserve(4 + 8 * values.size());
  PutU32(v, static_cast<uint32_t>(values.size()));
  for (int64_t x : values) PutU64(v, static_cast<uint64_t>(x));
  Put(name, MemberType::Int64Array, std::move(v));
}

std::string BinaryWriter::Finish() const {
  std::size_t total = kHeaderBytes + kChecksumBytes;
  for (const Member& m : members_) total += 2 + m.name.size() + 1 + m.value.size();
  std::string out;
  out.reserve(total);
  out.append(kMagic, sizeof kMagic);
  PutU16(out, kFormatVersion);
  PutU32(out, static_cast<uint32_t>(members_.size()));
  for (const Member& m : members_) {
    PutU16(out, static_cast<uint16_t>(m.name.size()));
    out.append(m.name);
    PutU8(out, static_cast<uint8_t>(m.type));
    out.append(m.value);
  }
  PutU32(out, Crc32(out));
  return out;
}

// --- reader ---

std::optional<BinaryReader> BinaryReader::Parse(std::string_view bytes, std::string* error) {
  auto fail = [error](const std::string& text) -> std::optional<BinaryReader> {
    if (error) *error = "saved record: " + text;
    return std::nullopt;
  };

  if (bytes.size() < kHeaderBytes + kChecksumBytes)
    return fail("too short (" + std::to_string(bytes.size()) + " bytes)");
  if (bytes.substr(0, 4) != std::string_view(BinaryWriter::kMagic, 4))
    return fail("wrong magic, not a record of this game");

  const std::size_t end = bytes.size() - kChecksumBytes;
  Cursor cur(bytes, 4, end);
  BinaryReader reader;
  cur.Unsigned(reader.version_);
  if (reader.version_ == 0) return fail("format version 0 is not valid");
  if (reader.version_ > BinaryWriter::kFormatVersion)
    return fail("format version " + std::to_string(reader.version_) +
                " is newer than this build reads (up to " +
                std::to_string(BinaryWriter::kFormatVersion) + ")");

  const uint32_t stored = ReadU32At(bytes, end);
  const uint32_t computed = Crc32(bytes.substr(0, end));
  if (stored != computed) {
    char text[96];
    std::snprintf(text, sizeof text, "checksum mismatch (stored %08X, computed %08X)", stored,
                  computed);
    return fail(text);
  }

  uint32_t count = 0;
  cur.Unsigned(count);
  if (count > cur.Remaining() / kMinMemberBytes)
    return fail("member count " + std::to_string(count) + " cannot fit in the remaining " +
                std::to_string(cur.Remaining()) + " bytes");
  reader.members_.reserve(count);

  for (uint32_t i = 0; i < count; ++i) {
    const std::size_t memberStart = cur.Pos();
    uint16_t nameLength = 0;
    std::string_view name;
    if (!cur.Unsigned(nameLength) || !cur.Bytes(nameLength, name))
      return fail("member " + std::to_string(i) + " at byte " + std::to_string(memberStart) +
                  ": name runs past the end");
    // Built only on failure: the happy path stays free of message allocations.
    auto where = [&] {
      return "member " + Quoted(name) + " at byte " + std::to_string(memberStart);
    };
    if (reader.index_.find(name) != reader.index_.end()) return fail(where() + " appears twice");

    uint8_t tag = 0;
    if (!cur.Unsigned(tag)) return fail(where() + ": type tag runs past the end");
    auto truncated = [&] { return fail(where() + ": value runs past the end"); };
    // Caps an item count by what is left, before anything is allocated for it.
    auto fits = [&](uint32_t items, std::size_t itemBytes) {
      return items <= cur.Remaining() / itemBytes;
    };
    auto badCount = [&](uint32_t items) {
      return fail(where() + ": " + std::to_string(items) + " items cannot fit in the remaining " +
                  std::to_string(cur.Remaining()) + " bytes");
    };

    Value value;
    switch (static_cast<MemberType>(tag)) {
      case MemberType::Bool: {
        uint8_t v = 0;
        if (!cur.Unsigned(v)) return truncated();
        if (v > 1) return fail(where() + ": bool value " + std::to_string(v) + " is not 0 or 1");
        value = v == 1;
        break;
      }
      case MemberType::Int32: {
        uint32_t v = 0;
        if (!cur.Unsigned(v)) return truncated();
        value = static_cast<int32_t>(v);
        break;
      }
      case MemberType::Int64: {
        uint64_t v = 0;
        if (!cur.Unsigned(v)) return truncated();
        value = static_cast<int64_t>(v);
        break;
      }
      case MemberType::Float: {
        uint32_t v = 0;
        if (!cur.Unsigned(v)) return truncated();
        value = std::bit_cast<float>(v);
        break;
      }
      case MemberType::Double: {
        uint64_t v = 0;
        if (!cur.Unsigned(v)) return truncated();
        value = std::bit_cast<double>(v);
        break;
      }
      case MemberType::String: {
        uint32_t length = 0;
        std::string_view text;
        if (!cur.Unsigned(length) || !cur.Bytes(length, text)) return truncated();
        value = std::string(text);
        break;
      }
      case MemberType::DateTime: {
        uint64_t v = 0;
        if (!cur.Unsigned(v)) return truncated();
        auto micros = static_cast<int64_t>(v);
        if (micros < 0 || micros > kMaxDateMicros)
          return fail(where() + ": date-time " + std::to_string(micros) + " is out of range");
        value = DateTime::FromMicros(micros);
        break;
      }
      case MemberType::Int32Array: {
        uint32_t items = 0;
        if (!cur.Unsigned(items)) return truncated();
        if (!fits(items, 4)) return badCount(items);
        std::vector<int32_t> v(items);
        for (auto& x : v) {
          uint32_t raw = 0;
          cur.Unsigned(raw);
          x = static_cast<int32_t>(raw);
        }
        value = std::move(v);
        break;
      }
      case MemberType::FloatArray: {
        uint32_t items = 0;
        if (!cur.Unsigned(items)) return truncated();
        if (!fits(items, 4)) return badCount(items);
        std::vector<float> v(items);
        for (auto& x : v) {
          uint32_t raw = 0;
          cur.Unsigned(raw);
          x = std::bit_cast<float>(raw);
        }
        value = std::move(v);
        break;
      }
      case MemberType::BoolArray: {
        uint32_t items = 0;
        if (!cur.Unsigned(items)) return truncated();
        if (!fits(items, 1)) return badCount(items);
        std::vector<bool> v(items);
        for (uint32_t k = 0; k < items; ++k) {
          uint8_t raw = 0;
          cur.Unsigned(raw);
          if (raw > 1)
            return fail(where() + ": item " + std::to_string(k) + " is " + std::to_string(raw) +
                        ", not 0 or 1");
          v[k] = raw == 1;
        }
        value = std::move(v);
        break;
      }
      case MemberType::StringArray: {
        uint32_t items = 0;
        if (!cur.Unsigned(items)) return truncated();
        if (!fits(items, 4)) return badCount(items);
        std::vector<std::string> v;
        v.reserve(items);
        for (uint32_t k = 0; k < items; ++k) {
          uint32_t length = 0;
          std::string_view text;
          if (!cur.Unsigned(length) || !cur.Bytes(length, text))
            return fail(where() + ": item " + std::to_string(k) + " runs past the end");
          v.emplace_back(text);
        }
        value = std::move(v);
        break;
      }
      case MemberType::Int64Array: {
        uint32_t items = 0;
        if (!cur.Unsigned(items)) return truncated();
        if (!fits(items, 8)) return badCount(items);
        std::vector<int64_t> v(items);
        for (auto& x : v) {
          uint64_t raw = 0;
          cur.Unsigned(raw);
          x = static_cast<int64_t>(raw);
        }
        value = std::move(v);
        break;
      }
      default: {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", tag);
        return fail(where() + ": unknown type tag " + hex);
      }
    }
    reader.index_.emplace(std::string(name), reader.members_.size());
    reader.members_.push_back(Member{std::string(name), std::move(value)});
  }
  if (cur.Remaining() != 0)
    return fail(std::to_string(cur.Remaining()) + " unexpected bytes after the last member");
  return reader;
}

const BinaryReader::Value* BinaryReader::Find(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &members_[it->second].value;
}

std::optional<MemberType> BinaryReader::TypeOf(std::string_view name) const {
  const Value* v = Find(name);
  if (!v) return std::nullopt;
  // The variant's alternatives are listed in tag order, starting at tag 1.
  return static_cast<MemberType>(v->index() + 1);
}

std::vector<std::string> BinaryReader::MemberNames() const {
  std::vector<std::string> names;
  names.reserve(members_.size());
  for (const Member& m : members_) names.push_back(m.name);
  return names;
}

template <class T>
std::optional<T> BinaryReader::Get(std::string_view name) const {
  const Value* v = Find(name);
  if (!v) return std::nullopt;
  const T* typed = std::get_if<T>(v);
  if (!typed) return std::nullopt;
  return *typed;
}

std::optional<bool> BinaryReader::Bool(std::string_view name) const {
  return Get<bool>(name);
}
std::optional<int32_t> BinaryReader::Int(std::string_view name) const {
  return Get<int32_t>(name);
}
std::optional<int64_t> BinaryReader::Int64(std::string_view name) const {
  return Get<int64_t>(name);
}
std::optional<float> BinaryReader::Float(std::string_view name) const {
  return Get<float>(name);
}
std::optional<double> BinaryReader::Double(std::string_view name) const {
  return Get<double>(name);
}
std::optional<std::string> BinaryReader::String(std::string_view name) const {
  return Get<std::string>(name);
}
std::optional<engine::DateTime> BinaryReader::Date(std::string_view name) const {
  return Get<engine::DateTime>(name);
}
std::optional<std::vector<int32_t>> BinaryReader::IntArray(std::string_view name) const {
  return Get<std::vector<int32_t>>(name);
}
std::optional<std::vector<float>> BinaryReader::FloatArray(std::string_view name) const {
  return Get<std::vector<float>>(name);
}
std::optional<std::vector<bool>> BinaryReader::BoolArray(std::string_view name) const {
  return Get<std::vector<bool>>(name);
}
std::optional<std::vector<std::string>> BinaryReader::StringArray(std::string_view name) const {
  return Get<std::vector<std::string>>(name);
}
std::optional<std::vector<int64_t>> BinaryReader::Int64Array(std::string_view name) const {
  return Get<std::vector<int64_t>>(name);
}

}  // namespace engine
