/*
 * Writes small WAV files into a temporary folder and checks what LoadWav makes of them, then
 * compares the sounds Tone makes for different names. Both functions are called without a backend
 * object.
 */
#include "engine/platform/sdl2/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>

#include "support/TempFolder.h"

namespace {

// A 16-bit PCM WAV of `frames` frames of a constant value.
void WriteWav(const std::string& path, int rate, int channels, int frames, int16_t value) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t data = static_cast<uint32_t>(frames * channels * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus the samples.
  u32(36 + data);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  f.write("data", 4);
  u32(data);
  for (int i = 0; i < frames * channels; ++i) u16(static_cast<uint16_t>(value));
}

TEST(SdlAudioBackend, WavFilesComeOutAsMonoAtTheMixRate) {
  testsupport::TempFolder folder;
  // Half a second of stereo at 22.05 kHz: a second's worth of frames at half the rate.
  WriteWav(folder / "a.wav", 22050, 2, 11025, 16384);
  std::string error;
  const std::vector<float> s = engine::SdlAudioBackend::LoadWav(folder / "a.wav", &error);
  ASSERT_FALSE(s.empty()) << error;
  // 11025 frames at 22050 Hz last half a second, which is 22050 samples at a mix rate of 44100;
  // the margin allows for the resampler's edges.
  EXPECT_NEAR(static_cast<double>(s.size()), 22050.0, 64.0);
  // 16384 of 32768 is half of full scale; the middle sample lies away from the edges.
  EXPECT_NEAR(s[s.size() / 2], 0.5f, 0.02f);
}

TEST(SdlAudioBackend, DamagedFilesGiveNothingAndAMessage) {
  testsupport::TempFolder folder;
  std::ofstream(folder / "bad.wav") << "RIFF not really";
  std::string error;
  EXPECT_TRUE(engine::SdlAudioBackend::LoadWav(folder / "bad.wav", &error).empty());
  EXPECT_FALSE(error.empty());
}

TEST(SdlAudioBackend, TonesDifferByNameAndMusicLoopsLonger) {
  const auto a = engine::SdlAudioBackend::Tone("Dice", 0.2, false);
  const auto b = engine::SdlAudioBackend::Tone("Coin", 0.2, false);
  const auto music = engine::SdlAudioBackend::Tone("Bgm", 30, true);
  EXPECT_FALSE(a.empty());
  EXPECT_NE(a, b);
  EXPECT_GT(music.size(), a.size() * 4);
  for (float v : music) ASSERT_LE(std::fabs(v), 1.0f);
}

}  // namespace
