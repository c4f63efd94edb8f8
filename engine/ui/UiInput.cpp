#include "engine/ui/UiInput.h"

#include <functional>

#include "engine/core/CallGuarded.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

bool InSubtree(const Object* o, const Object* root) {
  return !root || o == root || o->IsChildOf(root);
}

bool TakesRaycast(const Object& o, Vec2 p) {
  for (const auto& c : o.Components()) {
    auto* g = dynamic_cast<const Graphic*>(c.get());
    if (g && g->IsAlive() && g->Enabled() && g->raycastTarget && g->ContainsScreenPoint(p)) {
      return true;
    }
  }
  return false;
}

// Walks the subtree in reverse draw order, so the first graphic found is the one on top.
const Object* HitIn(const Object& o, Vec2 p, const Object* within) {
  if (o.IsDestroyed() || !o.ActiveInHierarchy()) return nullptr;
  if (CanvasGroup::HasBlockingOff(o)) return nullptr;
  const auto& kids = o.Children();
  for (std::size_t i = kids.size(); i-- > 0;) {
    if (const Object* hit = HitIn(*kids[i], p, within)) return hit;
  }
  if (InSubtree(&o, within) && TakesRaycast(o, p)) return &o;
  return nullptr;
}

// Handler code is game code: what it throws is logged and the input step goes on.
void Deliver(World& world, Component* c, const char* what,
             const std::function<void(PointerHandler&)>& call) {
  auto* h = dynamic_cast<PointerHandler*>(c);
  if (!h) return;
  // Logged inside; the input step goes on to the next handler either way.
  (void)CallGuarded(
      world.GetLog(), [&] { return std::string(what) + " " + c->Name(); }, [&] { call(*h); });
}

bool Usable(const Component* c) {
  return c && c->IsActiveAndEnabled();
}

}  // namespace

void UiInput::PointerDown(Vec2 canvasPos, int pointerId) {
  queue_.push_back({Kind::Down, canvasPos, pointerId});
}

void UiInput::PointerDrag(Vec2 canvasPos, int pointerId) {
  queue_.push_back({Kind::Drag, canvasPos, pointerId});
}

void UiInput::PointerUp(Vec2 canvasPos, int pointerId) {
  queue_.push_back({Kind::Up, canvasPos, pointerId});
}

bool UiInput::IsPressed(int pointerId) const {
  return presses_.count(pointerId) > 0;
}

void UiInput::OnPlatformEvents() {
  // Events queued by handlers while this runs belong to the next frame.
  std::vector<QueuedEvent> events;
  events.swap(queue_);
  for (const QueuedEvent& e : events) {
    switch (e.kind) {
      case Kind::Down:
        Down(e.position, e.pointerId);
        break;
      case Kind::Drag:
        Drag(e.position, e.pointerId);
        break;
      case Kind::Up:
        Up(e.position, e.pointerId);
        break;
    }
  }
}

Object* UiInput::HitTest(Vec2 canvasPos) const {
  return HitTestWithin(canvasPos, nullptr);
}

Object* UiInput::HitTestWithin(Vec2 p, const Object* within) const {
  std::vector<Canvas*> canvases = Canvas::TopLevelCanvases(GetWorld());
  for (std::size_t i = canvases.size(); i-- > 0;) {
    if (const Object* hit = HitIn(canvases[i]->GetObject(), p, within)) {
      return const_cast<Object*>(hit);
    }
  }
  return nullptr;
}

Component* UiInput::FindHandler(const Object* from) {
  for (const Object* o = from; o; o = o->Parent()) {
    if (o->IsDestroyed()) return nullptr;
    for (const auto& c : o->Components()) {
      if (Usable(c.get()) && dynamic_cast<const PointerHandler*>(c.get())) return c.get();
    }
  }
  return nullptr;
}

Component* UiInput::HandlerAt(Vec2 canvasPos) const {
  return FindHandler(HitTest(canvasPos));
}

bool UiInput::AcceptsInput(const Component* handler) {
  if (!Usable(handler)) return false;
  if (auto* s = dynamic_cast<const Selectable*>(handler)) return s->IsInteractable();
  return CanvasGroup::AllowsInteraction(handler->GetObject());
}

void UiInput::Down(Vec2 p, int pointerId) {
  presses_.erase(pointerId);
  Component* handler = HandlerAt(p);
  // A handler that does not accept input still takes the press: nothing behind it gets it.
  if (!handler || !AcceptsInput(handler)) return;
  presses_[pointerId] = Press{Ref<Component>(handler), p, p};
  PointerEvent e{p, {}, p, pointerId};
  Deliver(GetWorld(), handler, "OnPointerDown", [&e](PointerHandler& h) { h.OnPointerDown(e); });
}

void UiInput::Drag(Vec2 p, int pointerId) {
  auto it = presses_.find(pointerId);
  if (it == presses_.end()) return;
  Press& press = it->second;
  PointerEvent e{p, p - press.lastPosition, press.pressPosition, pointerId};
  press.lastPosition = p;
  Component* handler = press.handler.get();
  if (!Usable(handler) || !AcceptsInput(handler)) return;
  Deliver(GetWorld(), handler, "OnDrag", [&e](PointerHandler& h) { h.OnDrag(e); });
}

void UiInput::Up(Vec2 p, int pointerId) {
  auto it = presses_.find(pointerId);
  if (it == presses_.end()) return;
  Press press = it->second;
  presses_.erase(it);
  PointerEvent e{p, p - press.lastPosition, press.pressPosition, pointerId};
  if (!Usable(press.handler.get())) return;
  Deliver(GetWorld(), press.handler.get(), "OnPointerUp",
          [&e](PointerHandler& h) { h.OnPointerUp(e); });
  // The up handler may have destroyed or disabled the pressed one, or moved what is on top.
  Component* handler = press.handler.get();
  if (!Usable(handler) || HandlerAt(p) != handler || !AcceptsInput(handler)) return;
  Deliver(GetWorld(), handler, "OnPointerClick", [&e](PointerHandler& h) { h.OnPointerClick(e); });
}

TapResult UiInput::Tap(std::string_view path) {
  TapResult result;
  Object* target = GetWorld().Find(path);
  if (!target) {
    result.reason = "no such object";
    return result;
  }
  if (!target->ActiveInHierarchy()) {
    result.reason = "object is inactive";
    return result;
  }
  Vec2 centre = RectTransformUtility::RectCenter(target->GetTransform());
  Object* hit = HitTest(centre);
  if (hit) result.hitPath = hit->Path();
  Component* wanted = FindHandler(target);
  if (!wanted || !hit) {
    result.reason = "nothing to tap";
    return result;
  }
  Component* got = FindHandler(hit);
  if (got != wanted) {
    // Something else took the point: either it lies on top of the object, or the object
    // itself does not take taps there and the tap falls through to what is behind.
    bool own = HitTestWithin(centre, &wanted->GetObject()) != nullptr;
    result.reason = own ? "covered by " + result.hitPath
                        : "not a raycast target; the tap goes to " + result.hitPath;
    return result;
  }
  if (!AcceptsInput(got)) {
    result.reason = "not interactable";
    return result;
  }
  Down(centre, kTapPointerId);
  Up(centre, kTapPointerId);
  result.ok = true;
  return result;
}

}  // namespace engine
