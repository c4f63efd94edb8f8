// Base of every classic panel: an optional close button and the canvas group the panel shows
// and hides itself through (its object stays active). PanelManager calls the hooks; panels
// override those they need. It also holds what the panels share: the tap sound, rewarded
// videos whose reward reaches the panel only while it exists, and the looping "Spin" that the
// exit stops.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/LoopingSound.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

class PanelBase : public engine::Component {
 public:
  engine::Ref<engine::Button> btn_close;         // optional, set by the template
  engine::Ref<engine::CanvasGroup> canvasGroup;  // cached on the first enter
  engine::LoopingSound spinSound;                // the looping "Spin" this panel started

  // Set-up when the panel object is created: wires the close button.
  void Awake() override { OnInit(); }

  virtual void OnInit();
  // Caches the canvas group; overrides call this first and then show themselves.
  virtual void OnEnter();
  // Stops the looping sound; overrides call this first.
  virtual void OnExit();
  virtual void OnCloseButtonClick() {}
  virtual void OnResume() {}
  virtual void OnPause() {}

  // Shows (alpha 1, input on) or hides (alpha 0, input off) the panel through its group.
  void SetVisible(bool visible);

 protected:
  // Plays "AudioClips/<name>" once through the classic sound player, when there is one.
  static void PlaySound(const char* name);
  // The tap sound of the classic buttons.
  static void PlayButtonSound() { PlaySound("Button"); }
  // Starts the looping "Spin" in spinSound; a sound still held is stopped first.
  void StartSpinSound();
  void StopSpinSound() { spinSound.Stop(); }
  // Asks the ads front for a rewarded video; `onRewarded` runs only if this panel is still open
  // in the visit that asked when the reward is handed over. Without an ads front, writes
  // "<context> Error : no ads front." and asks nothing.
  void RequestRewardVideo(std::string_view context, std::function<void()> onRewarded,
                          int clickAdTime, const std::string& des, const std::string& placement);

 private:
  int visit_ = 0;      // counts the enters
  bool open_ = false;  // between an enter and the next exit
};
