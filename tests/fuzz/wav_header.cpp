// A WAV file's header, as the resource loader reads it for a clip's length.
#include <cmath>
#include <cstdint>

#include "engine/audio/WavHeader.h"
#include "engine/resources/Resources.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzzsupport::Bytes(data, size);
  std::string error;
  if (auto header = engine::WavHeader::Parse(bytes, &error)) {
    // The data counted is data present, and the length is a real number of seconds.
    FUZZ_CHECK(header->dataBytes <= bytes.size());
    FUZZ_CHECK(std::isfinite(header->duration) && header->duration >= 0);
  } else {
    FUZZ_CHECK(!error.empty());
  }

  // Through the loader: a clip always comes back with a usable length.
  static auto world = fuzzsupport::MakeWorld();
  auto& resources = world->Get<engine::Resources>();
  fuzzsupport::WriteScratch("assets/Sound/clip.wav", bytes);
  resources.SetRoot(fuzzsupport::ScratchDir() + "/assets");
  world->GetLog().Clear();
  const engine::AudioClipPtr clip = resources.LoadAudioClip("Sound/clip");
  FUZZ_CHECK(clip != nullptr);
  return 0;
}
