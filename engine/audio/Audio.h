// The world's audio: keeps time for every playing audio source (real, unscaled time, so sound
// goes on at time scale 0), ends clips when they run out, and forwards starts, stops and
// changes to the backend. Also the game-wide mute switch and a bounded record of what played.
// Lives as long as its world; install a backend before the first sound plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subsystem.h"

namespace engine {

class AudioSource;

class Audio : public Subsystem {
 public:
  static constexpr std::size_t kMaxHistory = 256;  // oldest records are dropped past this

  // One started sound, as recorded for tests and dumps.
  struct Played {
    std::string clip;  // the clip's name ("Dice")
    std::string path;  // the clip's resource path ("AudioClips/Dice")
    bool oneShot = false;
    bool loop = false;  // updated if the source is set to loop while this sound plays
    uint64_t voice = 0;
  };

  explicit Audio(World& world);
  ~Audio() override;

  // Null puts the silent default back. Voices already playing are not moved over.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() { return *backend_; }

  // Mutes every source (--mute); time goes on and sounds still end and are recorded.
  void SetMuted(bool muted);
  bool Muted() const { return muted_; }

  const std::deque<Played>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }
  // Sources with a sound under way (playing or paused).
  std::size_t ActiveSourceCount() const;

  // Frame step 1: advances every source by the frame's real time, then the backend.
  void OnPlatformEvents() override;

 private:
  friend class AudioSource;
  uint64_t NewVoice() { return nextVoice_++; }
  void Track(AudioSource* source);
  void Record(const AudioClip& clip, bool oneShot, bool loop, uint64_t voice);
  void NoteLoop(uint64_t voice, bool loop);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Ref<AudioSource>> active_;
  std::deque<Played> history_;
  uint64_t nextVoice_ = 1;
  bool muted_ = false;
};

}  // namespace engine
