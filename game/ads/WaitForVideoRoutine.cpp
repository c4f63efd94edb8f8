#include "game/ads/WaitForVideoRoutine.h"

#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/panels/PanelManager.h"
#include "sdk/ads/AdsService.h"

namespace {

void SetNotice(Ads* ads, WaitForVideoRoutine& state, bool shown) {
  if (ads->notice) ads->notice->SetActive(shown);
  if (shown && state.noticeText) state.noticeText->text = state.content;
}

// A pop panel of the Kestrel layer lies over everything classic, so it is the one to close
// when one is open, whichever state the menu is in; otherwise the classic top closes unless
// the player is inside the Kestrel layer (where no classic panel is in front).
void CloseTopOfShownLayer() {
  KS_UIManager* ks = KS_UIManager::Instance;
  if (ks && ks->CloseTopPopPanelAsync()) return;
  const bool inKS = ks && ks->MenuPanel && ks->MenuPanel->isInKS;
  if (!inKS && PanelManager::Instance) PanelManager::Instance->CloseTopPanel();
}

}  // namespace

engine::Routine WaitForVideoRoutine::Run(Ads* ads, WaitForVideoRoutine state) {
  engine::World& world = ads->GetWorld();
  state.content = "Loading.";
  state.timeOut = kChecks;
  SetNotice(ads, state, true);
  while (true) {
    // One real second, whatever the time scale (also at 0).
    co_await engine::WaitReal(1.0);
    state.timeOut -= 1;
    state.content += ".";
    SetNotice(ads, state, true);
    sdk::AdsService& service = world.Get<sdk::AdsService>();
    if (state.isRewardedAd && service.IsRewardedVideoAvailable()) {
      // A late show goes out without a placement and is not counted; the stored reward
      // action still pays through the usual hand-off.
      ads->SendRewardedVideo("");
      SetNotice(ads, state, false);
      co_return;
    }
    if (state.timeOut <= 0) {
      if (KS_Manager::Instance)
        KS_Manager::Instance->SendAdjustPlayAdEvent(false, true, ads->adDes);
      if (state.clickAdTime > 1) {
        CloseTopOfShownLayer();
        if (KS_Manager::Instance) KS_Manager::Instance->Show_PopTipsPanel(Ads::kNoVideoText, 1);
      }
      SetNotice(ads, state, false);
      co_return;
    }
  }
}
