// The install's attribution status as first reported by the attribution service, kept in the
// key-value store under "af_status". Stateless: every call reads or writes the store.
#pragma once

#include <string>

namespace engine {
class World;
}

class AttributionStatusStore {
 public:
  static constexpr const char* kKey = "af_status";

  // The stored status; empty when none was stored.
  static std::string GetAfStatus(engine::World& world);
  // Stores the status, without a flush (the store's next save writes it).
  static void SetAfStatus(engine::World& world, const std::string& status);
};
