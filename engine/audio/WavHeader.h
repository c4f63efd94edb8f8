// Reads the format and length of a RIFF/WAVE sound from its bytes, so a clip's duration is
// known without decoding it. Pure functions over a byte buffer; nothing is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WavHeader {
  int format = 0;  // 1 = PCM, 3 = float, 0xFFFE = extensible, ...
  int channels = 0;
  int sampleRate = 0;  // frames per second
  int bitsPerSample = 0;
  uint32_t byteRate = 0;   // bytes per second of sound
  uint64_t dataBytes = 0;  // bytes of sound data actually present
  double duration = 0;     // seconds

  // Parses the header of a whole WAV file. Any fault (not RIFF/WAVE, no "fmt " or "data"
  // chunk, a zero rate, a chunk running past the end) gives nullopt and a message in `error`.
  // A data chunk that claims more bytes than the file holds (a writer that never patched the
  // size) is cut to what is there.
  [[nodiscard]] static std::optional<WavHeader> Parse(std::string_view bytes,
                                                      std::string* error = nullptr);
};

}  // namespace engine
