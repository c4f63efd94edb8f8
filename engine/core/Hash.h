// A hash of plain values by their bytes, eight bytes a step: for keys that say what a drawing
// depends on (a mesh's looks), which are compared from one frame to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class ValueHash {
 public:
  // `v` of a type without padding: every byte of it is its value's.
  template <class T>
  ValueHash& Add(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    return Bytes(&v, sizeof v);
  }
  ValueHash& Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; n >= 8; p += 8, n -= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      Mix(w);
    }
    if (n > 0) {
      uint64_t w = 0;
      std::memcpy(&w, p, n);
      Mix(w ^ (static_cast<uint64_t>(n) << 56));
    }
    return *this;
  }
  // A text: its length, then its bytes.
  ValueHash& Add(std::string_view s) {
    Add(s.size());
    return Bytes(s.data(), s.size());
  }
  ValueHash& Add(const std::string& s) { return Add(std::string_view(s)); }
  uint64_t Value() const { return h_; }

 private:
  void Mix(uint64_t w) {
    h_ = (h_ ^ w) * 1099511628211ull;
    h_ ^= h_ >> 29;
  }
  uint64_t h_ = 1469598103934665603ull;
};

}  // namespace engine
