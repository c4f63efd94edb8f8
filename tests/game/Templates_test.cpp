// Every template the game registers builds headless without an error line, and the panels it
// builds have their panel component: a template that forgets a field or a child shows up here
// before it shows up on a player's screen.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/GameFixture.h"
#include "game/GameScene.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_MenuPanelTemplates.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/games/KS_DiceTemplates.h"
#include "game/kestrel/games/KS_GamePanel_Dice.h"
#include "game/kestrel/games/KS_GamePanel_Scratch.h"
#include "game/kestrel/games/KS_GamePanel_Slots.h"
#include "game/kestrel/games/KS_PopPanel_Wheel.h"
#include "game/kestrel/games/KS_ScratchTemplates.h"
#include "game/kestrel/games/KS_SlotsTemplates.h"
#include "game/kestrel/games/KS_WheelTemplates.h"
#include "game/kestrel/pops/KS_ClaimTemplates.h"
#include "game/kestrel/pops/KS_FortuneTemplates.h"
#include "game/kestrel/pops/KS_OverlayTemplates.h"
#include "game/kestrel/pops/KS_PopPanel_BuyEnergy.h"
#include "game/kestrel/pops/KS_PopPanel_CashReward.h"
#include "game/kestrel/pops/KS_PopPanel_DiceSlots.h"
#include "game/kestrel/pops/KS_PopPanel_Dividend.h"
#include "game/kestrel/pops/KS_PopPanel_Fortune.h"
#include "game/kestrel/pops/KS_PopPanel_FreeDraw.h"
#include "game/kestrel/pops/KS_PopPanel_Gift.h"
#include "game/kestrel/pops/KS_PopPanel_GotoDrawPhone.h"
#include "game/kestrel/pops/KS_PopPanel_Rateus.h"
#include "game/kestrel/pops/KS_PopPanel_Reward.h"
#include "game/kestrel/pops/KS_PopPanel_Shop.h"
#include "game/kestrel/pops/KS_PopPanel_Sign.h"
#include "game/kestrel/pops/KS_PopPanel_Task.h"
#include "game/kestrel/pops/KS_PopPanel_Tips.h"
#include "game/kestrel/pops/KS_Pop_FlyReward.h"
#include "game/kestrel/pops/KS_RaffleTaskTemplates.h"
#include "game/kestrel/pops/KS_SignShopTemplates.h"
#include "game/kestrel/pops/KS_SmallPopTemplates.h"
#include "game/luckydraw/LD_Items.h"
#include "game/luckydraw/LD_Main.h"
#include "game/luckydraw/LD_Pop.h"
#include "game/luckydraw/LD_Templates.h"
#include "game/panels/OnLineNode.h"
#include "game/panels/PanelTemplates.h"
#include "game/panels/Panel_Game.h"
#include "game/panels/Panel_Loading.h"
#include "game/panels/Panel_Reward.h"
#include "game/panels/SidePanelTemplates.h"
#include "support/Fields.h"

namespace {

class Templates : public gametest::GameFixture {};

// Collects the paths from the world's own registry instead of a list kept here, so a template
// newly added to one of these Register calls is covered without touching the test. It checks only
// what holds for any template; the fields of a particular panel belong in the tests below.
TEST_F(Templates, EveryRegisteredTemplateBuilds) {
  StartGame();
  game::RegisterTemplates(*world);
  PanelTemplates::Register(*world);
  SidePanelTemplates::Register(*world);
  engine::Object* holder = world->CreateObject("Holder");
  // Read after the last registration, since a path added later would be missed. `auto` makes a
  // copy, so the loop walks its own list while templates are being built.
  const auto paths = world->TemplatePaths();
  // With no paths the loop below would run zero times and the test would pass without having built
  // anything.
  ASSERT_FALSE(paths.empty());
  for (const std::string& path : paths) {
    // Adds the path to any failure reported in this turn of the loop; without it the messages
    // would not say which template broke.
    SCOPED_TRACE(path);
    if (path == BoardTemplates::kBoard) continue;  // the scene itself, already built once
    engine::Object* copy = world->Instantiate(path, holder);
    // ASSERT, because the lines below dereference the copy. It ends the whole test, so templates
    // after the first one that fails to build are not reached in that run.
    ASSERT_NE(copy, nullptr);
    // A prefix test: rfind with position 0 can match only at the very start. "Panel/Panel_Game"
    // gives 0 and is checked further, while a path such as "Other/Panel/X" gives npos and is not.
    if (path.rfind("Panel/", 0) == 0) {
      // Asked for by the base class, so one line serves every classic panel whatever its own type
      // is.
      EXPECT_NE(copy->GetComponent<PanelBase>(), nullptr);
      EXPECT_NE(copy->GetComponent<engine::CanvasGroup>(), nullptr);
    }
  }
  // The copies are still alive under the holder, so these frames run with all of them present at
  // once, and trouble that appears only when the built objects are updated has a chance to show.
  Frames(2);
}

// Builds the panels straight from their templates and not through PanelManager, so what is checked
// is what the template itself filled in, before the manager has opened anything.
TEST_F(Templates, TheMainRoadPanelsHaveTheirReferencedFields) {
  StartGame();
  PanelTemplates::Register(*world);
  engine::Object* holder = world->CreateObject("Holder");
  auto* game = world->Instantiate("Panel/Panel_Game", holder)->GetComponent<Panel_Game>();
  // The same guard follows every lookup in these tests: a missing component ends the test here,
  // where the field check below would otherwise read through a null pointer.
  ASSERT_NE(game, nullptr);
  EXPECT_ALL_SET(game, btn_Roll, btn_Setting, btn_Signin, btn_LD, text_Gold, text_Cash, text_Bonus,
                 sld_Energy, text_Energy, text_NextEnergy, img_cashIcon, btn_task, DrawBtn,
                 btn_dividend, diceObj, noticeNode, OnLineBtn);
  auto* reward = world->Instantiate("Panel/Panel_Reward", holder)->GetComponent<Panel_Reward>();
  ASSERT_NE(reward, nullptr);
  EXPECT_ALL_SET(reward, rewardCG, bounusNoticeCG, slider, trans_handle, img_title, img_mid,
                 img_midMutiple, img_rewardicon, text_rewardNum, text_nothanks1, text_nothanks2,
                 btn_adGet, btn_adOpen, btn_get, MutipleNum);
  auto* loading = world->Instantiate("Panel/Panel_Loading", holder)->GetComponent<Panel_Loading>();
  ASSERT_NE(loading, nullptr);
  EXPECT_ALL_SET(loading, loadSlider, loadNum, diceIcon, bg);
}

// Checks starting state as well as references: both overlays have to be built invisible, because
// they exist before there is anything to show.
TEST_F(Templates, TheKestrelOverlaysHaveTheirReferencedFields) {
  StartGame();
  KS_OverlayTemplates::Register(*world);
  engine::Object* holder = world->CreateObject("Holder");
  auto* fly =
      world->Instantiate(KS_OverlayTemplates::kFlyReward, holder)->GetComponent<KS_Pop_FlyReward>();
  ASSERT_NE(fly, nullptr);
  EXPECT_TRUE(fly->go_FlyOne && fly->flyIconTemplate && fly->canvasGroup);
  // The list has to start with exactly one icon; an empty list or an extra entry both fail.
  EXPECT_EQ(fly->flyIcons.size(), 1u);
  EXPECT_FLOAT_EQ(fly->canvasGroup->alpha, 0.0f);  // idle until an effect starts
  auto* tips =
      world->Instantiate(KS_OverlayTemplates::kTips, holder)->GetComponent<KS_PopPanel_Tips>();
  ASSERT_NE(tips, nullptr);
  EXPECT_TRUE(tips->text_content && tips->canvasGroup);
  // The same rule as for the fly effect: a template left at alpha 1 would show an empty tip as
  // soon as it was built.
  EXPECT_FLOAT_EQ(tips->canvasGroup->alpha, 0.0f);
}

TEST_F(Templates, TheKestrelSmallPopUpsHaveTheirReferencedFields) {
  StartGame();
  KS_SmallPopTemplates::Register(*world);
  engine::Object* holder = world->CreateObject("Holder");
  auto* dividend = world->Instantiate(KS_SmallPopTemplates::kDividend, holder)
                       ->GetComponent<KS_PopPanel_Dividend>();
  ASSERT_NE(dividend, nullptr);
  EXPECT_ALL_SET(dividend, btn_close, btn_rule, RulePanel, btn_ruleClose, sameDiceNum, totalDiceNum,
                 cashText, btn_get, failedPanel, btn_failClose, btn_failTry, btn_video, totalImg,
                 scaleSlider, canvasGroup);
  auto* energy = world->Instantiate(KS_SmallPopTemplates::kBuyEnergy, holder)
                     ->GetComponent<KS_PopPanel_BuyEnergy>();
  ASSERT_NE(energy, nullptr);
  EXPECT_ALL_SET(energy, btn_Close, btn_Buy, closeButtonImage, canvasGroup);
  auto* rate =
      world->Instantiate(KS_SmallPopTemplates::kRateus, holder)->GetComponent<KS_PopPanel_Rateus>();
  ASSERT_NE(rate, nullptr);
  EXPECT_ALL_SET(rate, btn_no, btn_yes, canvasGroup);
  auto* go = world->Instantiate(KS_SmallPopTemplates::kGoto, holder)
                 ->GetComponent<KS_PopPanel_GotoDrawPhone>();
  ASSERT_NE(go, nullptr);
  EXPECT_ALL_SET(go, btn_go, canvasGroup);
}

// Covers panels that own lists of parts. A list is checked for its length and also entry by entry,
// since one of the right length can still hold empty references.
TEST_F(Templates, TheDiceBoardSignInAndShopHaveTheirReferencedFields) {
  StartGame();
  KS_DiceTemplates::Register(*world);
  KS_SignShopTemplates::Register(*world);
  engine::Object* holder = world->CreateObject("Holder");
  // Takes the path from the table in KS_UIManager, not from the template classes, so a template
  // registered under a different path than the table gives for that kind fails here too. The
  // numbers passed in are keys of that table.
  auto path = [](int kind) { return KS_UIManager::panelPaths.at(kind); };
  auto* dice = world->Instantiate(path(1), holder)->GetComponent<KS_GamePanel_Dice>();
  ASSERT_NE(dice, nullptr);
  EXPECT_ALL_SET(dice, trans_CurrentStep, btn_Roll, text_RollNum, text_GiftNum, img_Dice,
                 diceAnimator, oldBrickSprite, canvasGroup);
  EXPECT_EQ(dice->img_Bricks.size(), 26u);
  for (const auto& b : dice->img_Bricks) EXPECT_TRUE(b);
  for (const auto& s : dice->brickSprites) EXPECT_TRUE(s);
  for (const auto& s : dice->diceFaceSprites) EXPECT_TRUE(s);
  auto* sign = world->Instantiate(path(14), holder)->GetComponent<KS_PopPanel_Sign>();
  ASSERT_NE(sign, nullptr);
  EXPECT_ALL_SET(sign, btn_Sign, btn_Nothanks, btn_Close, cg_nothanks, img_close, sprite_gold,
                 sprite_cash, sprite_finalReward, sprite_today7, sprite_tomorrow7,
                 sprite_scratchTicket, sprite_yesterday, sprite_today, sprite_tomorrow);
  // ASSERT on the length, then on each day before its fields are read: an unset entry must stop
  // the test, not be dereferenced by the field check.
  ASSERT_EQ(sign->list_alldays.size(), 7u);
  for (const auto& d : sign->list_alldays) {
    ASSERT_TRUE(d);
    EXPECT_ALL_SET(d, img_icon, img_bg, go_claimed, text_amount, text_day);
  }
  auto* shop = world->Instantiate(path(7), holder)->GetComponent<KS_PopPanel_Shop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_ALL_SET(shop, rect_Top, btn_back);
  for (const auto& s : shop->rowSprites) EXPECT_TRUE(s);
  for (const auto& item : shop->items) {
    // Each row is a reference of its own, so it has to be set before its icon, texts and slider
    // can be looked at.
    ASSERT_TRUE(item);
    EXPECT_ALL_SET(item, img_icon, img_rewardIcon, text_des, text_progress, slider_progress);
  }
}

// The card keeps its cells in parallel arrays that share one index, so both are checked in the
// same loop and the index is printed with a failure.
TEST_F(Templates, TheScratchCardAndTheOnlineNodeHaveTheirReferencedFields) {
  StartGame();
  KS_ScratchTemplates::Register(*world);
  PanelTemplates::Register(*world);
  engine::Object* holder = world->CreateObject("Holder");
  auto* card = world->Instantiate(KS_ScratchTemplates::kScratchPanel, holder)
                   ->GetComponent<KS_GamePanel_Scratch>();
  ASSERT_NE(card, nullptr);
  EXPECT_ALL_SET(card, img_TargetCard, img_BigPrizeIcon, img_SpecialRewardIcon, img_Mask,
                 trans_Handle, maskRect, btn_AD, go_AddToken, go_Lock, go_SpecialRewardCard,
                 text_RewardNum, text_BigPrizeNum, text_LockDes, text_btn, text_LockTime,
                 text_ScratchTicketNum, trans_brush, canvasGroup);
  for (int i = 0; i < KS_GamePanel_Scratch::kCells; ++i) {
    EXPECT_TRUE(card->img_Cards[static_cast<std::size_t>(i)]) << i;
    EXPECT_TRUE(card->cardTransforms[static_cast<std::size_t>(i)]) << i;
  }
  // Every symbol the card can show is in its atlas.
  for (int k = 0; k < 10; ++k) {
    EXPECT_TRUE(card->GetTargetSprite(k)) << k;
    EXPECT_TRUE(card->GetOtherSprite(k)) << k;
  }
  EXPECT_TRUE(card->luckySevenSprite && card->goldSprite && card->cashSprite &&
              card->bigPrizeSprite);
  auto* board = world->Instantiate("Panel/Panel_Game", holder)->GetComponent<Panel_Game>();
  ASSERT_NE(board, nullptr);
  // The node is reached through the button that holds it, not built from a path here, so this also
  // proves that it sits somewhere below OnLineBtn.
  auto* node = board->OnLineBtn->GetComponentInChildren<OnLineNode>(true);
  ASSERT_NE(node, nullptr);
  EXPECT_ALL_SET(node, timeText, btn_red, btn_red1, trans_bgLight);
}

TEST_F(Templates, TheWheelAndTheFortuneCardsHaveTheirReferencedFields) {
  StartGame();
  KS_WheelTemplates::Register(*world);
  KS_FortuneTemplates::Register(*world);
  engine::Object* holder = world->CreateObject("Holder");
  auto* wheel =
      world->Instantiate(KS_UIManager::panelPaths.at(3), holder)->GetComponent<KS_PopPanel_Wheel>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_ALL_SET(wheel, rect_wheel, go_lock, go_adicon, img_midhandle, text_locktime,
                 text_wheelticket, text_speedup, speedupTextRect, btn_Speedup, canvasGroup);
  EXPECT_EQ(wheel->img_AllIcons.size(), 12u);
  EXPECT_EQ(wheel->text_AllTexts.size(), 12u);
  // TypeNum serves as the end marker and is not itself looked up. A reward type added before it is
  // therefore checked without changing this loop, and fails with its number until it has a sprite.
  for (int k = 0; k < static_cast<int>(KS_WheelRewardType::TypeNum); ++k)
    EXPECT_NE(wheel->segmentSprites[static_cast<KS_WheelRewardType>(k)], nullptr) << k;
  auto* fortune = world->Instantiate(KS_UIManager::panelPaths.at(20), holder)
                      ->GetComponent<KS_PopPanel_Fortune>();
  ASSERT_NE(fortune, nullptr);
  EXPECT_ALL_SET(fortune, closeBtn, titleBg, goldSprite, cashSprite, titleSprite, canvasGroup);
  // The braces hold pointers, so the lists are not copied, and the language needs them all to be
  // of one type for this loop to compile.
  for (const auto* list : {&fortune->cardFace, &fortune->cardBack, &fortune->pokerNode,
                           &fortune->posList, &fortune->videoList})
    EXPECT_EQ(list->size(), 6u);
  EXPECT_EQ(fortune->iconList.size(), 6u);
  EXPECT_EQ(fortune->coinNumList.size(), 6u);
  // Three here is intended to differ from the six entries of the lists above.
  EXPECT_EQ(fortune->pokerPos.size(), 3u);
}

TEST_F(Templates, TheSlotMachinesHaveTheirReferencedFields) {
  StartGame();
  KS_SlotsTemplates::Register(*world);
  engine::Object* holder = world->CreateObject("Holder");
  auto* slots = world->Instantiate(KS_UIManager::panelPaths.at(2), holder)
                    ->GetComponent<KS_GamePanel_Slots>();
  ASSERT_NE(slots, nullptr);
  EXPECT_ALL_SET(slots, btn_Spin, btn_addMutiple, img_L, img_M, img_R, img_Light, img_ButtonText,
                 text_FruitNum, go_lock, trans_spin, _ButtonAnimation, text_SpinGoldNum, text_X10,
                 text_Locktime, lightSpriteA, lightSpriteB, spinSprite, adSpinSprite, speedupSprite,
                 slotsAtlas, canvasGroup);
  // Each reel scrolls its own strip.
  EXPECT_NE(slots->img_L->material, slots->img_M->material);
  auto* pop = world->Instantiate(KS_UIManager::panelPaths.at(5), holder)
                  ->GetComponent<KS_PopPanel_DiceSlots>();
  ASSERT_NE(pop, nullptr);
  EXPECT_ALL_SET(pop, btn_Spin, img_buttonText, img_L, img_M, img_R, img_Light, trans_spinbutton,
                 _ButtonAnimation, spinSprite, againSprite, lightSpriteA, lightSpriteB, slotsAtlas,
                 text_nothanks, btn_nothanks, canvasGroup);
  EXPECT_EQ(pop->GetObject().ChildCount(), 2u);  // the dim, then the content the opening scales
}

TEST_F(Templates, TheKestrelMenuBarHasItsReferencedFields) {
  StartGame();
  KS_MenuPanelTemplates::Register(*world);
  engine::Object* holder = world->CreateObject("Holder");
  auto* menu =
      world->Instantiate(KS_UIManager::MenuPanelPath, holder)->GetComponent<KS_MenuPanel>();
  ASSERT_NE(menu, nullptr);
  EXPECT_ALL_SET(menu, canvasGroup, btn_Back, btn_Gold, btn_Cash, btn_SpecialToken, btn_Scratch,
                 btn_Dice, btn_Slots, btn_Wheel, btn_Signin, btn_ScratchOut, scratchOutGroup,
                 text_Gold, text_Cash, text_ScratchTicketNum, text_ScratchOutTicketNum,
                 go_SpecialToken, img_SpecialToken, text_SpecialToken, img_CashIcon, rect_Top,
                 trans_guidMask, trans_guidBase, img_guidBG, img_guidIcon, text_guidDes,
                 trans_forceGuidKS, go_wheelRP, go_signRP, go_scratchRP, go_cashoutTips_cash,
                 go_cashoutTips_special, go_bottom, go_forceGuid, menuAtlas);
  // Every sprite the bar looks up is in its atlas, and the fly targets are all there.
  for (std::size_t i = 0; i < 4; ++i) {
    // The three arrays are read at the same index, so an entry missing from any one of them fails
    // that turn.
    EXPECT_TRUE(menu->gameButtonImages[i] && menu->gameOnSprites[i] && menu->gameOffSprites[i]);
  }
  EXPECT_TRUE(menu->scratchTokenSprite && menu->slotsTokenSprite && menu->diceTokenSprite);
  EXPECT_EQ(menu->dic_flytarget_transform.size(), 9u);
  // The field check above shows only that the mask is set; it must also carry a Button on the same
  // object.
  EXPECT_NE(menu->trans_guidMask->GetComponent<engine::Button>(), nullptr);
}

TEST_F(Templates, TheRaffleAndTaskPopUpsHaveTheirReferencedFields) {
  StartGame();
  KS_RaffleTaskTemplates::Register(*world);
  engine::Object* holder = world->CreateObject("Holder");
  auto* draw = world->Instantiate(KS_UIManager::panelPaths.at(18), holder)
                   ->GetComponent<KS_PopPanel_FreeDraw>();
  ASSERT_NE(draw, nullptr);
  EXPECT_ALL_SET(draw, btn_close, btn_video, raffleCode, historyTitle, systemDrawNum, failedImg,
                 text_lockTime, DateTitle, GetPanelObj, get_closeBtn, get_goRaffle, get_timeLock,
                 get_raffleCode, FailedPanel, failed_CloseBtn, failed_TryBtn, BlackBG, historyEmpty,
                 videoOffSprite, videoOnSprite, codeFilledSprite, codeEmptySprite);
  EXPECT_EQ(draw->myRaffleImg.size(), 6u);
  EXPECT_EQ(draw->myRaffleCodeNum.size(), 6u);
  EXPECT_FALSE(draw->myNumsList.empty());
  auto* task =
      world->Instantiate(KS_UIManager::panelPaths.at(17), holder)->GetComponent<KS_PopPanel_Task>();
  ASSERT_NE(task, nullptr);
  EXPECT_ALL_SET(task, btn_close, btn_login, btn_sieve, btn_video, btn_coins, btn_search, btn_wheel,
                 btn_draw, greySprite);
  // Seven entries in each of these lists, matching the seven buttons checked above once btn_close
  // is left out. dialyName is the exception with six, so code using one index for all of them must
  // not run it to 6 there.
  EXPECT_EQ(task->needMaxNum.size(), 7u);
  EXPECT_EQ(task->sld_DailyTask.size(), 7u);
  EXPECT_EQ(task->RedList.size(), 7u);
  EXPECT_EQ(task->changeText.size(), 7u);
  EXPECT_EQ(task->dialyName.size(), 6u);
}

TEST_F(Templates, TheKestrelClaimPopUpsHaveTheirReferencedFields) {
  StartGame();
  KS_ClaimTemplates::Register(*world);
  engine::Object* holder = world->CreateObject("Holder");
  auto* reward =
      world->Instantiate(KS_ClaimTemplates::kReward, holder)->GetComponent<KS_PopPanel_Reward>();
  ASSERT_NE(reward, nullptr);
  EXPECT_ALL_SET(reward, img_rewardIcon, text_rewardNum, text_buttonText, text_claim,
                 text_claimUnderline, text_title, btn_, btn_claim, go_adIcon, cg_nothanks,
                 trans_btn, canvasGroup);
  auto* cash = world->Instantiate(KS_ClaimTemplates::kCashReward, holder)
                   ->GetComponent<KS_PopPanel_CashReward>();
  ASSERT_NE(cash, nullptr);
  EXPECT_ALL_SET(cash, img_cashIcon, text_rewardnum, text_get, text_reaminTime, trans_light,
                 go_adicon, go_redeem, btn_get, btn_giveup, img_giveup, canvasGroup);
  // A set image reference says nothing about its picture: the component could exist with no
  // sprite, so that is checked separately.
  EXPECT_TRUE(cash->img_cashIcon->sprite);  // the plain variant's icon from its atlas
  auto* gift =
      world->Instantiate(KS_ClaimTemplates::kGift, holder)->GetComponent<KS_PopPanel_Gift>();
  ASSERT_NE(gift, nullptr);
  EXPECT_ALL_SET(gift, text_remaining, text_button, btn_open, btn_giveup, trans_light, go_adIcon,
                 img_giveup, canvasGroup);
}

TEST_F(Templates, TheLuckyDrawPanelAndPopUpHaveTheirReferencedFields) {
  StartGame();
  LD_Templates::Register(*world);
  engine::Object* holder = world->CreateObject("Holder");
  auto* main = world->Instantiate(LD_Templates::kMain, holder)->GetComponent<LD_Main>();
  ASSERT_NE(main, nullptr);
  EXPECT_ALL_SET(main, canvasGroup, btn_start, btn_help, btn_back, text_startDes, text_ticketNum,
                 go_adicon, img_title, img_phoneIcon, img_dialNotice, img_dialTitle, img_dialLight,
                 sp_dialLightA, sp_dialLightB, item_prize, item_moreTimes, item_moreDebris,
                 item_sign, prizeItemTemplate, moreTimesItemTemplate, moreDebrisItemTemplate,
                 signItemTemplate, text_prizeTitle, text_moreTimesTitle, text_moreDebrisTitle,
                 text_signTitle, text_signTip, btn_signIn, text_signIn);
  // The dial's length comes from the constant in LD_Main, so the template and the panel code have
  // to agree. The cast matches the unsigned size() in the comparison.
  ASSERT_EQ(main->list_part1Items.size(), static_cast<std::size_t>(LD_Main::kDialCells));
  for (const auto& cell : main->list_part1Items) {
    EXPECT_ALL_SET(cell, img_bg, img_icon, text_des);
  }
  EXPECT_ALL_SET(main->item_prize, img_icon, text_des, text_num, slider_progress, btn_exchange,
                 text_exchange);
  // Both rows are cast to their shared base because a braced list needs a single element type.
  // Only the fields declared for that base are checked, which lets one loop serve both.
  for (LD_Main_TaskItem* row : {static_cast<LD_Main_TaskItem*>(main->item_moreTimes.get()),
                                static_cast<LD_Main_TaskItem*>(main->item_moreDebris.get())}) {
    EXPECT_ALL_SET(row, text_des, text_reward, text_btn, btn_exchange, img_btn);
  }
  EXPECT_ALL_SET(main->item_sign, img_icon, img_bg, text_day, text_rewardDes);
  auto* pop = world->Instantiate(LD_Templates::kPop, holder)->GetComponent<LD_Pop>();
  ASSERT_NE(pop, nullptr);
  EXPECT_ALL_SET(pop, canvasGroup, box, img_icon, text_num, text_claim, btn_claim);
}

}  // namespace
