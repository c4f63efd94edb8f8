// A sound player on an object: one main clip (Play, loop, pause) plus any number of one-shots
// on top. Fields are read live each frame (volume, pitch, mute, loop), as game code sets them
// directly. The source stops when disabled or destroyed; `isPlaying()` turns false once every
// sound on it has ended, which is how pools find a free source.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class Audio;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  AudioClipPtr clip;        // what Play plays; changing it does not affect a sound under way
  bool loop = false;        // read live: setting it while the clip plays makes it loop
  bool playOnAwake = true;  // play `clip` whenever the source becomes enabled
  float volume = 1;         // [0, 1]
  float pitch = 1;          // speed factor; a clip lasts duration / |pitch|; 0 never ends
  bool mute = false;

  // True while the main clip or a one-shot plays; false when paused.
  bool isPlaying() const;
  bool IsPaused() const { return paused_ && HasSound(); }
  // Seconds into the main clip (0 when it is not playing).
  double time() const;

  // Restarts the main clip from its beginning (one-shots go on). A null clip plays nothing;
  // a disabled or inactive source refuses with a warning line.
  void Play();
  // Ends the main clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // Plays `oneShot` once on top of whatever plays, at volume x volumeScale. Null: error line.
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Audio;
  struct Voice {
    uint64_t id = 0;
    AudioClipPtr clip;
    double position = 0;  // seconds into the clip
    float volumeScale = 1;
    bool loop = false;      // as last told to the backend
    float sentVolume = -1;  // as last told to the backend
    float sentPitch = 1;
  };

  Audio& GetAudio();
  bool HasSound() const { return main_.has_value() || !oneShots_.empty(); }
  float FinalVolume(const Voice& v) const;
  void StartVoice(Voice& v, bool oneShot);
  void EndVoice(const Voice& v);
  void Sync(Voice& v);
  // Called by Audio each frame; false once nothing is left to advance.
  bool Advance(double realSeconds);

  Audio* audio_ = nullptr;  // cached on first use; the subsystem outlives every component
  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
};

}  // namespace engine
