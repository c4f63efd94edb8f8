// The first panel of a run: fills a progress bar frame by frame (faster in cash mode, and fast
// after ten real seconds), spins a dice icon, shrinks its background away, then marks loading
// as ended and closes, which shows the board screen and destroys this panel's own object (the
// destruction is deferred to the end of the frame by the engine).
#pragma once

#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "game/panels/PanelBase.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class Panel_Loading : public PanelBase {
 public:
  static constexpr const char* kDisclaimer =
      "Google is not a sponsor nor is involved in any way  with these contests or sweepstakes.";
  static constexpr const char* kProgressRoutine = "LoadProgress";
  static constexpr const char* kDiceRoutine = "DiceIcon";

  engine::Ref<engine::Slider> loadSlider;  // 0 to 1
  engine::Ref<engine::Text> loadNum;       // "37%"
  engine::Ref<engine::Text> notice;        // the disclaimer in cash mode
  engine::Ref<engine::Object> diceIcon;    // spun about z
  engine::Ref<engine::Object> bg;          // shrunk away at the end
  engine::Ref<engine::Object> title;

  // Progress state, readable for tests and dumps.
  int progress = 0;        // 0..1000
  int speed = 1;           // per frame: 1, 10 in cash mode, 50 after the longest wait
  float maxWaitTime = 10;  // real seconds left before the speed goes to 50
  float time = 0.5f;       // real seconds to wait once the bar is full

  // Set-up when created: the bar at 0 and the progress sequence started (no close button).
  void OnInit() override;
  void OnEnter() override;
  // Shows the board screen and destroys this panel's object.
  void OnExit() override;
  // Closes this panel through the manager; called by the progress sequence only.
  void OnCloseButtonClick() override;

 private:
  engine::Routine Progress();
  engine::Routine SpinDice();
};
