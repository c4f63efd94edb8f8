/*
 * Walks the chunks of a RIFF/WAVE buffer, takes the format fields from "fmt " and returns at the
 * first "data" chunk, whose size divided by the byte rate is the duration. "fmt " must come first
 * because that division needs its rate; other chunks are skipped.
 */
#include "engine/audio/WavHeader.h"

namespace engine {

namespace {

// Least significant byte first: 44 AC 00 00 in hex reads as 44100. The caller checks that four
// bytes are there. Going through unsigned char keeps bytes of 0x80 and up from sign-extending over
// the others.
uint32_t ReadU32(std::string_view b, std::size_t at) {
  auto u = [&](std::size_t i) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i]));
  };
  return u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24);
}

uint16_t ReadU16(std::string_view b, std::size_t at) {
  auto u = [&](std::size_t i) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at + i]));
  };
  return static_cast<uint16_t>(u(0) | (u(1) << 8));
}

std::nullopt_t Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<WavHeader> WavHeader::Parse(std::string_view bytes, std::string* error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return Fail(error, "not a RIFF/WAVE file");
  }
  WavHeader h;
  bool haveFmt = false;
  std::size_t at = 12;
  // Every size is checked against what is left before it is used, so a lying header can
  // neither read past the buffer nor loop forever.
  while (bytes.size() - at >= 8) {
    std::string_view id = bytes.substr(at, 4);
    uint64_t size = ReadU32(bytes, at + 4);
    std::size_t body = at + 8;
    std::size_t left = bytes.size() - body;
    if (id == "fmt ") {
      if (size < 16 || size > left) return Fail(error, "damaged fmt chunk");
      h.format = ReadU16(bytes, body);
      h.channels = ReadU16(bytes, body + 2);
      h.sampleRate = static_cast<int>(ReadU32(bytes, body + 4));
      h.byteRate = ReadU32(bytes, body + 8);
      uint16_t blockAlign = ReadU16(bytes, body + 12);
      h.bitsPerSample = ReadU16(bytes, body + 14);
      // A missing byte rate is rebuilt from the frame size: 44100 frames of 4 bytes give 176400.
      if (h.byteRate == 0) h.byteRate = static_cast<uint32_t>(h.sampleRate) * blockAlign;
      if (h.channels == 0 || h.sampleRate <= 0 || h.byteRate == 0) {
        return Fail(error, "fmt chunk has a zero rate or no channels");
      }
      haveFmt = true;
    } else if (id == "data") {
      if (!haveFmt) return Fail(error, "data chunk before fmt chunk");
      h.dataBytes = size < left ? size : left;
      h.duration = static_cast<double>(h.dataBytes) / static_cast<double>(h.byteRate);
      return h;
    }
    if (size > left) return Fail(error, "chunk runs past the end of the file");
    // A 5-byte body starting at 20 puts the next chunk at 26.
    at = body + static_cast<std::size_t>(size) + (size & 1u);  // chunks are padded to even sizes
    // An odd last chunk may lack its pad byte, leaving `at` one past the end; the unsigned
    // subtraction in the loop condition would then wrap to a huge value.
    if (at > bytes.size()) break;
  }
  return Fail(error, haveFmt ? "no data chunk" : "no fmt chunk");
}

}  // namespace engine
