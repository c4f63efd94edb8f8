#include "game/GameScene.h"

#include "engine/scene/World.h"
#include "game/ads/Ads.h"
#include "game/ads/Telemetry.h"
#include "game/core/BoardDrawers.h"
#include "game/core/BoardTemplates.h"
#include "game/kestrel/core/KS_MenuPanelTemplates.h"
#include "game/kestrel/games/KS_DiceTemplates.h"
#include "game/kestrel/games/KS_ScratchTemplates.h"
#include "game/kestrel/games/KS_SlotsTemplates.h"
#include "game/kestrel/games/KS_WheelTemplates.h"
#include "game/kestrel/pops/KS_ClaimTemplates.h"
#include "game/kestrel/pops/KS_FortuneTemplates.h"
#include "game/kestrel/pops/KS_OverlayTemplates.h"
#include "game/kestrel/pops/KS_RaffleTaskTemplates.h"
#include "game/kestrel/pops/KS_SignShopTemplates.h"
#include "game/kestrel/pops/KS_SmallPopTemplates.h"
#include "game/luckydraw/LD_Templates.h"
#include "game/panels/PanelTemplates.h"
#include "game/panels/Pictures.h"

namespace game {

void RegisterTemplates(engine::World& world) {
  BoardTemplates::Register(world);
  KS_OverlayTemplates::Register(world);
  KS_SmallPopTemplates::Register(world);
  KS_DiceTemplates::Register(world);
  KS_SignShopTemplates::Register(world);
  KS_ScratchTemplates::Register(world);
  KS_WheelTemplates::Register(world);
  KS_FortuneTemplates::Register(world);
  KS_SlotsTemplates::Register(world);
  LD_Templates::Register(world);
  KS_MenuPanelTemplates::Register(world);
  KS_RaffleTaskTemplates::Register(world);
  KS_ClaimTemplates::Register(world);
}

void BuildScene(engine::World& world) {
  // The board scene holds the main object (GameManager, SaveManager, PanelManager,
  // AudioManager), the board, the UI canvas and the other managers' objects; the board's
  // meshes are drawn by the board's drawers.
  BoardDrawers::Register(world);
  // Sprites that name a picture are drawn by the look book's pictures.
  pictures::Register(world);
  world.Instantiate(BoardTemplates::kBoard);
  // The ads front with its two event handlers, and its waiting notice above every panel.
  Ads::BuildObject(world);
  // Attribution and deep-link fronts ("AppsFlyerManager", "DeepLink", "AdjustEventLogger").
  Telemetry::BuildObjects(world);
  // The lucky draw's panel and pop-up, on their own canvas over both layers.
  LD_Templates::BuildObjects(world);
}

}  // namespace game
