/*
 * Exercises the side panels by opening them, calling their handlers and checking the effect on
 * game state, ad requests, opened URLs and the pop-up queue. StartSide has to come first in every
 * test: it registers the templates, makes sure the ads front exists and takes the reward count
 * that RewardEnters subtracts. Player and game values are set before Open where a panel shows them
 * or its close acts on them. The last test goes round the panel manager and instantiates the
 * templates directly, to check that their fields are wired.
 */
#include "SidePanelFixture.h"
#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/PlayerInfo.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/panels/DailyReward.h"
#include "game/panels/Panel_BuyEnergy.h"
#include "game/panels/Panel_Exchange.h"
#include "game/panels/Panel_Jackpot.h"
#include "game/panels/Panel_Notice.h"
#include "game/panels/Panel_RateUs.h"
#include "game/panels/Panel_Setting.h"
#include "game/panels/Panel_Signin.h"
#include "support/Fields.h"

namespace sidetest {
namespace {

using SidePanels = SidePanelFixture;

TEST_F(SidePanels, EnergyVideosAddTenUpToTheCapAndThePanelStaysOpen) {
  StartSide();
  Player().energy = 20;
  auto& p = Open<Panel_BuyEnergy>(PanelType::BuyEnergy);
  p.OnBuyEnergyClick();
  EXPECT_EQ(RewardedRequests("BuyDiceEnergy"), 1);
  // The request is counted right after the click, but the energy comes only once the video has
  // closed, which takes the frames stepped here.
  SettleAds();
  EXPECT_EQ(Game().GetEnergy(), 30);
  EXPECT_EQ(Count("buy dice energy"), 1);
  EXPECT_TRUE(IsOpen(PanelType::BuyEnergy));
  // The reward handler is called directly, without another ad: 45 + 10 would be 55 and is cut to
  // the cap of 50, and a second reward at 50 adds nothing.
  Player().energy = 45;
  p.OnEnergyVideoRewarded();
  EXPECT_EQ(Game().GetEnergy(), 50);
  p.OnEnergyVideoRewarded();
  EXPECT_EQ(Game().GetEnergy(), 50);
  p.OnCloseButtonClick();
  EXPECT_FALSE(IsOpen(PanelType::BuyEnergy));
}

TEST_F(SidePanels, RateUsYesOpensTheStorePageOnceAndHandsOn) {
  StartSide();
  world->Get<engine::Settings>().Set("store.scheme", "https");
  world->Get<engine::Settings>().Set("store.host", "play.store.example");
  Game().needRateUs = true;
  Game().needShowGotoPhone = true;
  // StartSide leaves this true, so it is lowered here to prove that answering the panel gives the
  // dice back.
  Game().canRollDice = false;
  auto& p = Open<Panel_RateUs>(PanelType::RateUs);
  p.OnRateYesClick();
  const auto& urls = world->Get<engine::Application>().OpenedUrls();
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0], "https://play.store.example/store/apps/details?id=com.rollhaven.client");
  EXPECT_FALSE(IsOpen(PanelType::RateUs));
  EXPECT_FALSE(Game().needRateUs);
  EXPECT_TRUE(Game().canRollDice);
  // The ASSERT ends the test on an empty queue, since back() on an empty container is undefined.
  ASSERT_FALSE(KS_UIManager::Instance->popRequests.empty());
  EXPECT_EQ(KS_UIManager::Instance->popRequests.back().kind, KS_PopPanelType::GotoDrawPhone);
}

TEST_F(SidePanels, RateUsCloseHasTheSameFollowUpWithoutTheStorePage) {
  StartSide();
  Game().needRateUs = true;
  Game().canRollDice = false;
  Player().totalWasteEnergy = 5;  // the force guide is due
  auto& p = Open<Panel_RateUs>(PanelType::RateUs);
  p.OnCloseButtonClick();
  EXPECT_TRUE(world->Get<engine::Application>().OpenedUrls().empty());
  EXPECT_FALSE(Game().needRateUs);
  EXPECT_TRUE(Game().canRollDice);
  // This test does not raise needShowGotoPhone, so no phone request is queued and the due guide is
  // marked pending instead.
  EXPECT_TRUE(KS_UIManager::Instance->popRequests.empty());
  EXPECT_TRUE(KS_Manager::Instance->forceGuidPending);
}

TEST_F(SidePanels, RateUsWithoutAStoreSettingOpensNothingAndStillCloses) {
  StartSide();
  // StartSide sets no store.scheme or store.host, so the click has no address to open and reports
  // this error, yet the panel must still close.
  ExpectError("Panel_RateUs StoreUrl Error");
  auto& p = Open<Panel_RateUs>(PanelType::RateUs);
  p.OnRateYesClick();
  EXPECT_TRUE(world->Get<engine::Application>().OpenedUrls().empty());
  EXPECT_FALSE(IsOpen(PanelType::RateUs));
  EXPECT_TRUE(Game().canRollDice);
}

TEST_F(SidePanels, MusicAndSoundSwitchesShowTheirStateAndSurviveARestart) {
  StartSide();
  auto& p = Open<Panel_Setting>(PanelType::Setting);
  EXPECT_EQ(p.img_music->sprite->name, "musicon");
  p.OnMusicClick();
  EXPECT_FALSE(Game().GetMusicOn());
  EXPECT_EQ(p.img_music->sprite->name, "musicoff");
  EXPECT_TRUE(AudioManager::Instance->musicSource->mute);
  p.OnSoundClick();
  EXPECT_EQ(p.img_sound->sprite->name, "soundoff");
  p.OnCloseButtonClick();
  EXPECT_FALSE(IsOpen(PanelType::Setting));

  world->Quit();  // the record is saved as the phone quits the game
  // Nothing after this point switches music or sound off, so the off sprites below can only come
  // from the saved record. The panel is opened anew because p belongs to the world before the
  // restart.
  MakeWorld();
  StartSide();
  auto& again = Open<Panel_Setting>(PanelType::Setting);
  EXPECT_EQ(again.img_music->sprite->name, "musicoff");
  EXPECT_EQ(again.img_sound->sprite->name, "soundoff");
  // One more click must turn the music on, which shows that the restored state drives the switch
  // and not just its picture.
  again.OnMusicClick();
  EXPECT_EQ(again.img_music->sprite->name, "musicon");
}

TEST_F(SidePanels, NoticeShowsTheRefusalAndItsCloseOpensADueExtraBonus) {
  StartSide();
  Game().notice = "You have not enough gold";
  auto& p = Open<Panel_Notice>(PanelType::Notice);
  EXPECT_EQ(p.text_msg->text, "You have not enough gold");
  // With no bonus due, closing the notice must not enter the reward panel; the second close, with
  // the flag raised, enters it once and clears the flag.
  p.OnCloseButtonClick();
  EXPECT_EQ(RewardEnters(), 0);
  Game().canGetExtraBonus = true;
  Open<Panel_Notice>(PanelType::Notice).OnCloseButtonClick();
  EXPECT_FALSE(IsOpen(PanelType::Notice));
  EXPECT_FALSE(Game().canGetExtraBonus);
  EXPECT_EQ(RewardEnters(), 1);
}

TEST_F(SidePanels, ExchangeShowsTheBalanceAndTheTipHidesAfterTheLastTap) {
  StartSide();
  // Cash is held in whole cents: 5 must keep its padding zero as 0.05, and 1234 becomes 12.34.
  const std::pair<int, const char*> texts[] = {
      {0, "0.00"}, {5, "0.05"}, {42, "0.42"}, {100, "1.00"}, {1234, "12.34"}};
  for (const auto& [cents, text] : texts) EXPECT_EQ(Panel_Exchange::CashText(cents), text);
  Player().cash = 1234;
  Player().gold = 777;
  auto& p = Open<Panel_Exchange>(PanelType::Exchange);
  EXPECT_EQ(p.num->text, "12.34");
  ASSERT_EQ(p.allRedeemImg.size(), 4u);
  EXPECT_EQ(p.allRedeemImg[0]->sprite->name, "4");
  EXPECT_EQ(p.allRedeemImg[3]->sprite->name, "1");
  // Switching the toggle alone must refresh amount, notice and icon. Gold is shown as a whole
  // number, so 777 stays 777 and does not become 7.77.
  p.tog_gold->SetIsOn(true);
  EXPECT_EQ(p.num->text, "777");
  EXPECT_EQ(p.notice->text, Panel_Exchange::kGoldNotice);
  EXPECT_EQ(p.img_icon->sprite, p.goldSprite);

  p.allRedeemBtns[0]->Click();
  EXPECT_TRUE(p.go_tip->ActiveSelf());
  WaitReal(0.5);
  // The second tap, 0.5 s after the first, must restart the tip's timer. The tip is still up 0.9 s
  // later, 1.4 s after the first tap, and gone 1.1 s after the second.
  p.allRedeemBtns[2]->Click();
  WaitReal(0.9);
  EXPECT_TRUE(p.go_tip->ActiveSelf());
  WaitReal(0.2);
  EXPECT_FALSE(p.go_tip->ActiveSelf());
  p.OnCloseButtonClick();
  EXPECT_FALSE(IsOpen(PanelType::Exchange));
}

TEST_F(SidePanels, EveryTemplateBuildsWithTheFieldsItsPanelUses) {
  StartSide();
  engine::Object* holder = world->CreateObject("Holder");
  // Builds one template under the holder and checks that its root carries a CanvasGroup; the path
  // in the message tells which template failed.
  auto build = [&](const char* path) {
    engine::Object* o = world->Instantiate(path, holder);
    EXPECT_NE(o, nullptr) << path;
    EXPECT_NE(o->GetComponent<engine::CanvasGroup>(), nullptr) << path;
    return o;
  };
  auto* signin = build(SidePanelTemplates::kSignin)->GetComponent<Panel_Signin>();
  ASSERT_NE(signin, nullptr);
  EXPECT_ALL_SET(signin, handle, btn_get, btn_nothanks, img_Light, img_midMutiple, mutipleNum,
                 btn_close);
  ASSERT_EQ(signin->dailyRewards.size(), 7u);
  for (auto& cell : signin->dailyRewards) {
    // The index comes from the distance to the first element, so cell must be a reference into the
    // vector; the third cell gives 2.
    SCOPED_TRACE(testing::Message() << "daily reward " << &cell - &signin->dailyRewards[0]);
    EXPECT_ALL_SET(cell, bgImage, iconImage, dayText, amountText, claimedMark);
  }
  EXPECT_ALL_SET(signin, lightA, hasgetbg, cashUngetIcon);
  auto* setting = build(SidePanelTemplates::kSetting)->GetComponent<Panel_Setting>();
  EXPECT_ALL_SET(setting, btn_music, btn_sound, img_music, img_sound, btn_close, settingAtlas);
  auto* energy = build(SidePanelTemplates::kBuyEnergy)->GetComponent<Panel_BuyEnergy>();
  EXPECT_ALL_SET(energy, btn_ad, btn_close);
  auto* rate = build(SidePanelTemplates::kRateUs)->GetComponent<Panel_RateUs>();
  EXPECT_ALL_SET(rate, btn_yes, btn_close);
  auto* notice = build(SidePanelTemplates::kNotice)->GetComponent<Panel_Notice>();
  EXPECT_ALL_SET(notice, text_msg, btn_close);
  auto* jackpot = build(SidePanelTemplates::kJackpot)->GetComponent<Panel_Jackpot>();
  ASSERT_NE(jackpot, nullptr);
  EXPECT_ALL_SET(jackpot, btn_Spin, spinImage, closeText, btn_close, iconAtlas, spinSprite,
                 adSpinSprite);
  // The list holds pointers, so the reels are not copied and the failure message can name a reel
  // by comparing addresses.
  for (auto* reel : {&jackpot->left_Icons, &jackpot->mid_Icons, &jackpot->right_Icons}) {
    ASSERT_EQ(reel->size(), 10u);
    for (auto& icon : *reel) {
      // The null check comes first, so an unset icon fails the expectation before its Image is
      // looked up.
      EXPECT_TRUE(icon && icon->GetComponent<engine::Image>()->sprite)
          << "reel "
          << (reel == &jackpot->left_Icons  ? "left"
              : reel == &jackpot->mid_Icons ? "mid"
                                            : "right")
          << " icon " << &icon - &(*reel)[0];
    }
  }
  auto* exchange = build(SidePanelTemplates::kExchange)->GetComponent<Panel_Exchange>();
  EXPECT_ALL_SET(exchange, tog_gold, tog_cash, num, notice, img_icon, go_tip, btn_close, goldSprite,
                 cashSprite);
}

}  // namespace
}  // namespace sidetest
