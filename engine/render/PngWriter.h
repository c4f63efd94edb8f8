// Writes an RGBA picture to a PNG file (libpng), for screenshots. The pixels stay the caller's;
// the file is written whole to a temporary name and renamed into place, so a failed write never
// leaves half a picture. Stateless; safe from any thread on different paths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
 public:
  // `rgba` holds height rows of width*4 bytes (R, G, B, A), top row first, `stride` bytes apart
  // (0: tightly packed). False and a message when the size is not positive or writing failed.
  [[nodiscard]] static bool Write(const std::string& path, int width, int height,
                                  const uint8_t* rgba, int stride = 0,
                                  std::string* error = nullptr);
  // The PNG bytes in memory (empty and a message on failure).
  [[nodiscard]] static std::vector<uint8_t> Encode(int width, int height, const uint8_t* rgba,
                                                   int stride = 0, std::string* error = nullptr);
  // Reads back a PNG's size and RGBA pixels (tests and tools); false and a message on failure.
  [[nodiscard]] static bool Read(const std::string& path, int& width, int& height,
                                 std::vector<uint8_t>& rgba, std::string* error = nullptr);
};

}  // namespace engine
