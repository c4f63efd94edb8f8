/*
 * Checks WavHeader::Parse on files built in memory by MakeWav. Good layouts must give the duration
 * and format they were built from. The bad inputs are mostly cut or patched copies of one good
 * file, and each must be refused with an error text.
 */
#include "engine/audio/WavHeader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/WavBytes.h"

namespace {

using engine::WavHeader;
using testing_res::MakeWav;
using testing_res::WavLayout;
using namespace std::string_literals;

TEST(WavHeader, DurationOfGeneratedFiles) {
  struct Case {
    const char* name;
    WavLayout layout;
    double seconds;
  };
  WavLayout mono;
  mono.sampleRate = 8000;
  mono.frames = 4000;
  WavLayout stereo;
  stereo.channels = 2;
  stereo.sampleRate = 44100;
  stereo.frames = 44100 * 3;
  WavLayout withList = mono;
  // Seven bytes, so MakeWav adds one more that the chunk size does not count. A parser that skips
  // only seven would miss the "data" chunk.
  withList.extraChunk = "INFOodd";  // odd size: padded to an even one
  WavLayout eightBit = mono;
  eightBit.bits = 8;
  WavLayout unpatched = mono;  // a streaming writer that never wrote the real size
  // The duration must come from the bytes really there: 4000 frames of 2 bytes at 16000 bytes per
  // second are 0.5 s.
  unpatched.claimedDataBytes = 0xFFFFFFFF;
  const Case cases[] = {{"mono 16-bit", mono, 0.5},
                        {"stereo 44.1 kHz", stereo, 3.0},
                        {"extra chunk first", withList, 0.5},
                        {"8-bit", eightBit, 0.5},
                        {"data size too large", unpatched, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto h = WavHeader::Parse(MakeWav(c.layout), &error);
    ASSERT_TRUE(h) << error;
    EXPECT_DOUBLE_EQ(h->duration, c.seconds);
    EXPECT_EQ(h->channels, c.layout.channels);
    EXPECT_EQ(h->sampleRate, static_cast<int>(c.layout.sampleRate));
    EXPECT_EQ(h->bitsPerSample, c.layout.bits);
  }
}

TEST(WavHeader, GarbageIsRefusedWithoutReadingPastTheEnd) {
  WavLayout layout;
  layout.frames = 10;
  std::string good = MakeWav(layout);
  std::string zeroRate = good;
  // Without an extra chunk the fmt size is at offset 16, the sample rate at 24, the byte rate at
  // 28 and the data chunk at 36.
  zeroRate.replace(24, 4, std::string(4, '\0'));  // sample rate
  zeroRate.replace(28, 4, std::string(4, '\0'));  // byte rate
  std::string shortFmt = good;
  shortFmt[16] = 8;  // fmt chunk claims 8 bytes
  std::string hugeFmt = good;
  // Little-endian 0x7FFFFFFF: adding it to an offset would overflow a signed 32-bit number.
  hugeFmt.replace(16, 4, "\xff\xff\xff\x7f");
  std::string noData = good.substr(0, 36);
  // Entries with zero bytes inside carry the s suffix; as plain literals they would end at the
  // first zero.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"too short", "RIFF"},
      {"text", "this is not a sound file at all, just words"},
      {"wrong form type", "RIFF\x04\0\0\0AVI "s},
      {"header only", good.substr(0, 12)},
      {"cut inside fmt", good.substr(0, 30)},
      {"zero rate", zeroRate},
      {"fmt too short", shortFmt},
      {"fmt past the end", hugeFmt},
      {"no data chunk", noData},
      {"binary noise", "RIFF\xff\xff\xff\xffWAVE\x01\x02\x03\x04\xff\xff\xff\xff"s},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(WavHeader::Parse(bytes, &error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
