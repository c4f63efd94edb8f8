/*
 * Pins down the saved-record format from both sides: what BinaryWriter emits and what
 * BinaryReader::Parse accepts. Records are built in memory, parsed back and compared, and one is
 * also held against a fixed hex dump. The damage tests start from a valid record and alter some of
 * its bytes; Parse checks a trailing CRC-32, so they go through Reseal when a check behind it is
 * the target. Their offsets rest on the layout: 4-byte magic, 2-byte version, 4-byte member count,
 * the members, then the 4-byte checksum, with numbers stored low byte first.
 */
#include "engine/io/Serializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace engine {
namespace {

// Twelve members, many at awkward values: integer limits, negative zero, infinity, NaN, an empty
// string and an empty array. The string is built with an explicit length of 9, because a plain
// literal would end at its zero byte and lose "two\xff".
std::string EveryType() {
  BinaryWriter w;
  w.Bool("flag", true);
  w.Int("cash", std::numeric_limits<int32_t>::min());
  w.Int64("big", std::numeric_limits<int64_t>::max());
  w.Float("ratio", -0.0f);
  w.Double("pi", 3.141592653589793);
  w.String("name", std::string("line\0two\xff", 9));
  w.Date("when", *DateTime::FromCivil(9999, 12, 31, 23, 59, 59, 999999));
  w.IntArray("ints", {1, -2, 2147483647});
  w.FloatArray("floats", {1.5f, std::numeric_limits<float>::infinity(), std::nanf("")});
  w.BoolArray("bools", {true, false, true});
  w.StringArray("texts", {"", "a", std::string(300, 'x')});
  w.StringArray("empty", {});
  return w.Finish();
}

TEST(Serializer, EveryTypeRoundTrips) {
  std::string error;
  auto r = BinaryReader::Parse(EveryType(), &error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->Version(), BinaryWriter::kFormatVersion);
  EXPECT_EQ(r->MemberNames(),
            (std::vector<std::string>{"flag", "cash", "big", "ratio", "pi", "name", "when", "ints",
                                      "floats", "bools", "texts", "empty"}));
  EXPECT_EQ(r->Bool("flag"), true);
  EXPECT_EQ(r->Int("cash"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(r->Int64("big"), std::numeric_limits<int64_t>::max());
  ASSERT_TRUE(r->Float("ratio"));
  // -0.0f compares equal to 0.0f, so only the sign bit shows whether the exact bits survived.
  EXPECT_TRUE(std::signbit(*r->Float("ratio")));
  EXPECT_EQ(r->Double("pi"), 3.141592653589793);
  EXPECT_EQ(r->String("name"), std::string("line\0two\xff", 9));
  EXPECT_EQ(r->Date("when"), DateTime::FromCivil(9999, 12, 31, 23, 59, 59, 999999));
  EXPECT_EQ(r->IntArray("ints"), (std::vector<int32_t>{1, -2, 2147483647}));
  auto floats = r->FloatArray("floats");
  // Items are compared one by one because NaN is not equal to itself, and comparing whole vectors
  // would fail on a correct result.
  ASSERT_TRUE(floats && floats->size() == 3);
  EXPECT_EQ((*floats)[0], 1.5f);
  EXPECT_TRUE(std::isinf((*floats)[1]));
  EXPECT_TRUE(std::isnan((*floats)[2]));
  EXPECT_EQ(r->BoolArray("bools"), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(r->StringArray("texts"), (std::vector<std::string>{"", "a", std::string(300, 'x')}));
  // An empty array comes back as a present but empty vector, which differs from the nullopt of a
  // missing name.
  EXPECT_EQ(r->StringArray("empty"), std::vector<std::string>{});
  EXPECT_EQ(r->TypeOf("when"), MemberType::DateTime);
  EXPECT_EQ(r->TypeOf("texts"), MemberType::StringArray);
}

// Turns pairs of hex digits into bytes after dropping the spaces, so "01 0a" gives the two bytes 1
// and 10. An odd last digit is ignored, and std::stoi throws on a pair that does not start with a
// hex digit.
std::string FromHex(std::string_view text) {
  std::string hex;
  for (char c : text) {
    if (c != ' ') hex += c;
  }
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Save files already on players' phones hold exactly these bytes: one member of each type,
// named "a" to "l". Each line is a member: name length, name, tag, value.
constexpr std::string_view kStoredRecord =
    "52485356"  // magic
    "0100"      // format version 1
    "0c000000"  // 12 members
    "010061 01 01 "
    "010062 02 feffffff "
    "010063 03 0807060504030201 "
    "010064 04 0000c03f "
    "010065 05 000000000000d0bf "
    "010066 06 02000000 6869 "
    "010067 07 41420f0000000000 "
    "010068 08 02000000 07000000 ffffffff "
    "010069 09 01000000 00000040 "
    "01006a 0a 02000000 0001 "
    "01006b 0b 02000000 00000000 02000000 7879 "
    "01006c 0c 01000000 fdffffffffffffff "
    "3abe0c32";  // CRC-32 of all the above

// Writing and reading are each held against the fixed bytes. A round trip alone would still pass
// if writer and reader changed in the same way, yet records already stored would no longer load.
TEST(Serializer, KeepsTheStoredFormatByteForByte) {
  BinaryWriter w;
  w.Bool("a", true);
  w.Int("b", -2);
  w.Int64("c", 0x0102030405060708LL);
  w.Float("d", 1.5f);
  w.Double("e", -0.25);
  w.String("f", "hi");
  // 1000001 microseconds is 0x0F4241, stored low byte first as 41 42 0f and five zero bytes.
  w.Date("g", DateTime::FromMicros(1000001));
  w.IntArray("h", {7, -1});
  w.FloatArray("i", {2.0f});
  w.BoolArray("j", {false, true});
  w.StringArray("k", {"", "xy"});
  w.Int64Array("l", {-3});
  const std::string stored = FromHex(kStoredRecord);
  EXPECT_EQ(w.Finish(), stored);

  std::string error;
  auto r = BinaryReader::Parse(stored, &error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->Bool("a"), true);
  EXPECT_EQ(r->Int("b"), -2);
  EXPECT_EQ(r->Int64("c"), 0x0102030405060708LL);
  EXPECT_EQ(r->Float("d"), 1.5f);
  EXPECT_EQ(r->Double("e"), -0.25);
  EXPECT_EQ(r->String("f"), "hi");
  EXPECT_EQ(r->Date("g"), DateTime::FromMicros(1000001));
  EXPECT_EQ(r->IntArray("h"), (std::vector<int32_t>{7, -1}));
  EXPECT_EQ(r->FloatArray("i"), std::vector<float>{2.0f});
  EXPECT_EQ(r->BoolArray("j"), (std::vector<bool>{false, true}));
  EXPECT_EQ(r->StringArray("k"), (std::vector<std::string>{"", "xy"}));
  EXPECT_EQ(r->Int64Array("l"), std::vector<int64_t>{-3});
}

// The generic writer and lookup agree with the typed ones: the record JSON relies on it.
TEST(Serializer, AVariantValueIsWrittenWithItsOwnTag) {
  const auto stored = BinaryReader::Parse(FromHex(kStoredRecord));
  ASSERT_TRUE(stored);
  BinaryWriter w;
  // Copying in MemberNames order matters: the record keeps members in the order written, so
  // another order would change the bytes and the checksum.
  for (const std::string& name : stored->MemberNames()) w.Member(name, *stored->Find(name));
  EXPECT_EQ(w.Finish(), FromHex(kStoredRecord));
  EXPECT_EQ(stored->Find("missing"), nullptr);
}

TEST(Serializer, LookupsOfAnotherTypeOrAbsentNameGiveNothing) {
  auto r = BinaryReader::Parse(EveryType());
  ASSERT_TRUE(r);
  // Lookups need the exact stored type. Even a widening that would lose nothing, such as int32 to
  // int64 or float to double, gives nullopt.
  EXPECT_EQ(r->Int64("cash"), std::nullopt);  // stored as int32
  EXPECT_EQ(r->Int("big"), std::nullopt);
  EXPECT_EQ(r->Double("ratio"), std::nullopt);
  EXPECT_EQ(r->Int64("when"), std::nullopt);
  EXPECT_EQ(r->String("texts"), std::nullopt);
  EXPECT_FALSE(r->Has("missing"));
  EXPECT_EQ(r->Int("missing"), std::nullopt);
  EXPECT_EQ(r->TypeOf("missing"), std::nullopt);
}

TEST(Serializer, WritingANameAgainReplacesItInPlace) {
  BinaryWriter w;
  w.Int("a", 1);
  w.Int("b", 2);
  // The second write may change the type as well. "a" keeps its first place, before "b", and its
  // old int value is gone.
  w.String("a", "now text");
  auto r = BinaryReader::Parse(w.Finish());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->MemberNames(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(r->String("a"), "now text");
  EXPECT_EQ(r->Int("a"), std::nullopt);
}

TEST(Serializer, OverlongNameIsDroppedAndReported) {
  BinaryWriter w;
  // A name's length is stored in two bytes, so 65535 is the most it can hold. The writer drops
  // this member and sets Error, but still finishes a valid record with the others.
  w.Int(std::string(70000, 'n'), 1);
  w.Int("kept", 2);
  EXPECT_FALSE(w.Error().empty());
  auto r = BinaryReader::Parse(w.Finish());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->MemberNames(), std::vector<std::string>{"kept"});
}

// Recomputes the trailing checksum so a test reaches the structural checks behind it.
std::string Reseal(std::string bytes) {
  // The input must hold at least the 4 checksum bytes; with fewer, the unsigned size wraps round
  // and resize throws.
  bytes.resize(bytes.size() - 4);
  uint32_t crc = Crc32(bytes);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  return bytes;
}

// Overwrites four bytes, low byte first as the format stores them. The caller must make sure that
// pos + 4 stays within the string.
void PutU32At(std::string& bytes, std::size_t pos, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[pos + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A record with one member named "m"; its value starts at byte 14 (after the 10-byte header,
// the 2-byte name length, the name and the tag).
template <class Fill>
std::string One(Fill fill) {
  BinaryWriter w;
  fill(w);
  return w.Finish();
}
constexpr std::size_t kValueAt = 14;

// Each case pairs a broken record with a piece of the message it must cause. Checking the text as
// well as the failure shows that the intended check caught it and not an earlier one.
TEST(Serializer, DamagedInputsAreRejectedWithAReason) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* expect;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", "", "too short"});
  cases.push_back({"not ours", "PK\3\4 some zip file with enough bytes", "wrong magic"});
  {
    std::string b = One([](BinaryWriter& w) { w.Int("m", 5); });
    // Byte 4 is the low byte of the version, right after the magic.
    b[4] = 2;
    cases.push_back({"newer version", Reseal(b), "newer"});
    b[4] = 0;
    cases.push_back({"version zero", Reseal(b), "version 0"});
  }
  {
    std::string b = One([](BinaryWriter& w) { w.Int("m", 5); });
    b[kValueAt] ^= 1;
    // Not resealed on purpose: the checksum is what must notice the flipped bit.
    cases.push_back({"flipped value bit", b, "checksum"});
  }
  {
    std::string b = One([](BinaryWriter& w) { w.Int("m", 5); });
    // The member count sits at byte 6, after the magic and the version.
    PutU32At(b, 6, 1000000);
    cases.push_back({"member count past end", Reseal(b), "member count"});
  }
  {
    std::string b = One([](BinaryWriter& w) { w.Int("m", 5); });
    // A count of 2 is small enough to pass the check on the count itself, so the failure comes
    // only when the second member is read and no bytes are left.
    PutU32At(b, 6, 2);
    cases.push_back({"one member missing", Reseal(b), "past the end"});
  }
  {
    std::string b = One([](BinaryWriter& w) { w.IntArray("m", {1, 2}); });
    PutU32At(b, kValueAt, 0xFFFFFFFFu);
    cases.push_back({"huge int array count", Reseal(b), "cannot fit"});
  }
  {
    std::string b = One([](BinaryWriter& w) { w.StringArray("m", {"a", "b"}); });
    PutU32At(b, kValueAt, 0x40000000u);
    cases.push_back({"huge string array count", Reseal(b), "cannot fit"});
  }
  {
    std::string b = One([](BinaryWriter& w) { w.String("m", "abc"); });
    PutU32At(b, kValueAt, 0xFFFFFFF0u);
    cases.push_back({"string length past end", Reseal(b), "past the end"});
  }
  {
    std::string b = One([](BinaryWriter& w) { w.StringArray("m", {"abc"}); });
    // The array's own count takes the first four bytes of the value, so the first item's length is
    // at kValueAt + 4.
    PutU32At(b, kValueAt + 4, 100);
    cases.push_back({"string item past end", Reseal(b), "item 0"});
  }
  {
    std::string b = One([](BinaryWriter& w) { w.Int("m", 5); });
    // Bytes 10 and 11 are the name length, which becomes 65535.
    b[10] = '\xFF';
    b[11] = '\xFF';
    cases.push_back({"name length past end", Reseal(b), "name runs past"});
  }
  {
    std::string b = One([](BinaryWriter& w) { w.Int("m", 5); });
    // The tag follows the 10-byte header, the 2-byte length and the 1-byte name, which puts it at
    // byte 13.
    b[13] = 0x7F;
    cases.push_back({"unknown tag", Reseal(b), "unknown type tag 0x7F"});
  }
  {
    std::string b = One([](BinaryWriter& w) { w.Bool("m", true); });
    b[kValueAt] = 2;
    cases.push_back({"bool neither 0 nor 1", Reseal(b), "not 0 or 1"});
  }
  {
    std::string b = One([](BinaryWriter& w) { w.BoolArray("m", {true}); });
    b[kValueAt + 4] = 7;
    cases.push_back({"bool item neither 0 nor 1", Reseal(b), "not 0 or 1"});
  }
  {
    std::string b = One([](BinaryWriter& w) { w.Date("m", DateTime()); });
    // This is the upper half of the 64-bit microsecond count; 0x80000000 there sets the sign bit.
    PutU32At(b, kValueAt + 4, 0x80000000u);
    cases.push_back({"negative date", Reseal(b), "out of range"});
  }
  {
    std::string b = One([](BinaryWriter& w) { w.Int("m", 5); });
    // The extra byte goes in before the checksum, so Reseal covers it and the parser finds it left
    // over after the last member.
    b.insert(b.size() - 4, "x");
    cases.push_back({"trailing bytes", Reseal(b), "unexpected bytes"});
  }
  {
    BinaryWriter w;
    w.Int("a", 1);
    w.Int("b", 2);
    std::string b = w.Finish();
    // Skips the header (10), the whole first member (2 + 1 + 1 + 4) and the second name's length
    // (2), which lands on byte 20.
    b[10 + 2 + 1 + 1 + 4 + 2] = 'a';  // second member's name
    cases.push_back({"duplicate name", Reseal(b), "appears twice"});
  }
  {
    std::mt19937 gen(7);
    std::string b(256, '\0');
    for (char& c : b) c = static_cast<char>(gen());
    cases.push_back({"random bytes", b, "wrong magic"});
    b.replace(0, 4, "RHSV");
    cases.push_back({"random bytes behind the magic", b, "saved record"});
  }

  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(BinaryReader::Parse(c.bytes, &error)) << c.what;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.what << ": " << error;
  }
}

TEST(Serializer, EveryTruncationIsRejected) {
  const std::string full = EveryType();
  for (std::size_t n = 0; n < full.size(); ++n) {
    std::string error;
    std::string_view cut(full.data(), n);
    EXPECT_FALSE(BinaryReader::Parse(cut, &error)) << "cut at " << n;
    EXPECT_FALSE(error.empty()) << "cut at " << n;
    // With the checksum recomputed the cut is found by the length checks instead.
    if (n >= 14) {
      // Reseal replaces the last four bytes, and 14 is the size of a header plus checksum. At a
      // cut of 14 the header is whole again but still promises 12 members, so the record must
      // fail.
      EXPECT_FALSE(BinaryReader::Parse(Reseal(std::string(cut)))) << "resealed cut at " << n;
    }
  }
}

TEST(Serializer, FlippedBytesNeverCrash) {
  const std::string full = EveryType();
  // The fixed seed makes a failing round repeat on the next run.
  std::mt19937 gen(2024);
  int parsed = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string b = full;
    const int flips = 1 + static_cast<int>(gen() % 4);
    // The mask runs from 1 to 255 and is never 0, so each flip changes the byte it hits.
    for (int i = 0; i < flips; ++i) b[gen() % b.size()] ^= static_cast<char>(1 + gen() % 255);
    // Half the rounds get a fresh checksum so the damage reaches the member parser.
    if (round % 2 == 0) b = Reseal(b);
    std::string error;
    auto r = BinaryReader::Parse(b, &error);
    if (!r) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    ++parsed;
    // A flip may have changed a name, so the names are taken from the parsed record. StringArray
    // is then asked of members of whatever type they have, and must cope with a mismatch.
    for (const std::string& name : r->MemberNames()) {
      EXPECT_TRUE(r->TypeOf(name).has_value());
      (void)r->StringArray(name);
    }
  }
  // Flips inside values leave a valid record; the loop must have reached those too.
  EXPECT_GT(parsed, 0);
}

TEST(Serializer, Crc32MatchesTheStandardCheckValue) {
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32(""), 0u);
}

}  // namespace
}  // namespace engine
