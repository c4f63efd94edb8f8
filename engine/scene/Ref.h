// Weak handles to scene objects and components. A handle reads as null as soon as its target
// is destroyed (destruction counts at once, though memory is freed at the end of the frame),
// so stored references never dangle.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// Base of everything a Ref can point at: owns the life token the handles watch.
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;

  // False once destruction has been requested.
  bool IsAlive() const { return life_ != nullptr; }
  std::weak_ptr<const void> LifeToken() const { return life_; }

 protected:
  // Marks the thing destroyed for every handle; memory stays valid until its owner frees it.
  void EndLife() { life_.reset(); }

 private:
  std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}           // NOLINT: a null handle
  Ref(T* target) : ptr_(target) {  // NOLINT: handles are made from pointers everywhere
    if (target) life_ = static_cast<const Tracked*>(target)->LifeToken();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

  // The target, or null once it is destroyed.
  T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

// `fn` bound to `owner`'s life: the result does nothing once the owner is destroyed. For a
// callback that may come after its owner is gone (a video's reward reaching a closed panel).
inline std::function<void()> WhileAlive(const Tracked& owner, std::function<void()> fn) {
  return [life = owner.LifeToken(), fn = std::move(fn)] {
    if (!life.expired() && fn) fn();
  };
}

}  // namespace engine
