/*
 * Stores shader properties by name, one map per value type. The names kColor and kMainTex bypass
 * the maps and reach the color and mainTexture members, so each has a single copy.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::SetFloat(std::string_view property, float value) {
  floats_.insert_or_assign(std::string(property), value);
}

// An unset float reads as 0, just like a stored 0; HasFloat tells them apart.
float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasFloat(std::string_view property) const {
  return floats_.find(property) != floats_.end();
}

void Material::SetColor(std::string_view property, Color value) {
  if (property == kColor) {
    color = value;
    return;
  }
  colors_.insert_or_assign(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
  if (property == kColor) return color;
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::White() : it->second;
}

// The material shares ownership of the texture. A null stored here keeps its entry, yet GetTexture
// answers null just as for an unset name.
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  if (property == kMainTex) {
    mainTexture = std::move(texture);
    return;
  }
  textures_.insert_or_assign(std::string(property), std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  if (property == kMainTex) return mainTexture;
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

}  // namespace engine
