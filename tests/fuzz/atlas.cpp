// A sprite atlas file below the assets folder, loaded through the resource loader (parse,
// entries, image probe) and then asked for each sprite it names.
#include <cstdint>
#include <string>

#include "engine/resources/Resources.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static auto world = fuzzsupport::MakeWorld();
  auto& resources = world->Get<engine::Resources>();
  fuzzsupport::WriteScratch("assets/Atlas/Main.json", fuzzsupport::Bytes(data, size));
  resources.SetRoot(fuzzsupport::ScratchDir() + "/assets");
  world->GetLog().Clear();

  const engine::SpriteAtlas* atlas = resources.LoadAtlas("Atlas/Main");
  if (!atlas) return 0;
  for (const std::string& name : atlas->Names()) {
    FUZZ_CHECK(atlas->GetSprite(name) != nullptr);
    // Lookups by name across the atlases index this one too.
    (void)resources.LoadSprite(name);
    (void)resources.LoadTexture(name);
  }
  return 0;
}
