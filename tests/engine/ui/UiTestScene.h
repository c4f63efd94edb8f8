// Small builders for UI tests: a canvas, images and buttons placed by their centre in canvas
// pixels, and a click counter per button.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInput.h"

namespace uitest {

using engine::Vec2;

// Sizes the object and puts its centre at `centre` (canvas pixels), wherever it hangs.
inline void PlaceAt(engine::Object* o, Vec2 centre, Vec2 size) {
  engine::Transform& t = o->GetTransform();
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta(size);
  t.SetPosition(engine::Vec3(centre));
}

inline engine::Image* AddImage(engine::World& world, engine::Object* parent, std::string name,
                               Vec2 centre, Vec2 size) {
  engine::Object* o = world.CreateObject(std::move(name), parent);
  PlaceAt(o, centre, size);
  return o->AddComponent<engine::Image>();
}

// A button with an image; each click adds one to *clicks.
inline engine::Button* AddButton(engine::World& world, engine::Object* parent, std::string name,
                                 Vec2 centre, Vec2 size, int* clicks) {
  engine::Image* image = AddImage(world, parent, std::move(name), centre, size);
  auto* button = image->GetObject().AddComponent<engine::Button>();
  button->targetGraphic = image;
  if (clicks) button->AddListener([clicks] { ++*clicks; });
  return button;
}

constexpr Vec2 kFull{1080, 1920};
constexpr Vec2 kMid{540, 960};

}  // namespace uitest
