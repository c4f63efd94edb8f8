// Small builders for the classic panels' templates: rectangles anchored to a point or filling
// their parent, images, labels and buttons with captions, on the 1080 x 1920 canvas. They only
// build objects; the templates wire the panels' fields to what they return.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class Object;
class Slider;
class Text;
class World;
}  // namespace engine

namespace templatekit {

inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kTop{0.5f, 1.0f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.0f};

// What both rate-us pop-ups ask.
inline constexpr const char* kRateUsAsk = "Enjoying the game?\nGive us five stars!";

// A rectangle child anchored at `anchor` (a point), offset by `pos`, of `size`.
engine::Object* Rect(engine::World& w, const std::string& name, engine::Object* parent,
                     engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size);
// Puts the pivot of a rectangle made by Rect at `pivot` (a share of its size, which may lie
// outside it), leaving the rectangle where it is. Its position, which a fly effect aims at and
// a pulse scales about, becomes that point.
void PivotAt(engine::Object* o, engine::Vec2 pivot);
// A rectangle that fills its parent.
engine::Object* Fill(engine::World& w, const std::string& name, engine::Object* parent);
// A sprite of an atlas by name; null when either is missing.
engine::SpritePtr Sprite(engine::World& w, const char* atlas, const std::string& name);
// An image on `o`.
engine::Image* Img(engine::Object* o, engine::SpritePtr sprite,
                   engine::Color color = engine::Color::White());
// A centred, non-raycast label in its own rectangle.
engine::Text* Label(engine::World& w, const std::string& name, engine::Object* parent,
                    engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                    const std::string& text, int fontSize,
                    engine::Color color = engine::Color::White());
// A button with its image as the target graphic and, when given, a bold caption.
engine::Button* Btn(engine::World& w, const std::string& name, engine::Object* parent,
                    engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                    engine::SpritePtr sprite, const std::string& caption = "", int fontSize = 44);

// A button that opens a screen: `plate` behind a picture of the book (`icon`, "iconSign"...)
// with the caption under it, every caption of a row in the same `fontSize`.
engine::Button* IconBtn(engine::World& w, const std::string& name, engine::Object* parent,
                        engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                        engine::SpritePtr plate, std::string_view icon, const std::string& caption,
                        int fontSize = 28);

// --- the look book's colours and looks ---
// A palette colour of the look book by name.
engine::Color Ink(engine::World& w, std::string_view name);
// A look of the look book by name ("card", "buttonPrimary", "bolt", ...).
engine::SpritePtr Look(engine::World& w, std::string_view name);
// A button in one of the book's styles: "buttonPrimary", "buttonSecondary" or "buttonAd". An
// ad button carries the video mark left of its caption.
engine::Button* StyledBtn(engine::World& w, const std::string& name, engine::Object* parent,
                          engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                          std::string_view style, const std::string& caption, int fontSize = 44);
// The video mark at the left end of a button of `size` whose first child is its caption, which
// moves over to leave the mark room: every button that plays a video carries it.
void AddVideoMark(engine::World& w, engine::Button* button, engine::Vec2 size);
// A title: large bold text in the title colour, no box (titles are not buttons).
engine::Text* Title(engine::World& w, const std::string& name, engine::Object* parent,
                    engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                    const std::string& text, int fontSize = 72);
// A dark plate behind texts that stand on the bright board background.
engine::Object* Plate(engine::World& w, const std::string& name, engine::Object* parent,
                      engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size);

// A progress bar that the player cannot drag: a back image and a fill that the slider's value
// spans from the left.
engine::Slider* Bar(engine::World& w, const std::string& name, engine::Object* parent,
                    engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                    engine::SpritePtr back, engine::SpritePtr fill);

// The pop-up frame: a full-screen root with a canvas group, a dim backdrop dark enough that
// nothing underneath competes with the box (it also holds taps away from what lies below) as
// its first child, and a centred card with its title along the top as its second (the child
// the pop-up openings scale). The card is returned in `box`.
engine::Object* PopUp(engine::World& w, const char* name, engine::Object* parent,
                      engine::Vec2 boxSize, engine::Object** box, const std::string& title);
// The round close button in a card's top-right corner.
engine::Button* CloseButton(engine::World& w, engine::Object* box);

}  // namespace templatekit
