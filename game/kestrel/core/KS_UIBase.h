// Base of every Kestrel game panel, pop panel and of the menu bar: the canvas group the panel
// shows itself through and the hooks the panel framework calls. Enter and exit return the
// panel's show and hide sequences; the pop queue waits for them, so a panel's sequence must end.
// It also holds what the Kestrel panels share, built on the same pieces as the classic base:
// the tap sound, rewarded videos whose reward reaches the panel only while it exists, and a
// looping spin sound that the panel's exit stops.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/LoopingSound.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

class KS_UIBase : public engine::Component {
 public:
  // Real seconds of the pop panels' opening and closing: scale and alpha move between 0.8 and
  // 1 at 2 per real second.
  static constexpr double kPopFadeSeconds = 0.1;
  static constexpr float kPopFadeFloor = 0.8f;

  engine::Ref<engine::CanvasGroup> canvasGroup;  // the panel's own group, cached at set-up
  engine::LoopingSound spinSound;                // the looping spin this panel started

  // Set-up when the panel object is created.
  void Awake() override { OnInit(); }

  // Caches the canvas group; overrides call this first.
  virtual void OnInit();
  // The show sequence, started by the framework.
  virtual engine::Sequence OnEnter() = 0;
  // Another pop panel now lies above this one.
  virtual void OnPause() = 0;
  // This panel is the front again.
  virtual void OnResume() = 0;
  // The hide sequence, with any follow-up the panel starts after it.
  virtual engine::Sequence OnExit() = 0;

  // Alpha 1 with input on, or alpha 0 with input off.
  void SetVisible(bool visible);
  // This panel is the game panel the Kestrel layer shows (pop panels may lie above it).
  bool IsCurrentGamePanel() const;

 protected:
  // The standard opening of a pop panel: input blocked at once, its second child's scale and
  // the group's alpha from 0.8 to 1 in real time, interactable at the end.
  engine::Sequence PopOpenSequence();
  // The reverse: not interactable at once, down to 0.8, then alpha 0 and input off. The loop
  // sound stops with it.
  engine::Sequence PopCloseSequence();
  // A sequence that ends after one frame, for panels that show or hide at once.
  engine::Sequence OneFrameSequence(std::function<void()> atStart = {});

  // The Kestrel tap sound.
  static void PlayButtonSound();
  // Starts the looping slot spin in spinSound; a loop still held is stopped first.
  void StartSpinSound();
  void StopSpinSound() { spinSound.Stop(); }
  // Asks for a rewarded video through the Kestrel manager; `onRewarded` runs only if this
  // panel still exists when the reward is handed over. Without the manager, writes
  // "<context> Error : no Kestrel manager." and asks nothing.
  void RequestRewardVideo(std::string_view context, std::function<void()> onRewarded,
                          int clickTimes, const std::string& des, const std::string& placement);

 private:
  // The object the opening scales: the second child, or the panel itself without one.
  engine::Object& PopBody() const;
  // Body scale and group alpha together from `from` to `to`, linear.
  engine::Tween PopScale(float from, float to);
};
