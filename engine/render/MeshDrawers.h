// The world's drawers of meshes, by mesh kind (the MeshRenderer's `mesh`). The engine draws
// no mesh of its own: the layer that owns a kind registers how it looks, in terms of the
// drawing primitives, and a mesh of a kind nobody registered is not drawn. The same layer may
// frame the view when the scene has no camera (which meshes it fits on the screen, how big).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Subsystem.h"

namespace engine {

class Camera;
class MeshRenderer;
class Painter;

// How world points land on the canvas in one frame: through the scene's camera when there is
// one, else looking at the scene from the front and above (far things sit higher), centred on
// world (x, z) = `centre` at `unit` canvas pixels per world unit.
struct MeshView {
  const Camera* camera = nullptr;
  float canvasHeight = 1920;  // the camera's viewport spans the canvas, this high
  Vec2 centre{0, 0};
  float unit = 120;

  Vec2 ToCanvas(Vec3 p) const;
};

// One mesh of the frame: its renderer and where it stands in the world.
struct MeshItem {
  const MeshRenderer* renderer = nullptr;
  Vec3 position;
};

struct MeshDrawer {
  std::function<void(const MeshItem& item, const MeshView& view, Painter& painter)> draw;
  // Meshes are drawn far first; at one distance a kind with a lower bias goes first (flat
  // tiles under what stands on them).
  float depthBias = 0;
  // Optional: a hash of everything `draw` draws from for this mesh but the view (where it
  // stands, its material's colours, ...). Two meshes, or one mesh in two frames, with the same
  // looks must draw alike: a painter may then repeat the calls it listed for one (Repeats).
  std::function<uint64_t(const MeshItem& item, const MeshView& view, const Painter& painter)> looks;
};

class MeshDrawers : public Subsystem {
 public:
  // Sets `view` for a frame whose scene has no camera, from the frame's meshes.
  using Framing = std::function<void(const std::vector<MeshItem>& items, MeshView& view)>;

  explicit MeshDrawers(World& world) : Subsystem(world) {}

  // Registers (or replaces) the drawer of one mesh kind.
  void Register(std::string kind, MeshDrawer drawer);
  // Null for a kind nobody registered.
  const MeshDrawer* Find(std::string_view kind) const;
  // Changes whenever a drawer is registered: one found before may draw otherwise now.
  uint64_t Revision() const { return revision_; }

  void SetFraming(Framing framing) { framing_ = std::move(framing); }
  const Framing& GetFraming() const { return framing_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, MeshDrawer, Hash, std::equal_to<>> drawers_;
  Framing framing_;
  uint64_t revision_ = 0;
};

}  // namespace engine
