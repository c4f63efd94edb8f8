// One run of the game: the scene, the frame clock, the wall clock, the random source, the log,
// the scheduler, the main-thread queue and the subsystems (tweens, input, storage, audio, HTTP,
// resources, the phone-service stand-ins). Nothing in the engine is global: everything a
// component needs is reached through its object's world. Many worlds may live in one process.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subsystem.h"
#include "engine/task/Scheduler.h"
#include "engine/time/FrameClock.h"
#include "engine/time/WallClock.h"

namespace engine {

class World {
 public:
  // Builds an object tree under `parent` (null: at the root) and returns its root.
  using Template = std::function<Object*(World& world, Object* parent)>;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  FrameClock& Time() { return time_; }
  const FrameClock& Time() const { return time_; }
  WallClock& Clock() { return clock_; }
  Random& Rand() { return random_; }
  // A second stream for draws that decide nothing the player wins or loses (made-up notices,
  // a displayed pool), so adding or removing one never shifts the outcomes the main stream
  // draws. Seeded with the main stream by Seed.
  Random& DecorRand() { return decorRandom_; }
  // Seeds both streams from one value.
  void Seed(uint64_t seed);
  Log& GetLog() { return log_; }
  Scheduler& Tasks() { return scheduler_; }

  // --- scene ---
  Object* CreateObject(std::string name, Object* parent = nullptr);
  // Counts as destroyed at once (handles read null, routines and calls stop); OnDisable,
  // OnDestroy and freeing happen at the end of the frame. Null or already destroyed: no-op.
  void Destroy(Object* object);
  void Destroy(Component* component);
  // An object by path from a root, "Canvas/Panel_Game/Roll" (inactive included).
  Object* Find(std::string_view path) const;
  // The first live object with this name anywhere, preferring active ones.
  Object* FindByName(std::string_view name) const;
  const std::vector<std::unique_ptr<Object>>& Roots() const { return roots_; }

  // --- templates, registered by resource path ---
  void RegisterTemplate(std::string path, Template build);
  bool HasTemplate(std::string_view path) const;
  std::vector<std::string> TemplatePaths() const;
  // A fresh copy of the template under `parent`; unknown paths log an error and give null.
  // Awake runs for the whole copy once it is built, so fields set by the template are there.
  Object* Instantiate(std::string_view path, Object* parent = nullptr);
  Object* Instantiate(const Template& build, Object* parent = nullptr);

  // While a BuildScope is open, Awake and OnEnable of new components wait for it to close.
  class BuildScope {
   public:
    explicit BuildScope(World& world);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };

  // --- messages by object name (how phone plug-ins call back into the game) ---
  // Queued; delivered in the next frame's queue step. No receiver: an error line.
  void SendMessage(std::string objectName, std::string method, std::string text);
  // Delivers now; false (and an error line) when no component of that object handles it.
  [[nodiscard]] bool DeliverMessage(std::string_view objectName, std::string_view method,
                                    const std::string& text);

  // --- the main-thread queue: safe to call from any thread ---
  void Post(std::function<void()> fn);

  // --- frames and application events ---
  // One frame: platform events, queue, Start/Update, routines, delayed calls, tweens,
  // deferred destroys. realSeconds is the real time the frame stands for.
  void Step(double realSeconds = 1.0 / 60.0);
  // OnApplicationPause for every component, then for subsystems (which flush storage).
  void Pause(bool paused);
  bool IsPaused() const { return paused_; }
  // OnApplicationQuit for every component, then for subsystems.
  void Quit();
  std::size_t ComponentCount() const;
  // Changes whenever an object moves to another parent or among its siblings, a component is
  // added or destroyed objects and components are freed: what a walk over an object's
  // ancestors and their components, or over the scene, found stays valid while it is the same.
  uint64_t StructureRevision() const { return structure_; }
  // Changes whenever an object turns active or inactive in the hierarchy, or a component is
  // added, enabled, disabled or destroyed.
  uint64_t ActivityRevision() const { return activity_; }
  // Different for every world the process makes (a world made where another was is another).
  uint64_t Serial() const { return serial_; }
  // The world, its structure and its activity at once: what a walk over the scene found (which
  // objects and components, in what order) holds while this stays the same.
  struct SceneStamp {
    uint64_t serial = 0, structure = 0, activity = 0;
    bool operator==(const SceneStamp&) const = default;
  };
  SceneStamp Stamp() const { return {serial_, structure_, activity_}; }

  // --- subsystems, created on first use ---
  // An abstract T (a service interface) is created through its static CreateDefault(World&).
  template <class T>
  T& Get();
  // Null when not created yet.
  template <class T>
  T* TryGet() const;
  // Installs a subsystem made elsewhere (before first use, or replacing one).
  template <class T>
  T& Install(std::unique_ptr<T> subsystem);

 private:
  friend class Object;
  friend class Component;

  // Runs a component hook, logging (never propagating) anything it throws.
  void Guard(Component* c, const char* hook, const std::function<void()>& fn);
  // The same for the frame's own hooks, the call inlined rather than wrapped (World.cpp).
  template <class Fn>
  void GuardHook(Component* c, const char* hook, Fn&& fn);
  void Register(Component* c);
  void Activate(Component* c);    // Awake if needed, then OnEnable if enabled
  void Deactivate(Component* c);  // OnDisable if OnEnable ran; stops routines
  void MarkDestroyed(Component* c);
  void FlushDestroys();
  void FlushBuild();
  Subsystem* AddSubsystem(std::type_index key, std::unique_ptr<Subsystem> s);
  void ForEachComponent(const std::function<void(Component*)>& fn);

  static constexpr uint64_t kDecorSeedSalt = 0x9E3779B97F4A7C15ull;

  Log log_;
  FrameClock time_;
  WallClock clock_;
  Random random_;
  Random decorRandom_{kDecorSeedSalt};
  Scheduler scheduler_{time_, log_};

  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Component*> components_;  // creation order; null where destroyed
  // The components that may still need a Start or an Update, in creation order: the frame's two
  // passes walk only these, so a scene of mostly idle components costs little per frame.
  std::vector<Component*> busy_;
  uint64_t nextSerial_ = 1;
  uint64_t structure_ = 0;
  // Changes whenever a component may have started or stopped counting as active and enabled,
  // or busy_ changed: a list of busy_ made while it stays the same still holds.
  uint64_t activity_ = 0;
  uint64_t serial_;
  uint64_t startPassActivity_ = ~uint64_t{0};  // activity_ before the last Start pass
  // Indices into busy_ of the started, active and enabled components, made at activity
  // listActivity_: the Update pass walks these instead of every busy component.
  std::vector<std::size_t> updating_;
  uint64_t listActivity_ = ~uint64_t{0};
  std::vector<Object*> pendingDestroyObjects_;
  std::vector<Component*> pendingDestroyComponents_;
  int buildDepth_ = 0;
  std::vector<Ref<Component>> pendingBuild_;

  struct MessageHandler {
    Ref<Component> owner;
    std::string method;
    std::function<void(const std::string&)> fn;
  };
  std::vector<MessageHandler> messages_;

  std::unordered_map<std::string, Template> templates_;

  std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;

  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::unordered_map<std::type_index, Subsystem*> subsystemByType_;
  // subsystemByType_ by a small number per type, filled as types are looked up and emptied
  // when a subsystem is added: hashing a type's name costs more than a frame's lookups should.
  mutable std::vector<Subsystem*> bySlot_;
  static std::size_t NextSubsystemSlot();
  template <class T>
  static std::size_t SubsystemSlot() {
    static const std::size_t slot = NextSubsystemSlot();
    return slot;
  }
  Subsystem* Remember(std::size_t slot, Subsystem* s) const {
    if (slot >= bySlot_.size()) bySlot_.resize(slot + 1, nullptr);
    bySlot_[slot] = s;
    return s;
  }
  bool paused_ = false;
  bool tearingDown_ = false;
};

template <class T>
T& World::Get() {
  static_assert(std::is_base_of_v<Subsystem, T>, "World::Get takes a Subsystem");
  const std::size_t slot = SubsystemSlot<T>();
  if (slot < bySlot_.size() && bySlot_[slot]) return static_cast<T&>(*bySlot_[slot]);
  auto it = subsystemByType_.find(std::type_index(typeid(T)));
  if (it != subsystemByType_.end()) return static_cast<T&>(*Remember(slot, it->second));
  Subsystem* made;
  if constexpr (std::is_abstract_v<T>) {
    // A service interface names its default implementation: static CreateDefault(World&).
    made = AddSubsystem(std::type_index(typeid(T)), T::CreateDefault(*this));
  } else {
    made = AddSubsystem(std::type_index(typeid(T)), std::make_unique<T>(*this));
  }
  return static_cast<T&>(*Remember(slot, made));
}

template <class T>
T* World::TryGet() const {
  const std::size_t slot = SubsystemSlot<T>();
  if (slot < bySlot_.size() && bySlot_[slot]) return static_cast<T*>(bySlot_[slot]);
  auto it = subsystemByType_.find(std::type_index(typeid(T)));
  return it == subsystemByType_.end() ? nullptr : static_cast<T*>(Remember(slot, it->second));
}

template <class T>
T& World::Install(std::unique_ptr<T> subsystem) {
  return static_cast<T&>(*AddSubsystem(std::type_index(typeid(T)), std::move(subsystem)));
}

}  // namespace engine
