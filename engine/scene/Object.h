// A scene object: a name, an active flag, a transform, ordered children and the components it
// owns. Objects are created and destroyed through their World; destruction is deferred to the
// end of the frame but counts at once (Ref handles read null, lookups skip the object).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

class Component;
class World;

class Object : public Tracked {
 public:
  ~Object() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  World& GetWorld() const { return world_; }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  bool IsDestroyed() const { return !IsAlive(); }

  // --- activity ---
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Deactivation calls OnDisable and stops the routines of every component that goes
  // inactive; activation runs pending Awake calls, then OnEnable.
  void SetActive(bool active);

  // --- hierarchy ---
  Object* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  // Null when out of range.
  Object* GetChild(std::size_t index) const;
  // A descendant by relative path "a/b/c" (inactive ones included, destroyed ones skipped).
  Object* Find(std::string_view path) const;
  // Moves under `parent` (null: to the root), as its last child. keepWorldPosition keeps the
  // world position, rotation and scale.
  void SetParent(Object* parent, bool keepWorldPosition = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Path from the root, "Canvas/Panel_Game/Roll".
  std::string Path() const;
  bool IsChildOf(const Object* ancestor) const;

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Searches this object, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Searches this object, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  const std::vector<std::unique_ptr<Object>>& Children() const { return children_; }

 private:
  friend class World;
  friend class Component;
  Object(World& world, std::string name);
  Component* Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);
  void MarkDestroyed();  // this subtree counts as destroyed from now on

  World& world_;
  std::string name_;
  Transform transform_{*this};
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
};

}  // namespace engine

#include "engine/scene/Component.h"

namespace engine {

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  Attach(std::move(c));
  return raw;
}

// `c` as a T, or null: by its kind where T is a class of its own kind (`kKind`, `KindClass`),
// else by a cast.
template <class T, class C>
T* ComponentAs(C* c) {
  using Plain = std::remove_const_t<T>;
  if constexpr (requires { typename Plain::KindClass; }) {
    if constexpr (std::is_same_v<typename Plain::KindClass, Plain>) {
      return c->Kind() == Plain::kKind ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  } else {
    return dynamic_cast<T*>(c);
  }
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& c : components_) {
    if (!c->IsAlive()) continue;
    if (auto* t = ComponentAs<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (!c->IsAlive()) continue;
    if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_) {
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (const auto& child : children_) {
    for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_) {
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace engine
