#include "engine/scene/World.h"

#include <algorithm>
#include <atomic>
#include <unordered_set>

#include "engine/core/CallGuarded.h"

namespace engine {

World::World() {
  static std::atomic<uint64_t> worlds{0};
  serial_ = ++worlds;
  random_.AttachLog(&log_);
  decorRandom_.AttachLog(&log_);
}

void World::Seed(uint64_t seed) {
  random_.Seed(seed);
  decorRandom_.Seed(seed ^ kDecorSeedSalt);
}

World::~World() {
  tearingDown_ = true;
  // Destroy the whole scene first (OnDisable/OnDestroy run while subsystems still exist),
  // then the scheduler's frames, then the subsystems in reverse order of creation.
  for (auto& root : roots_) Destroy(root.get());
  FlushDestroys();
  roots_.clear();
  scheduler_.StopAll(nullptr);
  messages_.clear();
  while (!subsystems_.empty()) {
    subsystems_.pop_back();
  }
  subsystemByType_.clear();
  bySlot_.clear();
}

template <class Fn>
void World::GuardHook(Component* c, const char* hook, Fn&& fn) {
  // The line is the whole report: the frame goes on with the next hook either way.
  (void)CallGuarded(
      log_, [&] { return std::string(hook) + " " + (c ? c->Name() : std::string("?")); },
      std::forward<Fn>(fn));
}

void World::Guard(Component* c, const char* hook, const std::function<void()>& fn) {
  GuardHook(c, hook, fn);
}

Object* World::CreateObject(std::string name, Object* parent) {
  auto obj = std::unique_ptr<Object>(new Object(*this, std::move(name)));
  Object* raw = obj.get();
  if (parent && parent->IsDestroyed()) parent = nullptr;
  raw->parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(obj));
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    if (parent->GetTransform().IsRect()) {
      // A new user-interface child starts centred on its anchors, as UI editors place it.
      raw->GetTransform().MakeRect();
      raw->GetTransform().SetAnchoredPosition({0, 0});
    }
  } else {
    roots_.push_back(std::move(obj));
  }
  return raw;
}

void World::Register(Component* c) {
  ++structure_;
  ++activity_;
  c->serial_ = nextSerial_++;
  components_.push_back(c);
  busy_.push_back(c);
}

void World::Activate(Component* c) {
  ++activity_;
  if (!c->IsAlive()) return;
  if (buildDepth_ > 0) {
    pendingBuild_.push_back(Ref<Component>(c));
    return;
  }
  if (!c->awoken_) {
    c->awoken_ = true;
    Guard(c, "Awake", [c] { c->Awake(); });
  }
  if (c->IsAlive() && c->enabled_ && !c->enabledCalled_ && c->object_->ActiveInHierarchy()) {
    c->enabledCalled_ = true;
    Guard(c, "OnEnable", [c] { c->OnEnable(); });
  }
}

void World::Deactivate(Component* c) {
  scheduler_.StopAll(c);
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
  }
}

void World::MarkDestroyed(Component* c) {
  if (!c->IsAlive()) return;
  ++activity_;
  c->EndLife();
  scheduler_.StopAll(c);
  scheduler_.CancelInvoke(c);
  pendingDestroyComponents_.push_back(c);
}

void World::Destroy(Object* object) {
  if (!object || object->IsDestroyed()) return;
  object->MarkDestroyed();
  pendingDestroyObjects_.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || !component->IsAlive()) return;
  MarkDestroyed(component);
}

void World::FlushDestroys() {
  // OnDestroy may destroy more: repeat until nothing is pending.
  while (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()) {
    ++structure_;
    ++activity_;
    auto comps = std::move(pendingDestroyComponents_);
    pendingDestroyComponents_.clear();
    for (Component* c : comps) {
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Guard(c, "OnDisable", [c] { c->OnDisable(); });
      }
      if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    auto objs = std::move(pendingDestroyObjects_);
    pendingDestroyObjects_.clear();
    // What was attached to or moved under a going object since it was marked goes with it.
    for (Object* o : objs) o->MarkDestroyed();
    // Hooks that destroyed more (or the marking above) left components whose objects are
    // among these: their hooks run next round, so the objects are freed only after that.
    const bool deferFree = !pendingDestroyComponents_.empty();
    std::unordered_set<const Object*> going(objs.begin(), objs.end());
    std::unordered_set<const Component*> freed(comps.begin(), comps.end());
    std::erase_if(components_, [&](Component* c) { return freed.count(c) > 0; });
    std::erase_if(busy_, [&](Component* c) { return freed.count(c) > 0; });
    // Components destroyed on their own leave their surviving object now.
    for (Component* c : comps) {
      bool ownerGoing = false;
      for (const Object* o = c->object_; o && !ownerGoing; o = o->parent_) {
        ownerGoing = going.count(o) > 0;
      }
      if (!ownerGoing) {
        std::erase_if(c->object_->components_, [c](const auto& p) { return p.get() == c; });
      }
    }
    if (deferFree) {
      pendingDestroyObjects_.insert(pendingDestroyObjects_.begin(), objs.begin(), objs.end());
      continue;
    }
    // An object under another one that goes is freed with it.
    std::erase_if(objs, [&](Object* o) {
      for (const Object* a = o->parent_; a; a = a->parent_) {
        if (going.count(a)) return true;
      }
      return false;
    });
    for (Object* o : objs) {
      auto& list = o->parent_ ? o->parent_->children_ : roots_;
      auto it = std::find_if(list.begin(), list.end(), [o](auto& p) { return p.get() == o; });
      if (it != list.end()) list.erase(it);  // frees the subtree
    }
  }
  std::erase_if(messages_, [](const MessageHandler& m) { return !m.owner; });
}

Object* World::Find(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->IsDestroyed() || root->Name() != head) continue;
    if (slash == std::string_view::npos) return root.get();
    if (Object* o = root->Find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

Object* World::FindByName(std::string_view name) const {
  Object* inactive = nullptr;
  std::function<Object*(const std::vector<std::unique_ptr<Object>>&)> walk =
      [&](const std::vector<std::unique_ptr<Object>>& list) -> Object* {
    for (const auto& o : list) {
      if (o->IsDestroyed()) continue;
      if (o->Name() == name) {
        if (o->ActiveInHierarchy()) return o.get();
        if (!inactive) inactive = o.get();
      }
      if (Object* found = walk(o->children_)) return found;
    }
    return nullptr;
  };
  Object* active = walk(roots_);
  return active ? active : inactive;
}

void World::RegisterTemplate(std::string path, Template build) {
  templates_[std::move(path)] = std::move(build);
}

bool World::HasTemplate(std::string_view path) const {
  return templates_.count(std::string(path)) > 0;
}

std::vector<std::string> World::TemplatePaths() const {
  std::vector<std::string> out;
  for (const auto& [path, t] : templates_) out.push_back(path);
  std::sort(out.begin(), out.end());
  return out;
}

Object* World::Instantiate(std::string_view path, Object* parent) {
  auto it = templates_.find(std::string(path));
  if (it == templates_.end()) {
    log_.Error("Instantiate " + std::string(path) + " Error : no such template.");
    return nullptr;
  }
  Template copy = it->second;  // the template may register others while it runs
  return Instantiate(copy, parent);
}

Object* World::Instantiate(const Template& build, Object* parent) {
  if (!build) return nullptr;
  Object* root = nullptr;
  {
    BuildScope scope(*this);
    // Logged inside: a template that throws leaves what it built so far and gives no root.
    (void)CallGuarded(log_, "Instantiate", [&] { root = build(*this, parent); });
  }
  return root;
}

World::BuildScope::BuildScope(World& world) : world_(world) {
  ++world_.buildDepth_;
}

World::BuildScope::~BuildScope() {
  if (--world_.buildDepth_ == 0) world_.FlushBuild();
}

void World::FlushBuild() {
  // Activation hooks may build more objects; they join the queue and run in order.
  for (std::size_t i = 0; i < pendingBuild_.size(); ++i) {
    Component* c = pendingBuild_[i].get();
    if (c && c->object_->ActiveInHierarchy()) Activate(c);
  }
  pendingBuild_.clear();
}

void World::SendMessage(std::string objectName, std::string method, std::string text) {
  Post([this, objectName = std::move(objectName), method = std::move(method),
        text = std::move(text)] {
    // No receiver is already an error line; a queued message has no caller left to tell.
    (void)DeliverMessage(objectName, method, text);
  });
}

bool World::DeliverMessage(std::string_view objectName, std::string_view method,
                           const std::string& text) {
  Object* target = FindByName(objectName);
  bool delivered = false;
  if (target) {
    // Handlers may register more handlers: copy the matching ones first.
    std::vector<MessageHandler> matching;
    for (const auto& m : messages_) {
      Component* c = m.owner.get();
      if (c && &c->GetObject() == target && m.method == method) matching.push_back(m);
    }
    for (auto& m : matching) {
      if (!m.owner) continue;
      Guard(m.owner.get(), "SendMessage", [&] { m.fn(text); });
      delivered = true;
    }
  }
  if (!delivered) {
    log_.Error("SendMessage " + std::string(objectName) + " Error : no receiver for " +
               std::string(method) + ".");
  }
  return delivered;
}

void World::Post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.push_back(std::move(fn));
}

void World::ForEachComponent(const std::function<void(Component*)>& fn) {
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->IsAlive()) fn(c);
  }
}

void World::Step(double realSeconds) {
  // 1. Platform events.
  time_.BeginFrame(realSeconds);
  clock_.Advance(realSeconds);
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnPlatformEvents();

  // 2. The main-thread queue: what was posted before this point runs now.
  std::vector<std::function<void()>> queued;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queued.swap(queue_);
  }
  for (auto& fn : queued) {
    GuardHook(nullptr, "Queue", fn);
  }

  // 3. Start, then Update, in creation order, over the components that exist now.
  // Over the components that may still need either (busy_): most of a scene has started and
  // has no Update of its own. Both passes test each component as they reach it; while nothing
  // has changed what they test (activity_), the Start pass would find nobody to start and the
  // Update pass the same components as last time, so those are kept in a list.
  const auto live = [](const Component* c) {
    return c->enabled_ && c->IsAlive() && c->object_->activeInHierarchy_;
  };
  std::size_t n = busy_.size();
  if (startPassActivity_ != activity_) {
    startPassActivity_ = activity_;
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = busy_[i];
      if (c->started_ || !c->awoken_ || !live(c)) continue;
      c->started_ = true;
      ++activity_;  // one more component for the Update pass
      GuardHook(c, "Start", [c] { c->Start(); });
    }
  }
  n = busy_.size();
  if (listActivity_ != activity_) {
    listActivity_ = activity_;
    updating_.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const Component* c = busy_[i];
      if (c->started_ && live(c)) updating_.push_back(i);
    }
  }
  bool prune = false;  // some turned out to have no Update
  const uint64_t listed = listActivity_;
  for (std::size_t k = 0; k < updating_.size(); ++k) {
    const std::size_t at = updating_[k];
    Component* c = busy_[at];
    GuardHook(c, "Update", [c] { c->Update(); });
    if (!c->hasUpdate_) prune = true;
    if (activity_ == listed) continue;
    // An Update changed what the list was made from: the rest is tested one by one.
    for (std::size_t i = at + 1; i < n; ++i) {
      c = busy_[i];
      if (!c->started_ || !live(c)) continue;
      GuardHook(c, "Update", [c] { c->Update(); });
      if (!c->hasUpdate_) prune = true;
    }
    break;
  }
  if (prune) {
    std::erase_if(busy_, [](const Component* c) { return c->started_ && !c->hasUpdate_; });
    ++activity_;
  }

  // 4. Routines, 5. delayed calls.
  scheduler_.ResumeRoutines();
  scheduler_.RunInvokes();

  // 6. Tweens.
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnTweens();

  // 7. Deferred destroys.
  FlushDestroys();
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnEndOfFrame();
}

void World::Pause(bool paused) {
  paused_ = paused;
  ForEachComponent([this, paused](Component* c) {
    if (c->awoken_) Guard(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
  });
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnApplicationPause(paused);
}

void World::Quit() {
  ForEachComponent([this](Component* c) {
    if (c->awoken_) Guard(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
  });
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnApplicationQuit();
}

std::size_t World::ComponentCount() const {
  std::size_t n = 0;
  for (Component* c : components_) n += (c && c->IsAlive()) ? 1 : 0;
  return n;
}

std::size_t World::NextSubsystemSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

Subsystem* World::AddSubsystem(std::type_index key, std::unique_ptr<Subsystem> s) {
  bySlot_.clear();
  Subsystem* raw = s.get();
  auto it = subsystemByType_.find(key);
  if (it != subsystemByType_.end()) {
    for (auto& existing : subsystems_) {
      if (existing.get() == it->second) {
        existing = std::move(s);
        break;
      }
    }
    it->second = raw;
    return raw;
  }
  subsystems_.push_back(std::move(s));
  subsystemByType_[key] = raw;
  return raw;
}

}  // namespace engine
