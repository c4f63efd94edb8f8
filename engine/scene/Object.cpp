/*
 * Keeps the object tree: an object owns its children and components, and a root is owned by the
 * world's list. Moves within the tree shift the owning pointer and raise the world's structure_
 * count. Activity flows down through RefreshActive, which hands live components to the world to
 * activate or deactivate. An object's effective activity needs its own flag, an active parent and
 * not being destroyed, so reparenting ends with the same refresh.
 */
#include "engine/scene/Object.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)) {}

Object::~Object() = default;

Object* Object::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

// An empty path gives this object itself, and empty parts are skipped, so "a//b" finds the same as
// "a/b". Only the first live child of a name is followed; a later namesake is not tried when the
// rest of the path fails.
Object* Object::Find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Object* next = nullptr;
    for (const auto& c : at->children_) {
      if (!c->IsDestroyed() && c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Object*>(at);
}

bool Object::IsChildOf(const Object* ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

std::string Object::Path() const {
  std::string path = name_;
  for (const Object* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
  return path;
}

void Object::SetParent(Object* parent, bool keepWorldPosition) {
  // Moving under itself or a descendant would close a loop of owners, so that does nothing.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) {
    if (parent == parent_ && parent) SetAsLastSibling();
    return;
  }
  // Read before the relinking, since these values are worked out through the parent chain.
  Vec3 worldPos = transform_.Position();
  Quat worldRot = transform_.Rotation();
  Vec3 worldScale = transform_.LossyScale();

  ++world_.structure_;
  transform_.Changed();
  auto& from = parent_ ? parent_->children_ : world_.roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
  std::unique_ptr<Object> self = std::move(*it);
  from.erase(it);
  parent_ = parent;
  auto& to = parent ? parent->children_ : world_.roots_;
  to.push_back(std::move(self));

  if (keepWorldPosition) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    Vec3 parentScale = parent ? parent->transform_.LossyScale() : Vec3::One();
    // World scale 2 under a parent of scale 4 gives local 0.5; a zero parent axis keeps the world
    // value.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    transform_.SetLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                              div(worldScale.z, parentScale.z)});
  }
  RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

int Object::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : world_.roots_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void Object::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : world_.roots_;
  int from = GetSiblingIndex();
  if (from < 0) return;
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (to == from) return;
  auto self = std::move(list[static_cast<std::size_t>(from)]);
  // The index is the final place: moving A to 2 in A, B, C, D leaves B, C, D after the erase and
  // B, C, A, D after the insert.
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(self));
  ++world_.structure_;  // a walk over the scene meets its objects in another order
}

void Object::SetAsLastSibling() {
  // The clamp in SetSiblingIndex brings this down to the last index.
  SetSiblingIndex(1 << 30);
}
void Object::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::RefreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive && !IsDestroyed();
  if (now == activeInHierarchy_) return;
  // Stored before the hooks run, so a component attached by one is activated in Attach, being
  // absent from the snapshot.
  activeInHierarchy_ = now;
  ++world_.activity_;
  // Hooks may add components or children: walk snapshots.
  std::vector<Component*> comps;
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (!c->IsAlive()) continue;
    if (now)
      world_.Activate(c);
    else
      world_.Deactivate(c);
  }
  std::vector<Object*> kids;
  for (auto& c : children_) kids.push_back(c.get());
  // Passes the field and not the local value, as a hook may have switched this object meanwhile.
  for (Object* child : kids) child->RefreshActive(activeInHierarchy_);
}

Component* Object::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  components_.push_back(std::move(c));
  world_.Register(raw);
  if (IsDestroyed()) {
    // It goes with its object at the end of the frame: dead from the start, no hooks.
    world_.MarkDestroyed(raw);
  } else if (activeInHierarchy_) {
    world_.Activate(raw);
  }
  return raw;
}

void Object::MarkDestroyed() {
  // Walks the subtree even when this object is already marked: a component added to it, or an
  // object moved under it, since then goes with it and must be marked too.
  EndLife();
  for (auto& c : components_) world_.MarkDestroyed(c.get());
  for (auto& child : children_) child->MarkDestroyed();
}

}  // namespace engine
