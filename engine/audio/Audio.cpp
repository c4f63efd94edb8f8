#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"

namespace engine {

Audio::Audio(World& world) : Subsystem(world), backend_(std::make_unique<AudioBackend>()) {}

Audio::~Audio() = default;

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<AudioBackend>();
  backend_->SetMuted(muted_);
}

void Audio::SetMuted(bool muted) {
  if (muted_ == muted) return;
  muted_ = muted;
  backend_->SetMuted(muted);
  // Volumes follow at once rather than at the next frame, so nothing is heard in between.
  for (const auto& ref : active_) {
    if (AudioSource* s = ref.get()) {
      if (s->main_) s->Sync(*s->main_);
      for (auto& v : s->oneShots_) s->Sync(v);
    }
  }
}

std::size_t Audio::ActiveSourceCount() const {
  return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(),
                                                [](const auto& r) { return r && r->HasSound(); }));
}

void Audio::Track(AudioSource* source) {
  for (const auto& ref : active_) {
    if (ref.get() == source) return;
  }
  active_.push_back(Ref<AudioSource>(source));
}

void Audio::Record(const AudioClip& clip, bool oneShot, bool loop, uint64_t voice) {
  history_.push_back({clip.name, clip.path, oneShot, loop, voice});
  while (history_.size() > kMaxHistory) history_.pop_front();
}

void Audio::NoteLoop(uint64_t voice, bool loop) {
  for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
    if (it->voice == voice) {
      it->loop = loop;
      return;
    }
  }
}

void Audio::OnPlatformEvents() {
  double dt = GetWorld().Time().UnscaledDeltaTime();
  // A source may be destroyed between frames; its handle then reads null and it is dropped
  // (it stopped its own voices when it was disabled or freed).
  std::vector<Ref<AudioSource>> sources;
  sources.swap(active_);
  for (auto& ref : sources) {
    AudioSource* s = ref.get();
    if (s && s->Advance(dt)) active_.push_back(std::move(ref));
  }
  backend_->Update();
}

}  // namespace engine
