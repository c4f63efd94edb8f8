/*
 * Swaps a renderer's shared material and copies it lazily; a swap drops the copy, which
 * DrawnMaterial would otherwise still prefer.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
  shared_ = std::move(material);
  own_.reset();
}

MaterialPtr MeshRenderer::GetMaterial() {
  if (!own_ && shared_) own_ = std::make_shared<Material>(*shared_);
  return own_;
}

}  // namespace engine
