/*
 * Keeps picture drawers by name and counts registrations, so a changed drawer can be noticed.
 */
#include "engine/render/PictureDrawers.h"

#include <algorithm>

namespace engine {

void PictureDrawers::Register(std::string name, PictureDrawer drawer) {
  drawers_[std::move(name)] = std::move(drawer);
  ++revision_;
}

const PictureDrawer* PictureDrawers::Find(std::string_view name) const {
  auto it = drawers_.find(name);
  // An entry holding an empty function reads as unregistered, since calling it would throw.
  return it == drawers_.end() || !it->second ? nullptr : &it->second;
}

std::vector<std::string> PictureDrawers::Names() const {
  std::vector<std::string> out;
  out.reserve(drawers_.size());
  for (const auto& [name, drawer] : drawers_) out.push_back(name);
  // The hash map's order is unspecified, so the names are sorted here.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
