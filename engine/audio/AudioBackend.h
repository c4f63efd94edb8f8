// Where sound actually comes out. The Audio subsystem keeps every voice's time and tells the
// backend when a voice starts, stops or changes; a backend only plays. The default backend is
// this base class itself, which does nothing (headless runs and tests); the window app installs
// one that plays clip files or tones. Backends live as long as the Audio subsystem that owns them.
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // A voice starts at the beginning of `clip`. Voice ids are unique for the run: one per Play
  // or PlayOneShot of a source. `volume` is final (0 when the source or the game is muted).
  virtual void Play(uint64_t /*voice*/, const AudioClipPtr& /*clip*/, bool /*loop*/,
                    float /*volume*/, float /*pitch*/) {}
  // The voice ends (stopped, or its clip ran out); unknown voices are ignored.
  virtual void Stop(uint64_t /*voice*/) {}
  virtual void SetPaused(uint64_t /*voice*/, bool /*paused*/) {}
  // Final volume in [0, 1], mutes already applied.
  virtual void SetVolume(uint64_t /*voice*/, float /*volume*/) {}
  virtual void SetPitch(uint64_t /*voice*/, float /*pitch*/) {}
  virtual void SetLoop(uint64_t /*voice*/, bool /*loop*/) {}
  // The whole game was muted or unmuted (the volumes that follow already say so).
  virtual void SetMuted(bool /*muted*/) {}
  // Once per frame, after the subsystem has advanced its voices.
  virtual void Update() {}
};

}  // namespace engine
