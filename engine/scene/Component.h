// Base of every component. A component belongs to one object and overrides only the hooks it
// needs. Routines, delayed calls and message handlers started through a component are owned by
// it and end when it is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "engine/task/Scheduler.h"

namespace engine {

class Object;
class Transform;
class World;

// The kinds of component the drawing walks look for on every object in every frame, told by a
// virtual call instead of a cast (a failed cast compares type names).
enum class ComponentKind : uint8_t {
  Other,
  Image,
  MaskImage,
  Text,
  Canvas,
  RectMask,
  MeshRenderer,
  ParticleSystem,
  Camera,
  CanvasGroup
};

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;

  Object& GetObject() const { return *object_; }
  Transform& GetTransform() const;
  World& GetWorld() const;
  // The object's name (handy in log lines).
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  // Disabling calls OnDisable (if it was active) and skips Update; routines go on.
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // --- lifecycle hooks ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // A component without an Update of its own reaches this one once; the world then leaves it
  // out of the frame's update pass. An override therefore never calls this base.
  virtual void Update() { hasUpdate_ = false; }
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // This component's kind; a subclass keeps its base's.
  virtual ComponentKind Kind() const { return ComponentKind::Other; }

  // --- lookups on the owning object ---
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // --- routines (refused with an error line while the object is inactive) ---
  RoutineHandle StartRoutine(Routine routine);
  RoutineHandle StartRoutine(std::string name, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;

  // --- delayed calls, in game seconds; they go on while the object is inactive ---
  void Invoke(std::string name, double delaySeconds, std::function<void()> fn);
  void InvokeRepeating(std::string name, double delaySeconds, double periodSeconds,
                       std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

  // --- messages sent by object name (World::SendMessage) ---
  void RegisterMessage(std::string method, std::function<void(const std::string&)> handler);

 private:
  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  uint64_t serial_ = 0;  // creation order
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool hasUpdate_ = true;       // false once the base Update ran: nothing to call each frame
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
};

}  // namespace engine

#include "engine/scene/Object.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return object_->GetComponentInParent<T>();
}

}  // namespace engine
