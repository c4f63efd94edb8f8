// Draws the scene's meshes (outside the canvases) through the world's mesh drawers: the view
// comes from the scene's camera or, without one, from the drawers' framing; meshes are drawn
// far first, each by the drawer of its kind (none registered: not drawn). Playing particle
// systems are drawn on top as bursts of sparks.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/MeshDrawers.h"
#include "engine/scene/World.h"

namespace engine {

class Component;
class Painter;
class ParticleSystem;

// The meshes of a frame found and put in order, for walks over one frame that does not change
// between them (a frame listed, then redrawn in boxes): the first walk fills it, the next ones
// draw from it. Across frames it keeps what the walk over the world found (mesh renderers,
// particle systems, cameras) while the world's structure and activity stay the same, and each
// frame reads only their positions and states.
struct MeshList {
  struct Drawn {
    const MeshItem* item;
    const MeshDrawer* drawer;
    float depth;
  };
  bool filled = false;
  std::vector<const Component*> found;  // in the walk's order
  World::SceneStamp foundStamp;
  std::vector<MeshItem> items;
  std::vector<const ParticleSystem*> bursts;
  std::vector<Drawn> order;
  MeshView view;
};

// With `list`, the meshes are taken from it when it is filled, else found and kept there.
void DrawMeshes(World& world, Painter& painter, MeshList* list = nullptr);

}  // namespace engine
