// The Kestrel layer's sound player: five sounds by kind on a pool of sources that only grows.
// KS_Manager adds it to the layer's root and calls Init with the audio root; the sound switch
// is the classic record's, read at every play.
#pragma once

#include <map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/kestrel/core/KS_AudioType.h"

namespace engine {
class AudioSource;
}

class KS_AudioManager : public engine::Component {
 public:
  static KS_AudioManager* Instance;  // set by Init, cleared in OnDestroy
  static const std::map<KS_AudioType, const char*> AudioPaths;

  std::map<KS_AudioType, engine::AudioClipPtr> loadedClips;  // null: failed to load
  std::vector<engine::Ref<engine::AudioSource>> audioSources;
  engine::Ref<engine::Object> audioRoot;

  void OnDestroy() override;

  void Init(engine::Object* root);
  // Plays the kind once; null (with an error line) when its clip is missing.
  engine::AudioSource* PlayOneShot(KS_AudioType kind);
  // PlayOneShot, then loops the source; the caller stops it.
  engine::AudioSource* PlayLoop(KS_AudioType kind);
  void SetSoundState(bool mute);
  void SetMusicState(bool) {}
  void PauseBgm(bool) {}
};
