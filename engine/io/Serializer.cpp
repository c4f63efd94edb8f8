/*
 * Turns named, typed values into one checksummed little-endian record and reads such a record
 * back. On the way out, each value is encoded to bytes and kept by name until Finish lays down the
 * header, the members in order and a CRC-32 over all of it. On the way in, Parse checks the header
 * and checksum first, then walks the members with a bounded Cursor and picks the reader for each
 * type tag from kTypes. Encode and Read are overload pairs that must agree byte for byte on each
 * type's layout. Faults travel up as text and parsing stops at the first one, so a caller gets a
 * whole record or none.
 */
#include "engine/io/Serializer.h"

#include <array>
#include <bit>
#include <cstdio>
#include <type_traits>

namespace engine {

namespace {

// Bitwise CRC-32 with the reflected polynomial, low bit first, worked out at compile time. For i =
// 128, seven shifts bring the set bit down to 1 and the eighth step yields the polynomial itself,
// so table[128] is 0xEDB88320.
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
// Together with the 10 header bytes this makes 14 bytes the smallest record, one without members.
constexpr std::size_t kChecksumBytes = 4;
// A lower bound used to refuse impossible member counts before memory is reserved. A new type with
// an empty name and a shorter encoding would have to lower it, or valid records would be refused.
constexpr std::size_t kMinMemberBytes = 2 + 1 + 1;  // empty name, tag, a bool
// The last microsecond of 9999-12-31: later values cannot be a calendar date.
constexpr int64_t kMaxDateMicros = 3652059LL * DateTime::kMicrosPerDay - 1;

void PutU8(std::string& out, uint8_t v) {
  out.push_back(static_cast<char>(v));
}
// Low byte first whatever the host's byte order: 0x1234 is written as 34 12.
void PutU16(std::string& out, uint16_t v) {
  for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// A 32-bit length and then the raw bytes, with no terminator, so text holding zero bytes comes
// back whole.
void PutBytes(std::string& out, std::string_view bytes) {
  PutU32(out, static_cast<uint32_t>(bytes.size()));
  out.append(bytes);
}

// Does no bounds check: the caller must know that four bytes exist at pos. Going through uint8_t
// matters because a plain char may be signed, and a byte such as 0x80 would then spill ones into
// the higher bits.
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
  // Needs pos <= end <= data.size(); Remaining would wrap to a huge number otherwise.
  Cursor(std::string_view data, std::size_t pos, std::size_t end)
      : data_(data), pos_(pos), end_(end) {}

  std::size_t Pos() const { return pos_; }
  std::size_t Remaining() const { return end_ - pos_; }

  template <class T>
  [[nodiscard]] bool Unsigned(T& out) {
    // A failed read leaves both the position and `out` as they were.
    if (Remaining() < sizeof(T)) return false;
    uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
      v |= static_cast<uint64_t>(static_cast<uint8_t>(data_[pos_ + i])) << (8 * i);
    pos_ += sizeof(T);
    out = static_cast<T>(v);
    return true;
  }
  // Hands back a view into the input rather than a copy, so whatever must outlive the input has to
  // be copied by the caller. Comparing n with what remains, instead of adding it to the position,
  // keeps a huge length from overflowing the sum.
  [[nodiscard]] bool Bytes(std::size_t n, std::string_view& out) {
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

// Makes a name from the record fit for a one-line message: control bytes become hex, so a newline
// shows as \x0A, while bytes from 0x80 up pass through and keep UTF-8 names readable.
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

// --- value bytes, one encoder per member type ---

template <class T>
concept FixedWidth = std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double>;

// Copies the bit pattern rather than converting the number, so negative zero and NaN payloads
// survive the trip.
template <FixedWidth T>
void Encode(std::string& out, T v) {
  if constexpr (sizeof(T) == 4) {
    PutU32(out, std::bit_cast<uint32_t>(v));
  } else {
    PutU64(out, std::bit_cast<uint64_t>(v));
  }
}
void Encode(std::string& out, bool v) {
  PutU8(out, v ? 1 : 0);
}
void Encode(std::string& out, std::string_view v) {
  PutBytes(out, v);
}
void Encode(std::string& out, const std::string& v) {
  PutBytes(out, v);
}
void Encode(std::string& out, DateTime v) {
  PutU64(out, static_cast<uint64_t>(v.Micros()));
}
template <class T>
void Encode(std::string& out, const std::vector<T>& items) {
  // Room for the 4-byte count and the items: two int32 values take 4 + 2 * 4 = 12 bytes. Strings
  // vary in length, so their arrays grow as they are written.
  if constexpr (FixedWidth<T> || std::is_same_v<T, bool>) out.reserve(4 + sizeof(T) * items.size());
  PutU32(out, static_cast<uint32_t>(items.size()));
  // The cast turns the proxy that a vector<bool> may yield into a real bool, so that the one-byte
  // overload is chosen.
  for (const auto& x : items) Encode(out, static_cast<const T&>(x));
}

// --- value bytes, one reader per member type ---
// Each takes one value from the cursor. On a fault it returns false with the reason in
// `fault`, which Parse puts behind the member's name and place.

constexpr const char* kTruncated = "value runs past the end";

// Returns false in every case, so a reader can record the reason and leave in a single return
// statement.
bool Fail(std::string& fault, std::string text) {
  fault = std::move(text);
  return false;
}

// Leaves the wording of a fault to its callers, since this only knows that bytes ran out.
template <FixedWidth T>
[[nodiscard]] bool ReadFixed(Cursor& cur, T& out) {
  if constexpr (sizeof(T) == 4) {
    uint32_t raw = 0;
    if (!cur.Unsigned(raw)) return false;
    out = std::bit_cast<T>(raw);
  } else {
    uint64_t raw = 0;
    if (!cur.Unsigned(raw)) return false;
    out = std::bit_cast<T>(raw);
  }
  return true;
}

template <FixedWidth T>
bool Read(Cursor& cur, T& out, std::string& fault) {
  return ReadFixed(cur, out) || Fail(fault, kTruncated);
}

bool Read(Cursor& cur, bool& out, std::string& fault) {
  uint8_t v = 0;
  if (!cur.Unsigned(v)) return Fail(fault, kTruncated);
  // Accepting other non-zero bytes as true would let a misread record pass as valid data.
  if (v > 1) return Fail(fault, "bool value " + std::to_string(v) + " is not 0 or 1");
  out = v == 1;
  return true;
}

bool Read(Cursor& cur, std::string& out, std::string& fault) {
  uint32_t length = 0;
  std::string_view text;
  if (!cur.Unsigned(length) || !cur.Bytes(length, text)) return Fail(fault, kTruncated);
  out = std::string(text);
  return true;
}

bool Read(Cursor& cur, DateTime& out, std::string& fault) {
  int64_t micros = 0;
  if (!ReadFixed(cur, micros)) return Fail(fault, kTruncated);
  // Checked before a DateTime is built from the number, so that an impossible date never reaches
  // the caller.
  if (micros < 0 || micros > kMaxDateMicros)
    return Fail(fault, "date-time " + std::to_string(micros) + " is out of range");
  out = DateTime::FromMicros(micros);
  return true;
}

// An array's item count, capped by what is left before anything is allocated for it.
bool ReadCount(Cursor& cur, std::size_t minItemBytes, uint32_t& items, std::string& fault) {
  if (!cur.Unsigned(items)) return Fail(fault, kTruncated);
  // Dividing what remains avoids the overflow that count times size could bring. With 10 bytes
  // left and 4-byte items at most 10 / 4 = 2 fit, so a count of 3 is refused.
  if (items > cur.Remaining() / minItemBytes)
    return Fail(fault, std::to_string(items) + " items cannot fit in the remaining " +
                           std::to_string(cur.Remaining()) + " bytes");
  return true;
}

template <FixedWidth T>
bool Read(Cursor& cur, std::vector<T>& out, std::string& fault) {
  uint32_t items = 0;
  // Once this passes, the whole array is known to fit, so the allocation below is bounded by the
  // size of the input.
  if (!ReadCount(cur, sizeof(T), items, fault)) return false;
  out.assign(items, T{});
  for (T& x : out) {
    if (!ReadFixed(cur, x)) return Fail(fault, kTruncated);
  }
  return true;
}

// Separate from the fixed-width template because vector<bool> packs its items and has no bool& to
// read into; each item is also held to 0 or 1.
bool Read(Cursor& cur, std::vector<bool>& out, std::string& fault) {
  uint32_t items = 0;
  if (!ReadCount(cur, 1, items, fault)) return false;
  out.assign(items, false);
  for (uint32_t k = 0; k < items; ++k) {
    uint8_t raw = 0;
    if (!cur.Unsigned(raw)) return Fail(fault, kTruncated);
    if (raw > 1)
      return Fail(fault,
                  "item " + std::to_string(k) + " is " + std::to_string(raw) + ", not 0 or 1");
    out[k] = raw == 1;
  }
  return true;
}

bool Read(Cursor& cur, std::vector<std::string>& out, std::string& fault) {
  uint32_t items = 0;
  // Four bytes is the least an item can take: the length of an empty string.
  if (!ReadCount(cur, 4, items, fault)) return false;
  out.reserve(items);
  for (uint32_t k = 0; k < items; ++k) {
    uint32_t length = 0;
    std::string_view text;
    if (!cur.Unsigned(length) || !cur.Bytes(length, text))
      return Fail(fault, "item " + std::to_string(k) + " runs past the end");
    out.emplace_back(text);
  }
  return true;
}

using ReadFn = bool (*)(Cursor& cur, MemberValue& out, std::string& fault);

// Gives the readers one common signature for the table. The value is built aside and moved in only
// on success, so a failed read leaves `out` unchanged.
template <class T>
bool ReadAs(Cursor& cur, MemberValue& out, std::string& fault) {
  T value{};
  if (!Read(cur, value, fault)) return false;
  out.emplace<T>(std::move(value));
  return true;
}

// One row per member type, in tag order: its name and the reader for its value bytes.
struct TypeRow {
  MemberType tag;
  const char* name;
  ReadFn read;
};
template <class T>
constexpr TypeRow Row(const char* name) {
  return TypeRow{MemberTypeOf<T>, name, &ReadAs<T>};
}
constexpr TypeRow kTypes[] = {
    Row<bool>("bool"),
    Row<int32_t>("int32"),
    Row<int64_t>("int64"),
    Row<float>("float"),
    Row<double>("double"),
    Row<std::string>("string"),
    Row<DateTime>("date-time"),
    Row<std::vector<int32_t>>("int32 array"),
    Row<std::vector<float>>("float array"),
    Row<std::vector<bool>>("bool array"),
    Row<std::vector<std::string>>("string array"),
    Row<std::vector<int64_t>>("int64 array"),
};

// Tags start at 1, so row i must carry tag i + 1. The size check makes a type added to MemberValue
// without a row here fail to compile; such a type also needs an Encode, a Read and an
// instantiation of BinaryWriter::Member.
constexpr bool RowsInTagOrder() {
  for (std::size_t i = 0; i < std::size(kTypes); ++i) {
    if (static_cast<std::size_t>(kTypes[i].tag) != i + 1) return false;
  }
  return std::size(kTypes) == std::variant_size_v<MemberValue>;
}
static_assert(RowsInTagOrder(), "kTypes needs one row per member type, in tag order");

// Tags 1 to 12 map to rows 0 to 11; 0 and anything above 12 give null. The range check must come
// first, as the tag may come straight from the input.
const TypeRow* RowOf(uint8_t tag) {
  return tag >= 1 && tag <= std::size(kTypes) ? &kTypes[tag - 1] : nullptr;
}

// The part before the members: magic and version, the checksum over the whole record, and
// the member count, capped by the bytes the members have.
struct Header {
  uint16_t version = 0;
  uint32_t count = 0;
};

bool ReadHeader(std::string_view bytes, Header& out, std::string& fault) {
  // Everything below relies on this minimum: the subtraction for `end` cannot wrap, and the four
  // checksum bytes exist.
  if (bytes.size() < kHeaderBytes + kChecksumBytes)
    return Fail(fault, "too short (" + std::to_string(bytes.size()) + " bytes)");
  if (bytes.substr(0, 4) != std::string_view(BinaryWriter::kMagic, 4))
    return Fail(fault, "wrong magic, not a record of this game");
  Cursor cur(bytes, 4, kHeaderBytes);
  if (!cur.Unsigned(out.version) || !cur.Unsigned(out.count))
    return Fail(fault, "header runs past the end");
  if (out.version == 0) return Fail(fault, "format version 0 is not valid");
  // Tested before the checksum, so a record from a newer format is reported as such even when its
  // checksum does not match either.
  if (out.version > BinaryWriter::kFormatVersion)
    return Fail(fault, "format version " + std::to_string(out.version) +
                           " is newer than this build reads (up to " +
                           std::to_string(BinaryWriter::kFormatVersion) + ")");

  const std::size_t end = bytes.size() - kChecksumBytes;
  const uint32_t stored = ReadU32At(bytes, end);
  const uint32_t computed = Crc32(bytes.substr(0, end));
  if (stored != computed) {
    char text[96];
    std::snprintf(text, sizeof text, "checksum mismatch (stored %08X, computed %08X)", stored,
                  computed);
    return Fail(fault, text);
  }

  const std::size_t memberBytes = end - kHeaderBytes;
  // A 20-byte record leaves 20 - 4 - 10 = 6 member bytes, room for at most 6 / 4 = 1 member. Parse
  // reserves by this count, so it has to be bounded here.
  if (out.count > memberBytes / kMinMemberBytes)
    return Fail(fault, "member count " + std::to_string(out.count) +
                           " cannot fit in the remaining " + std::to_string(memberBytes) +
                           " bytes");
  return true;
}

}  // namespace

// Also takes values outside the enum's known range and answers "unknown" for them.
const char* MemberTypeName(MemberType type) {
  const TypeRow* row = RowOf(static_cast<uint8_t>(type));
  return row ? row->name : "unknown";
}

// Starts from all ones and inverts at the end; for empty input the two cancel and the result is 0.
// Writer and reader both use it, so any change here makes existing records unreadable.
uint32_t Crc32(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (char ch : bytes) c = kCrcTable[(c ^ static_cast<uint8_t>(ch)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// --- writer ---

void BinaryWriter::Put(std::string_view name, MemberType type, std::string value) {
  // The length field has 16 bits: a name of 65535 bytes fits, one of 65536 is dropped. Finish
  // still builds a record from the other members, so error_ is the only trace of the loss.
  if (name.size() > 0xFFFF) {
    if (!error_.empty()) error_ += "; ";
    error_ += "member name of " + std::to_string(name.size()) + " bytes is too long; dropped";
    return;
  }
  auto it = index_.find(name);
  if (it != index_.end()) {
    // Writing a name again replaces type and value but keeps the first position. This keeps names
    // unique, which Parse insists on.
    members_[it->second].type = type;
    members_[it->second].value = std::move(value);
    return;
  }
  // The index holds the position the new member is about to take, so it must be filled before the
  // push_back. Members are not removed or reordered here, which keeps the positions valid.
  index_.emplace(std::string(name), members_.size());
  members_.push_back(Stored{std::string(name), type, std::move(value)});
}

template <class T>
void BinaryWriter::Member(std::string_view name, const T& value) {
  std::string bytes;
  Encode(bytes, value);
  Put(name, MemberTypeOf<T>, std::move(bytes));
}

void BinaryWriter::Member(std::string_view name, const MemberValue& value) {
  // The held alternative matches the template exactly, so the call goes there and not back into
  // this overload.
  std::visit([&](const auto& v) { Member(name, v); }, value);
}

// Produces the same value bytes as a std::string given to Member, without needing one to be built
// first.
void BinaryWriter::String(std::string_view name, std::string_view value) {
  std::string bytes;
  bytes.reserve(4 + value.size());
  Encode(bytes, value);
  Put(name, MemberType::String, std::move(bytes));
}

// Every alternative of MemberValue, so the template can live here.
template void BinaryWriter::Member(std::string_view, const bool&);
template void BinaryWriter::Member(std::string_view, const int32_t&);
template void BinaryWriter::Member(std::string_view, const int64_t&);
template void BinaryWriter::Member(std::string_view, const float&);
template void BinaryWriter::Member(std::string_view, const double&);
template void BinaryWriter::Member(std::string_view, const std::string&);
template void BinaryWriter::Member(std::string_view, const DateTime&);
template void BinaryWriter::Member(std::string_view, const std::vector<int32_t>&);
template void BinaryWriter::Member(std::string_view, const std::vector<float>&);
template void BinaryWriter::Member(std::string_view, const std::vector<bool>&);
template void BinaryWriter::Member(std::string_view, const std::vector<std::string>&);
template void BinaryWriter::Member(std::string_view, const std::vector<int64_t>&);

std::string BinaryWriter::Finish() const {
  std::size_t total = kHeaderBytes + kChecksumBytes;
  // The exact size, so the output is allocated once: a single int32 member named "hp" gives 14 + 2
  // + 2 + 1 + 4 = 23 bytes.
  for (const Stored& m : members_) total += 2 + m.name.size() + 1 + m.value.size();
  std::string out;
  out.reserve(total);
  out.append(kMagic, sizeof kMagic);
  PutU16(out, kFormatVersion);
  PutU32(out, static_cast<uint32_t>(members_.size()));
  for (const Stored& m : members_) {
    PutU16(out, static_cast<uint16_t>(m.name.size()));
    out.append(m.name);
    PutU8(out, static_cast<uint8_t>(m.type));
    out.append(m.value);
  }
  // The checksum is computed before PutU32 appends anything, so it covers every byte in front of
  // it, magic included, and not itself.
  PutU32(out, Crc32(out));
  return out;
}

// --- reader ---

std::optional<BinaryReader> BinaryReader::Parse(std::string_view bytes, std::string* error) {
  auto fail = [error](const std::string& text) -> std::optional<BinaryReader> {
    if (error) *error = "saved record: " + text;
    return std::nullopt;
  };

  Header header;
  std::string fault;
  if (!ReadHeader(bytes, header, fault)) return fail(fault);
  // The window stops short of the checksum, so a member with a bad length cannot swallow it as
  // data. The subtraction relies on the size check in ReadHeader.
  Cursor cur(bytes, kHeaderBytes, bytes.size() - kChecksumBytes);

  BinaryReader reader;
  reader.version_ = header.version;
  reader.members_.reserve(header.count);
  for (uint32_t i = 0; i < header.count; ++i) {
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
    // A lookup by name could reach only one of two equal members, so the record is refused instead
    // of silently hiding the other.
    if (reader.index_.find(name) != reader.index_.end()) return fail(where() + " appears twice");

    uint8_t tag = 0;
    if (!cur.Unsigned(tag)) return fail(where() + ": type tag runs past the end");
    const TypeRow* row = RowOf(tag);
    if (!row) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", tag);
      return fail(where() + ": unknown type tag " + hex);
    }
    Value value;
    // The reader moves the cursor just past the value, which is where the next member starts. That
    // is also why an unknown tag ends the parse: without a reader the value's length is not known.
    if (!row->read(cur, value, fault)) return fail(where() + ": " + fault);
    reader.index_.emplace(std::string(name), reader.members_.size());
    // Name and value are copies, so the finished reader does not depend on `bytes` staying alive.
    reader.members_.push_back(Stored{std::string(name), std::move(value)});
  }
  // A count lower than the members really present ends up here, so leftover data is reported
  // rather than ignored.
  if (cur.Remaining() != 0)
    return fail(std::to_string(cur.Remaining()) + " unexpected bytes after the last member");
  return reader;
}

// Null when the name is absent. The pointer leads into the reader's own storage and must not be
// used after the reader is gone.
const BinaryReader::Value* BinaryReader::Find(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &members_[it->second].value;
}

std::optional<MemberType> BinaryReader::TypeOf(std::string_view name) const {
  const Value* v = Find(name);
  if (!v) return std::nullopt;
  return MemberTypeOfValue(*v);
}

// Names come in record order, which for a record from BinaryWriter is the order in which each was
// first written.
std::vector<std::string> BinaryReader::MemberNames() const {
  std::vector<std::string> names;
  names.reserve(members_.size());
  for (const Stored& m : members_) names.push_back(m.name);
  return names;
}

}  // namespace engine
