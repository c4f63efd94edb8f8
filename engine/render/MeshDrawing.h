// Draws the scene's meshes (outside the canvases) through the world's mesh drawers: the view
// comes from the scene's camera or, without one, from the drawers' framing; meshes are drawn
// far first, each by the drawer of its kind (none registered: not drawn). Playing particle
// systems are drawn on top as bursts of sparks.
#pragma once

namespace engine {

class Painter;
class World;

void DrawMeshes(World& world, Painter& painter);

}  // namespace engine
