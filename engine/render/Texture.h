// A texture stand-in: a named picture with a size, and the image file it comes from when the
// assets have one (a path below the assets folder; empty otherwise, and the window draws a
// plain rectangle of `color`). Textures are shared through shared_ptr; loaded ones are cached.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

struct Texture {
  Texture() = default;
  Texture(std::string textureName, int w, int h, std::string imageFile = {})
      : name(std::move(textureName)), width(w), height(h), file(std::move(imageFile)) {}
  virtual ~Texture() = default;

  std::string name;
  int width = 0;
  int height = 0;
  std::string file;              // below the assets folder; empty when there is no image
  Color color = Color::White();  // what the window draws when there is no image
};

}  // namespace engine
