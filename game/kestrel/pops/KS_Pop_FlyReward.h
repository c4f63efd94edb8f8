// The Kestrel reward fly effect: up to eight icons of a reward burst out of a start point, hop,
// bounce, wait half a second and fly one after another to a target on the menu bar, each
// arrival reported to a callback. It only decorates: the reward was paid before it starts. Its
// steps count real time, so it keeps its speed whatever the game's time scale; a new effect
// replaces a running one, which then makes no further callbacks.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "engine/task/Scheduler.h"
#include "game/kestrel/core/KS_Types.h"

namespace engine {
class CanvasGroup;
class Image;
class SpriteAtlas;
class World;
}  // namespace engine

class KS_Pop_FlyReward : public engine::Component {
 public:
  using ArrivalCallback = std::function<void(KS_FlyRewardType)>;
  // Told once, with the kind, when an effect is replaced before all its icons arrived: the
  // count those icons carried is then refreshed at once rather than never.
  using CutCallback = std::function<void(KS_FlyRewardType)>;
  static constexpr int MaxFlyIcons = 8;
  static constexpr const char* kSpritePrefix = "KS_Sprite_Shop_";

  engine::Ref<engine::Object> go_FlyOne;  // the first icon, also icon 0 (set by the template)
  // Builds one more icon like go_FlyOne under the given parent (set by the template).
  std::function<engine::Object*(engine::World&, engine::Object*)> flyIconTemplate;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  const engine::SpriteAtlas* flyAtlas = nullptr;  // the shop's atlas, taken when first enabled
  std::map<KS_FlyRewardType, engine::SpritePtr> flySpriteCache;
  engine::Vec3 flyStartPosition{}, flyTargetPosition{};
  KS_FlyRewardType flyKind = KS_FlyRewardType::OneGold;
  int flyIconCount = 0;
  engine::RoutineHandle flyRoutineHandle;
  int flyIconsLeft = 0;        // icons of the running effect that have not arrived yet
  CutCallback flyCutCallback;  // the running effect's, told if it is replaced early
  std::vector<engine::Ref<engine::Object>> flyIcons;  // grow by copies, never shrink
  std::vector<engine::Ref<engine::Image>> flyImages;
  std::vector<engine::Vec3> spreadPositions;  // one per icon of the running effect
  float iconSpacing = 0;                      // screen width x 0.1

  void Awake() override;
  void OnEnable() override;

  // Starts an effect of `count` icons (clamped to 0..8), replacing a running one; a replaced
  // effect with icons still to deliver tells its `onCut` once.
  void FlyToTarget(engine::Vec3 start, engine::Vec3 target, int count, KS_FlyRewardType kind,
                   ArrivalCallback callback, CutCallback onCut = {});
  // Places and dresses the icons for the stored start, kind and count.
  void PrepareIcons();
  engine::Routine FlyIcons(KS_FlyRewardType kind, ArrivalCallback callback);

 private:
  void SetShown(bool shown);
  engine::SpritePtr IconSprite(KS_FlyRewardType kind);
};
