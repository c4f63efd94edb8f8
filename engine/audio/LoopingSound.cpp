#include "engine/audio/LoopingSound.h"

#include "engine/audio/AudioSource.h"

namespace engine {

void LoopingSound::Hold(AudioSource* source) {
  // The pool may lend out again a source that has ended; that one is the new sound, not the
  // old one to stop.
  if (source_.get() != source) Stop();
  source_ = source;
}

void LoopingSound::Stop() {
  if (source_) source_->Stop();
  source_.reset();
}

}  // namespace engine
