// The reel motion the slot machine and the dice-slots pop-up share. Three reels, each an image
// whose material scrolls a symbol strip by its main texture's y offset, run at 2.6 strip
// lengths per real second; left, middle and right stop after 1, 1.5 and 2 real seconds and
// settle onto their targets: a small overshoot that grows while a speed of 0.005 runs down by
// 0.0005 a frame, then falls back at 0.002 a frame faster until it is gone. Also the lights
// period of the lights that alternate while the reels turn, and the caption position the
// spin buttons use.
#pragma once

#include <array>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
}  // namespace engine

namespace KS_SlotReels {

inline constexpr float kRunSpeed = 2.6f;   // strip lengths per real second
inline constexpr double kTimerRate = 2.0;  // the stop timer grows by this x real time
inline constexpr std::array<double, 3> kStopAt{2, 3, 4};  // timer values: 1, 1.5 and 2 s
inline constexpr float kSettleSpeed = 0.005f;
inline constexpr float kSettleSlowing = 0.0005f;
inline constexpr float kReturnSlowing = 0.002f;
inline constexpr double kLightPeriod = 0.1;  // real seconds per light change

using Reels = std::array<engine::Ref<engine::Image>, 3>;

// The reel's material, made on first use when the reel has none.
engine::Material* MaterialOf(engine::Image* reel);
// The reel's current texture y offset (0 without a reel).
float OffsetOf(engine::Image* reel);
// Shows the reel's strip at texture offset (x, y); nothing without a reel.
void SetOffset(engine::Image* reel, float x, float y);

// One spin of the three reels, from their current offsets to `targets`. The panels' spin
// routines step it once a frame with the real frame time.
class Spin {
 public:
  Spin(Reels reels, float offsetX, std::array<float, 3> targets);
  // Moves the reels by `dt` real seconds; true once every reel has settled on its target.
  bool Step(double dt);

 private:
  struct Reel {
    float running = 0;  // the offset it shows while it runs
    float target = 0;
    float speed = kSettleSpeed;
    float overshoot = 0;
    bool returning = false;  // the overshoot falls back
    bool stopped = false;
  };
  // One settle step; the offset to show.
  static float Settle(Reel& r);

  Reels reels_;
  float offsetX_ = 0;
  std::array<Reel, 3> state_;
  double timer_ = 0;
};

// Puts a caption image at a local position (the spin buttons' press and release).
void PlaceCaption(engine::Image* caption, float x, float y);

}  // namespace KS_SlotReels
