// A texture that a camera draws into (the scratch card's brush mask). It is a Texture, so a
// material can show it; the window backend keeps the pixels, the engine only the size.
#pragma once

#include <string>
#include <utility>

#include "engine/render/Texture.h"

namespace engine {

struct RenderTexture : Texture {
  // Sizes below 1 are kept at 1.
  RenderTexture(int w, int h, int depthBits = 24, std::string textureName = "RenderTexture")
      : Texture(std::move(textureName), w < 1 ? 1 : w, h < 1 ? 1 : h), depth(depthBits) {}

  int depth = 24;  // depth-buffer bits, informational
};

}  // namespace engine
