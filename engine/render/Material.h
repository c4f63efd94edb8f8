// A material stand-in: a name, a main texture with its offset and scale, a colour, and named
// float, colour and texture properties as shaders read them ("_Alpha", "_MainTex"). Plain
// value type: copying makes an independent instance. Renderers hold it through shared_ptr.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
 public:
  static constexpr const char* kMainTex = "_MainTex";  // names mainTexture in Set/GetTexture
  static constexpr const char* kColor = "_Color";      // names color in Set/GetColor

  Material() = default;
  explicit Material(std::string materialName) : name(std::move(materialName)) {}

  std::string name;
  std::shared_ptr<Texture> mainTexture;
  Vec2 mainTextureOffset{0, 0};
  Vec2 mainTextureScale{1, 1};
  Color color = Color::White();

  // Unknown names read 0 (floats), white (colours) or null (textures).
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;
  bool HasFloat(std::string_view property) const;
  void SetColor(std::string_view property, Color value);
  Color GetColor(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
