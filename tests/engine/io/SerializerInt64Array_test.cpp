/*
 * Round-trips int64 arrays, an empty one included, through BinaryWriter and BinaryReader, and
 * checks that a record whose item count exceeds the bytes behind it is refused even when its
 * checksum is right.
 */
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/Serializer.h"

namespace {

TEST(SerializerInt64Array, RoundTripsAndKeepsItsTypeTag) {
  engine::BinaryWriter w;
  const std::vector<int64_t> codes = {0, -1, 90000000000LL, std::numeric_limits<int64_t>::min(),
                                      std::numeric_limits<int64_t>::max()};
  w.Int64Array("codes", codes);
  w.Int64Array("none", {});
  auto r = engine::BinaryReader::Parse(w.Finish());
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->Int64Array("codes"), codes);
  EXPECT_EQ(r->Int64Array("none"), std::vector<int64_t>{});
  EXPECT_EQ(r->TypeOf("codes"), engine::MemberType::Int64Array);
  // Int and int64 arrays carry different tags, so the int32 lookup gives nothing instead of
  // narrowed values.
  EXPECT_FALSE(r->IntArray("codes").has_value());
  EXPECT_STREQ(engine::MemberTypeName(engine::MemberType::Int64Array), "int64 array");
}

TEST(SerializerInt64Array, ACountPastTheBytesLeftIsRefused) {
  engine::BinaryWriter w;
  w.Int64Array("codes", {1, 2, 3});
  std::string bytes = w.Finish();
  // Claim a million items in the count field, then fix the checksum so only the count is wrong.
  const std::size_t countAt = 4 + 2 + 4 + 2 + 5 + 1;
  // The count starts at byte 18, low byte first, so its third byte counts in steps of 65536: 3
  // becomes 0x0F0003, or 983043 items, while only 24 bytes of values follow.
  bytes[countAt + 2] = 0x0F;
  const std::string body = bytes.substr(0, bytes.size() - 4);
  const uint32_t crc = engine::Crc32(body);
  std::string fixed = body;
  for (int i = 0; i < 4; ++i) fixed.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  std::string error;
  EXPECT_FALSE(engine::BinaryReader::Parse(fixed, &error).has_value());
  EXPECT_NE(error.find("cannot fit"), std::string::npos) << error;
}

}  // namespace
