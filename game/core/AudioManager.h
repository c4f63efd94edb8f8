// The classic layer's sounds: one looping music track and short sounds by name on a pool of
// audio sources that only grows (a source is reused once it has stopped). Lives on the game's
// main object; GameManager starts it and forwards the settings switches.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}

class AudioManager : public engine::Component {
 public:
  static AudioManager* Instance;  // set in Awake, cleared in OnDestroy
  static constexpr const char* kMusicClip = "AudioClips/DiceBgm";

  engine::Ref<engine::AudioSource> musicSource;
  std::vector<engine::Ref<engine::AudioSource>> soundSources;  // creation order
  std::map<std::string, engine::AudioClipPtr> clipCache;       // null: no such clip
  engine::Ref<engine::Object> audioHolder;                     // the "Audios" object

  void Awake() override;
  void OnDestroy() override;

  // Builds the "Audios" object and starts the music, muted when musicOn is false.
  void Init(bool musicOn);
  // Plays "AudioClips/<name>" once; a missing clip plays nothing.
  void PlayerSound(const std::string& name);
  // Plays the sound in a loop; the caller stops the returned source. Null before Init.
  engine::AudioSource* PlayerSoundLoop(const std::string& name);
  void SetMusic(bool on);
  void SetSound(bool on);

 private:
  engine::AudioClipPtr Clip(const std::string& name);
  engine::AudioSource* Play(const std::string& name, bool loop);
};
