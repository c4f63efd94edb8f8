// Builds small WAV files in memory for tests: a RIFF/WAVE header, an optional extra chunk
// before the sound data, and silent frames.
#pragma once

#include <cstdint>
#include <string>

namespace testing_res {

inline void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void PutU16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}

struct WavLayout {
  uint16_t channels = 1;
  uint32_t sampleRate = 8000;
  uint16_t bits = 16;
  uint32_t frames = 8000;
  std::string extraChunk;         // inserted before "data" as a chunk named "LIST"
  int64_t claimedDataBytes = -1;  // written into the data chunk's size instead of the real one
};

inline std::string MakeWav(const WavLayout& w) {
  uint16_t blockAlign = static_cast<uint16_t>(w.channels * (w.bits / 8));
  uint32_t dataBytes = w.frames * blockAlign;
  std::string body = "WAVE";
  body += "fmt ";
  PutU32(body, 16);
  PutU16(body, 1);
  PutU16(body, w.channels);
  PutU32(body, w.sampleRate);
  PutU32(body, w.sampleRate * blockAlign);
  PutU16(body, blockAlign);
  PutU16(body, w.bits);
  if (!w.extraChunk.empty()) {
    body += "LIST";
    PutU32(body, static_cast<uint32_t>(w.extraChunk.size()));
    body += w.extraChunk;
    if (w.extraChunk.size() % 2) body += '\0';
  }
  body += "data";
  PutU32(body, w.claimedDataBytes >= 0 ? static_cast<uint32_t>(w.claimedDataBytes) : dataBytes);
  body += std::string(dataBytes, '\0');
  std::string file = "RIFF";
  PutU32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

}  // namespace testing_res
