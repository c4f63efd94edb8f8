// A looping sound one owner started and must end: the owner hands over the source it started,
// a new start replaces (and stops) the old one, and the sound stops when the owner says so or
// when the holder itself goes. The pool that lent the source reuses it once it is stopped, so
// the handle is dropped with every stop.
#pragma once

#include "engine/scene/Ref.h"

namespace engine {

class AudioSource;

class LoopingSound {
 public:
  LoopingSound() = default;
  ~LoopingSound() { Stop(); }
  LoopingSound(const LoopingSound&) = delete;
  LoopingSound& operator=(const LoopingSound&) = delete;

  // Holds `source` (already playing in a loop; null holds nothing), stopping the one held
  // before. Stop first to let the pool reuse the old source for the new sound.
  void Hold(AudioSource* source);
  // Stops the held sound, if any, and forgets it.
  void Stop();
  // The held source while it exists, else null.
  AudioSource* Source() const { return source_.get(); }
  explicit operator bool() const { return Source() != nullptr; }

 private:
  Ref<AudioSource> source_;
};

}  // namespace engine
