// The world's drawers of pictures, by name (a sprite look's `picture`). A look that names a
// picture is drawn by the drawer registered under that name, in terms of the painter's
// primitives, fitted into the image's box; a look whose picture nobody registered falls back to
// its shape and colour. The engine draws no picture of its own: the layer that owns a look
// registers how it looks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Subsystem.h"

namespace engine {

class Painter;

// One picture drawn into the box centred on `centre`, `half` its half width and height (canvas
// pixels): the whole picture inside the box, its parts in the look's colours or the drawer's
// own, each times `tint`; a drawer may write the look's label as part of its picture. It draws
// from these values alone: a painter may repeat what it listed for the same ones.
using PictureDrawer = std::function<void(Painter& painter, Vec2 centre, Vec2 half,
                                         const SpriteLook& look, Color tint)>;

class PictureDrawers : public Subsystem {
 public:
  explicit PictureDrawers(World& world) : Subsystem(world) {}

  // Registers (or replaces) the drawer of one picture.
  void Register(std::string name, PictureDrawer drawer);
  // Null for a name nobody registered.
  const PictureDrawer* Find(std::string_view name) const;
  // The registered names, sorted.
  std::vector<std::string> Names() const;
  // Changes whenever a drawer is registered: one found before may draw otherwise now.
  uint64_t Revision() const { return revision_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, PictureDrawer, Hash, std::equal_to<>> drawers_;
  uint64_t revision_ = 0;
};

}  // namespace engine
