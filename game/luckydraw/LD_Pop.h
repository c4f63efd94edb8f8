// The lucky draw's reward pop-up: shows a reward's icon and amount and pays it when the player
// taps claim, into the lucky-draw record (fragments, tickets) or the player's money (cash,
// gold, without the coin effect). Rewards that arrive while one waits for its claim queue
// behind it, first in, first out, each shown and paid in turn. A scene object of its own above
// the lucky-draw panel, shown and hidden through its canvas group; reached through Instance.
#pragma once

#include <deque>
#include <map>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "game/luckydraw/LD_Types.h"
#include "game/luckydraw/LD_View.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class LD_Pop : public LD_View {
 public:
  static LD_Pop* Instance;  // set in Awake, cleared in OnDestroy
  static constexpr const char* kAtlasPath = "LD_SpriteAtlas/LD_Pop";
  static constexpr const char* kShowRoutine = "PlayShowAnimation";

  // --- scene references (template) ---
  engine::Ref<engine::CanvasGroup> canvasGroup;  // taken at creation
  engine::Ref<engine::Object> box;               // the card the show animation scales
  engine::Ref<engine::Image> img_icon;
  engine::Ref<engine::Text> text_num;
  engine::Ref<engine::Text> text_claim;
  engine::Ref<engine::Button> btn_claim;
  LD_Curve scaleCurve, alphaCurve;

  // --- state ---
  bool showing = false;  // a reward is up, waiting for its claim
  LD_RewardType rewardType = LD_RewardType::PhoneDebris;
  int rewardNum = 0;
  std::deque<std::pair<LD_RewardType, int>> pending;  // arrived while one was up

  void Awake() override;
  void OnDestroy() override;

  // Shows a reward now, or queues it behind the one waiting for its claim.
  void ShowPop(LD_RewardType kind, int amount);
  // Pays the shown reward, refreshes the lucky-draw panel, then shows the next queued reward
  // or hides.
  void OnClaimClick();

  // The text shown for a reward ("Cash +0.07"); Phone and unknown kinds: empty.
  static std::string RewardText(LD_RewardType kind, int amount);

 private:
  void Present(LD_RewardType kind, int amount);
  void Hide();
  engine::SpritePtr Icon(LD_RewardType kind);
  engine::Routine PopShowAnimationRoutine();

  std::map<LD_RewardType, engine::SpritePtr> icons_;
};
