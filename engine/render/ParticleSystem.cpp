/*
 * Keeps the play state of a particle effect: Play and Stop pass a change on to child systems, and
 * Update advances the time until a non-looping play ends.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/scene/World.h"

namespace engine {

void ParticleSystem::PlaySelf() {
  // A running play keeps its time and count, so calling Play again does not restart the burst.
  if (playing_) return;
  playing_ = true;
  time_ = 0;
  ++playCount_;
}

void ParticleSystem::StopSelf() {
  playing_ = false;
  time_ = 0;
}

void ParticleSystem::Play(bool withChildren) {
  if (!IsAlive()) return;
  PlaySelf();
  if (!withChildren) return;
  // An inactive child would never advance to its end, so it is left out, as it does not show.
  for (ParticleSystem* ps : GetObject().GetComponentsInChildren<ParticleSystem>(false)) {
    ps->PlaySelf();
  }
}

void ParticleSystem::Stop(bool withChildren) {
  if (!IsAlive()) return;
  if (!withChildren) {
    StopSelf();
    return;
  }
  for (ParticleSystem* ps : GetObject().GetComponentsInChildren<ParticleSystem>(true)) {
    ps->StopSelf();
  }
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  StopSelf();
}

void ParticleSystem::Update() {
  if (!playing_) return;
  const FrameClock& clock = GetWorld().Time();
  time_ += useUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
  // With duration 1 and steps of 0.4, the third update reaches 1.2 and ends the play, setting time
  // back to 0.
  if (!loop && time_ >= duration) StopSelf();
}

}  // namespace engine
