// What every classic panel takes from its base: a video's reward that reaches the panel only
// while it exists, and the looping "Spin" that its exit stops.
#include "game/panels/PanelBase.h"
#include "SidePanelFixture.h"
#include "game/panels/Panel_BuyEnergy.h"

namespace sidetest {
namespace {

using BasePanel = SidePanelFixture;

// The least a panel can be: it starts the loop on enter and leaves the rest to the base.
int SpinLoops() {
  int n = 0;
  for (auto& s : AudioManager::Instance->soundSources)
    n += s && s->isPlaying() && s->loop && s->clip && s->clip->name == "Spin";
  return n;
}

struct LoopingPanel : PanelBase {
  void OnEnter() override {
    PanelBase::OnEnter();
    StartSpinSound();
  }
};

TEST_F(BasePanel, AVideosRewardNeverReachesAPanelDestroyedMeanwhile) {
  struct Case {
    const char* name;
    bool readyAtOnce;  // else the video becomes ready during the front's wait
  };
  StartSide();
  Ads().SetShowSeconds(1);
  for (const Case c : {Case{"shown at once", true}, Case{"shown after the wait", false}}) {
    SCOPED_TRACE(c.name);
    Player().energy = 20;
    Ads().SetRewardedAvailable(c.readyAtOnce);
    Open<Panel_BuyEnergy>(PanelType::BuyEnergy).OnBuyEnergyClick();
    Manager().ClosePanel(PanelType::BuyEnergy);
    Manager().ReleasePanel(PanelType::BuyEnergy);
    Ads().SetRewardedAvailable(true);
    for (int i = 0; i < 600 && !Ads().Showing().active; ++i) Frames(1);
    ASSERT_TRUE(Ads().Showing().active);
    SettleAds();
    EXPECT_EQ(Manager().GetPanel(PanelType::BuyEnergy), nullptr);
    EXPECT_LT(Game().GetEnergy(), 20 + Panel_BuyEnergy::kEnergyPerVideo);
    EXPECT_EQ(Count("buy dice energy"), 0);
  }
}

TEST_F(BasePanel, TheExitStopsTheLoopAndANewStartReplacesTheOld) {
  StartSide();
  engine::Object* o = world->CreateObject("Panel_Looping");
  o->AddComponent<engine::CanvasGroup>();
  auto* panel = o->AddComponent<LoopingPanel>();
  panel->OnEnter();
  ASSERT_TRUE(panel->spinSound);
  panel->OnEnter();
  EXPECT_EQ(SpinLoops(), 1);
  panel->OnExit();
  EXPECT_FALSE(SpinLooping());
  EXPECT_FALSE(panel->spinSound);
}

}  // namespace
}  // namespace sidetest
