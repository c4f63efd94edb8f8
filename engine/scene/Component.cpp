/*
 * Passes a component's requests on to its object and, through that, to the world. Routines and
 * delayed calls are started in the world's scheduler with this component as owner, and message
 * handlers go into the world's list, so the component stores none of them itself. The world is
 * reached through object_, which Object::Attach sets, so these calls need an attached component.
 */
#include "engine/scene/Component.h"

#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
  return object_->GetTransform();
}
World& Component::GetWorld() const {
  return object_->GetWorld();
}
const std::string& Component::Name() const {
  return object_->Name();
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && IsAlive() && object_->ActiveInHierarchy();
}

// While the object is inactive only the flag and the world's activity count change; no hook is
// called from here.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_) ++GetWorld().activity_;  // the update pass lists who is enabled
  if (!IsAlive() || !object_->ActiveInHierarchy()) return;
  World& w = GetWorld();
  if (enabled) {
    w.Activate(this);
  } else if (enabledCalled_) {
    // Cleared before the hook, so code called from OnDisable already finds the pair closed.
    enabledCalled_ = false;
    w.Guard(this, "OnDisable", [this] { OnDisable(); });
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return StartRoutine("", std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
  // The enabled flag is not asked: a disabled component on an active object can still start
  // routines.
  if (!IsAlive() || !object_->ActiveInHierarchy()) {
    GetWorld().GetLog().Error("StartRoutine " + Name() + " Error : routine '" + name +
                              "' cannot start while the object is inactive or destroyed.");
    return {};
  }
  return GetWorld().Tasks().Start(this, std::move(name), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  GetWorld().Tasks().Stop(handle);
}
void Component::StopRoutine(std::string_view name) {
  GetWorld().Tasks().Stop(this, name);
}
void Component::StopAllRoutines() {
  GetWorld().Tasks().StopAll(this);
}
bool Component::IsRoutineRunning(std::string_view name) const {
  return GetWorld().Tasks().CountRunning(this, name) > 0;
}

void Component::Invoke(std::string name, double delaySeconds, std::function<void()> fn) {
  // Only destruction blocks a delayed call, and the call is then dropped without a log line.
  if (!IsAlive()) return;
  GetWorld().Tasks().Invoke(this, std::move(name), delaySeconds, std::move(fn));
}
void Component::InvokeRepeating(std::string name, double delaySeconds, double periodSeconds,
                                std::function<void()> fn) {
  if (!IsAlive()) return;
  GetWorld().Tasks().InvokeRepeating(this, std::move(name), delaySeconds, periodSeconds,
                                     std::move(fn));
}
void Component::CancelInvoke(std::string_view name) {
  GetWorld().Tasks().CancelInvoke(this, name);
}
void Component::CancelInvoke() {
  GetWorld().Tasks().CancelInvoke(this);
}
bool Component::IsInvoking(std::string_view name) const {
  return GetWorld().Tasks().IsInvoking(this, name);
}
bool Component::IsInvoking() const {
  return GetWorld().Tasks().IsInvoking(this);
}

void Component::RegisterMessage(std::string method,
                                std::function<void(const std::string&)> handler) {
  // The list holds a Ref, which reads null once the component is destroyed. Equal method names are
  // not merged here.
  GetWorld().messages_.push_back({Ref<Component>(this), std::move(method), std::move(handler)});
}

}  // namespace engine
