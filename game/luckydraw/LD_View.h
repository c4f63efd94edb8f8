// Base of the lucky draw's two screens, the panel and its pop-up: the real-time wait and the
// show animation they share. Both are routines of the screen itself, so they end with it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "game/luckydraw/LD_Types.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

class LD_View : public engine::Component {
 public:
  // A real-time wait: ends at once for 0 seconds or less, else in the frame in which the rest
  // drops to 0, each frame counting its real time, or 0.02 s for a frame of 0.04 s or more.
  engine::Routine WaitForSeconds(double seconds);

 protected:
  // `target` scales and `group` fades along the curves in real time (frames counted as the
  // wait counts them); input is blocked at once and taken from the end.
  engine::Routine CurveShow(engine::Ref<engine::CanvasGroup> group,
                            engine::Ref<engine::Object> target, const LD_Curve& scale,
                            const LD_Curve& alpha);
};
