// The templates of the slot machine and of the dice-slots pop-up, and the pieces both build
// from: a reel (an image whose own material scrolls a strip of the atlas's symbols) and the
// spin button with its caption image.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Image;
class Object;
class World;
}  // namespace engine

class KS_Slots_ButtonAnimation;

namespace KS_SlotsTemplates {

inline constexpr const char* kAtlas = "KS_SpriteAltas/KS_GamePanel_Slots";

// Registers both templates under their panel paths.
void Register(engine::World& world);

// A reel at `pos` of `size` on `parent`: each symbol's sprite `prefix` + name sits on the strip
// at its offset, `cellHeight` of the strip tall, and the reel shows one cell at a time.
engine::Image* Reel(engine::World& w, const std::string& name, engine::Object* parent,
                    engine::Vec2 pos, engine::Vec2 size,
                    const std::vector<std::pair<std::string, float>>& symbols,
                    const std::string& prefix, float cellHeight);

// The spin button at `pos`, its caption image (showing `captionSprite`, filling the button
// when placed `captionY` up, its rest position) in `caption`; the caption is the button's face.
KS_Slots_ButtonAnimation* SpinButton(engine::World& w, engine::Object* parent, engine::Vec2 pos,
                                     engine::Vec2 size, float captionY, const char* captionSprite,
                                     engine::Image** caption);
// Shows or hides the video mark on a spin button's caption: shown while a tap plays a video.
void SetVideoMark(engine::Image* caption, bool shown);

// The dice-slots pop-up (built in the pop-ups' own file).
engine::Object* BuildDiceSlots(engine::World& w, engine::Object* parent);

}  // namespace KS_SlotsTemplates
