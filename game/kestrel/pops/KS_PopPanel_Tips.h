// The Kestrel toast: one line of text (KS_Manager.str_Tips) shown for KS_Manager.time_Tips real
// seconds. Toasts do not queue: each show starts a countdown of its own, every countdown writes
// the current text each frame, and the first to end hides the toast.
#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class KS_PopPanel_Tips : public engine::Component {
 public:
  engine::Ref<engine::Text> text_content;  // set by the template
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void Awake() override;

  // Shows the current text and starts a countdown of the current time.
  void OnEnter();
  // Hides the toast.
  void OnExit();
  engine::Routine CountdownHide();

  // On screen: the seconds until the first countdown running ends; none when hidden.
  std::optional<double> SecondsLeft() const;

 private:
  void WriteText();
  double hideAt_ = -1;  // the real time the toast hides at, or -1 when hidden
};
