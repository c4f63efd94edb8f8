#include "engine/render/Animator.h"

#include "engine/scene/World.h"

namespace engine {

void Animator::Begin(Clip& clip) {
  clip.playing = true;
  clip.elapsed = 0;
  clip.startFrame = GetWorld().Time().FrameCount();
}

void Animator::SetBool(std::string_view name, bool value) {
  auto it = bools_.find(name);
  bool old = it != bools_.end() && it->second;
  if (it == bools_.end()) {
    bools_.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
  if (old == value) return;
  // Only the state changes here; events wait for Update, so the caller of SetBool never runs
  // game code it did not expect in the middle of its own step.
  for (Clip& c : clips_) {
    if (c.trigger.empty() || c.trigger != name) continue;
    if (value && IsActiveAndEnabled()) {
      Begin(c);
    } else if (!value) {
      c.playing = false;
    }
  }
}

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::AddClip(std::string name, float length, std::string eventMethod,
                       std::string triggerBool) {
  Clip clip;
  clip.name = std::move(name);
  clip.length = length > 0 ? length : 0;
  clip.method = std::move(eventMethod);
  clip.trigger = std::move(triggerBool);
  for (Clip& c : clips_) {
    if (c.name == clip.name) {
      c = std::move(clip);
      return;
    }
  }
  clips_.push_back(std::move(clip));
}

void Animator::Play(std::string_view clip) {
  for (Clip& c : clips_) {
    if (c.name == clip) {
      Begin(c);
      return;
    }
  }
  GetWorld().GetLog().Error("Animator " + Name() + " Error : no clip '" + std::string(clip) + "'.");
}

bool Animator::IsPlaying(std::string_view clip) const {
  for (const Clip& c : clips_) {
    if (c.name == clip) return c.playing;
  }
  return false;
}

void Animator::RegisterEvent(std::string method, std::function<void()> handler) {
  events_.insert_or_assign(std::move(method), std::move(handler));
}

void Animator::OnEnable() {
  // The state machine starts over when the animator comes back: a clip whose bool is still
  // true plays again from its beginning.
  for (Clip& c : clips_) {
    if (!c.trigger.empty() && GetBool(c.trigger)) Begin(c);
  }
}

void Animator::OnDisable() {
  for (Clip& c : clips_) c.playing = false;
}

void Animator::Fire(const std::string& method) {
  auto it = events_.find(method);
  if (it == events_.end() || !it->second) {
    GetWorld().GetLog().Error("Animator " + Name() + " Error : no receiver for event '" + method +
                              "'.");
    return;
  }
  ++eventCount_;
  std::function<void()> handler = it->second;  // the handler may replace itself
  handler();
}

void Animator::Update() {
  const FrameClock& clock = GetWorld().Time();
  int64_t frame = clock.FrameCount();
  double dt = (useUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime()) * speed;
  // By index: a handler may add clips, set bools, disable or destroy this animator.
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (!IsActiveAndEnabled()) return;
    Clip& c = clips_[i];
    if (!c.playing || c.startFrame >= frame) continue;
    c.elapsed += dt;
    if (c.elapsed < c.length) continue;
    c.playing = false;
    if (!c.method.empty()) {
      std::string method = c.method;
      Fire(method);
    }
  }
}

}  // namespace engine
