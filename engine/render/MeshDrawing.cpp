#include "engine/render/MeshDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Hash.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshDrawers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// The mesh renderers, particle systems and cameras of the scene outside the canvases that are
// alive and enabled in active objects, in the walk's order.
void Collect(const Object& o, std::vector<const Component*>& out) {
  if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
  if (o.GetComponent<Canvas>()) return;
  for (const auto& c : o.Components()) {
    if (!c->IsAlive() || !c->Enabled()) continue;
    if (ComponentAs<const MeshRenderer>(c.get()) || ComponentAs<const ParticleSystem>(c.get()) ||
        ComponentAs<const Camera>(c.get())) {
      out.push_back(c.get());
    }
  }
  for (const auto& child : o.Children()) Collect(*child, out);
}

// A playing particle system as a burst of sparks flying out and fading over its duration.
void DrawBurst(const ParticleSystem& ps, const MeshView& view, Painter& painter) {
  const float f = ps.duration > 0 ? Clamp01(static_cast<float>(ps.Time() / ps.duration)) : 1.0f;
  const Vec2 c = view.ToCanvas(ps.GetTransform().Position());
  const Color base = ps.startColor;
  const uint32_t seed = static_cast<uint32_t>(ps.PlayCount() * 2654435761u);
  for (int i = 0; i < 16; ++i) {
    const uint32_t h = (seed ^ static_cast<uint32_t>(i * 40503u)) * 2246822519u;
    const float ang = static_cast<float>(h % 6283u) / 1000.0f;
    const float speed = 0.6f + static_cast<float>((h >> 13) % 100u) / 100.0f;
    const float r = f * speed * view.unit * 0.9f;
    const Vec2 p{c.x + std::cos(ang) * r, c.y + std::sin(ang) * r * 0.8f + f * 40.0f};
    const float size = (1.0f - f) * 14.0f + 3.0f;
    const Color spark = i % 3 == 0 ? Color{1.0f, 0.85f, 0.3f, 1} : base;
    painter.FillEllipse(p, size, size, {spark.r, spark.g, spark.b, (1.0f - f) * 0.9f});
  }
}

}  // namespace

void DrawMeshes(World& world, Painter& painter, MeshList* list) {
  MeshList own;
  MeshList& m = list ? *list : own;
  if (!m.filled) {
    m.items.clear();
    m.bursts.clear();
    m.order.clear();
    // What the walk finds changes only with the world's structure or activity (a component
    // added, enabled or destroyed, an object turned on or off or moved).
    if (!list || world.Stamp() != m.foundStamp) {
      m.found.clear();
      for (const auto& root : world.Roots()) Collect(*root, m.found);
      m.foundStamp = world.Stamp();
    }
    m.items.reserve(m.found.size());
    const Camera* camera = nullptr;
    for (const Component* c : m.found) {
      if (const auto* mr = ComponentAs<const MeshRenderer>(c)) {
        m.items.push_back({mr, mr->GetTransform().Position()});
      } else if (const auto* ps = ComponentAs<const ParticleSystem>(c)) {
        if (ps->IsPlaying()) m.bursts.push_back(ps);
      } else if (const auto* cam = ComponentAs<const Camera>(c)) {
        if (!camera && !cam->targetTexture) camera = cam;
      }
    }
    m.view = MeshView{};
    m.view.camera = camera;
    if (const Application* app = world.TryGet<Application>())
      m.view.canvasHeight = static_cast<float>(app->ScreenHeight());
    const MeshDrawers* drawers = world.TryGet<MeshDrawers>();
    if (drawers && !m.items.empty()) {
      if (!m.view.camera && drawers->GetFraming()) drawers->GetFraming()(m.items, m.view);
      // Far first; at equal distance lower things first, so what stands on a tile is drawn on
      // it.
      m.order.reserve(m.items.size());
      for (const MeshItem& it : m.items) {
        const MeshDrawer* d = drawers->Find(it.renderer->mesh);
        if (!d) continue;
        m.order.push_back({&it, d, -it.position.z * 10.0f + d->depthBias + it.position.y * 0.01f});
      }
      std::stable_sort(
          m.order.begin(), m.order.end(),
          [](const MeshList::Drawn& a, const MeshList::Drawn& b) { return a.depth < b.depth; });
    }
    m.filled = true;
  }
  // A mesh that says its looks draws from them and the view; a camera's own place is not in
  // the view, so meshes seen through one are always drawn.
  const bool keyed = !m.view.camera;
  const MeshDrawers* drawers = world.TryGet<MeshDrawers>();
  const uint64_t drawersRevision = drawers ? drawers->Revision() : 0;
  for (const MeshList::Drawn& s : m.order) {
    if (!painter.BeginPart()) continue;
    const bool repeated = keyed && s.drawer->looks &&
                          painter.Repeats(ValueHash()
                                              .Add(m.view.canvasHeight)
                                              .Add(m.view.centre)
                                              .Add(m.view.unit)
                                              .Add(world.Serial())
                                              .Add(s.drawer)
                                              .Add(drawersRevision)
                                              .Add(s.drawer->looks(*s.item, m.view, painter))
                                              .Value());
    if (!repeated) s.drawer->draw(*s.item, m.view, painter);
    painter.EndPart();
  }
  for (const ParticleSystem* ps : m.bursts) DrawBurst(*ps, m.view, painter);
}

}  // namespace engine
