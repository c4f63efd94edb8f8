// The remote configuration server's reply body, read with the game's own splitting rules.
#include <cstdint>
#include <string>

#include "game/core/PlatformManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view body = fuzzsupport::Bytes(data, size);
  std::string why;
  const auto reply = PlatformManager::ParseReply(body, &why);
  FUZZ_CHECK(reply.has_value() || !why.empty());
  if (reply) FUZZ_CHECK(!reply->cashOn || reply->firstMember == "{\"Cash\": true}");

  // A whole number prints back to the same value.
  if (auto n = PlatformManager::ParseWholeNumber(body)) {
    FUZZ_CHECK(PlatformManager::ParseWholeNumber(std::to_string(*n)) == n);
  }
  return 0;
}
