/*
 * Sets up the rectangles of UI trees and lists the top-level canvases in draw order. Create
 * prepares the root transform itself, while Awake covers a canvas added to an existing object and
 * converts its descendants. Listing walks down from the world's roots, stops at the first canvas
 * on each branch, then sorts by sortOrder.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <functional>

#include "engine/app/Application.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

void MakeRectTree(Object& o) {
  for (const auto& child : o.Children()) {
    child->GetTransform().MakeRect();
    MakeRectTree(*child);
  }
}

}  // namespace

Canvas* Canvas::Create(World& world, std::string name, int sortOrder) {
  Object* o = world.CreateObject(std::move(name));
  // Done before the component is added, so Awake finds a rectangle and does not set the root up
  // again.
  SetUpRoot(o->GetTransform());
  auto* canvas = o->AddComponent<Canvas>();
  canvas->sortOrder = sortOrder;
  return canvas;
}

Vec2 Canvas::SizeIn(const World& world) {
  const Application* app = world.TryGet<Application>();
  if (!app) return ReferenceSize();
  return {static_cast<float>(app->ScreenWidth()), static_cast<float>(app->ScreenHeight())};
}

void Canvas::SetUpRoot(Transform& t) {
  t.MakeRect();
  t.SetAnchors({0, 0}, {0, 0});
  t.SetPivot({0, 0});
  t.SetSizeDelta(SizeIn(t.GetObject().GetWorld()));
  t.SetLocalRotation(Quat::Identity());
  t.SetLocalScale(Vec3::One());
  t.SetLocalPosition({0, 0, 0});
}

void Canvas::Awake() {
  Transform& t = GetTransform();
  Transform* parent = t.Parent();
  bool nested = parent && parent->IsRect();
  // A canvas under a rectangle, or already one itself, does not get the screen size and origin.
  if (!nested && !t.IsRect()) SetUpRoot(t);
  if (!t.IsRect()) t.MakeRect();
  MakeRectTree(GetObject());
}

namespace {

void FindIn(const Object& o, std::vector<Canvas*>& out) {
  if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
  if (Canvas* c = o.GetComponent<Canvas>()) {
    // A disabled canvas hides its whole tree; inner canvases belong to the outer tree.
    if (c->Enabled()) out.push_back(c);
    return;
  }
  for (const auto& child : o.Children()) FindIn(*child, out);
}

}  // namespace

void Canvas::FindTopLevel(const World& world, std::vector<Canvas*>& out) {
  out.clear();
  for (const auto& root : world.Roots()) FindIn(*root, out);
}

void Canvas::InDrawOrder(std::vector<Canvas*>& canvases) {
  // The sort must be stable to keep ties in scene order: A, B, C with orders 1, 0, 1 become B, A,
  // C.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
}

std::vector<Canvas*> Canvas::TopLevelCanvases(const World& world) {
  std::vector<Canvas*> out;
  FindTopLevel(world, out);
  InDrawOrder(out);
  return out;
}

}  // namespace engine
