// A PNG file's header, as the resource loader reads it for a texture's size: as a loose
// texture and as the image an atlas entry names.
#include <cmath>
#include <cstdint>

#include "engine/resources/Resources.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static auto world = fuzzsupport::MakeWorld();
  static const bool atlasWritten = [] {
    fuzzsupport::WriteScratch("assets/Atlas/Main.json",
                              R"({"sprites": {"dot": {"image": "Images/dot.png"}}})");
    return true;
  }();
  (void)atlasWritten;
  auto& resources = world->Get<engine::Resources>();
  fuzzsupport::WriteScratch("assets/Images/dot.png", fuzzsupport::Bytes(data, size));
  resources.SetRoot(fuzzsupport::ScratchDir() + "/assets");
  world->GetLog().Clear();

  // A texture's size is what the header says when it is readable, else 0 x 0; never more
  // than the loader accepts.
  if (auto texture = resources.LoadTexture("Images/dot")) {
    FUZZ_CHECK(texture->width >= 0 && texture->width <= (1 << 24));
    FUZZ_CHECK(texture->height >= 0 && texture->height <= (1 << 24));
    FUZZ_CHECK((texture->width == 0) == (texture->height == 0));
  }
  (void)resources.LoadSprite("Images/dot");
  (void)resources.LoadSprite("dot");
  return 0;
}
