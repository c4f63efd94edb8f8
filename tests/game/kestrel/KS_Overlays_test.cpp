// The reward fly effect and the toast, on the game's own overlay objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/kestrel/core/KS_AudioManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/pops/KS_PopPanel_Tips.h"
#include "game/kestrel/pops/KS_Pop_FlyReward.h"

namespace {

using engine::Vec3;

class KS_OverlaysTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    StartGame();
    ks = KS_Manager::Instance;
    ASSERT_TRUE(ks && ks->KS_Fly && ks->_Tips);
    fly = ks->KS_Fly.get();
  }
  float FlyAlpha() const { return fly->canvasGroup->alpha; }
  // Starts an effect of `count` icons from `start` that counts its arrivals in `arrivals`.
  void Fly(int count, std::vector<KS_FlyRewardType>& arrivals, Vec3 start = {540, 700, 0},
           KS_FlyRewardType kind = KS_FlyRewardType::OneGold) {
    fly->FlyToTarget(start, target, count, kind,
                     [&arrivals](KS_FlyRewardType k) { arrivals.push_back(k); });
  }
  // Frames until the effect is over (at most 5 real seconds); the count of frames stepped.
  int RunToEnd() {
    int frames = 0;
    while (fly->IsRoutineRunning("FlyIcons") && frames < 300) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
  std::string TipsText() const { return ks->_Tips->text_content->text; }
  float TipsAlpha() const { return ks->_Tips->canvasGroup->alpha; }

  KS_Manager* ks = nullptr;
  KS_Pop_FlyReward* fly = nullptr;
  Vec3 target{200, 1800, 0};
};

TEST_F(KS_OverlaysTest, FiveIconsSpreadAcrossTheWidthAndSettleAtTheStartsHeight) {
  std::vector<KS_FlyRewardType> arrivals;
  const Vec3 start{540, 700, 0};
  Fly(5, arrivals, start);
  EXPECT_FLOAT_EQ(fly->iconSpacing, 108.0f);
  std::vector<float> xs;
  for (const Vec3& p : fly->spreadPositions) {
    EXPECT_FLOAT_EQ(p.y, start.y);
    xs.push_back(p.x - start.x);
  }
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{-216, -108, 0, 108, 216}));
  // Between the burst and the bounce there is a frame with every icon on its spread position,
  // and none flew off before it.
  bool settled = false;
  for (int f = 0; f < 40 && !settled; ++f) {
    Frames(1);
    settled = true;
    for (int i = 0; i < 5; ++i) {
      const Vec3 p = fly->flyIcons[static_cast<std::size_t>(i)]->GetTransform().Position();
      const Vec3 s = fly->spreadPositions[static_cast<std::size_t>(i)];
      settled = settled && p.x == s.x && p.y == s.y;
    }
  }
  EXPECT_TRUE(settled);
  EXPECT_TRUE(arrivals.empty());
  // Even counts sit on half steps.
  Fly(4, arrivals, start);
  xs.clear();
  for (const Vec3& p : fly->spreadPositions) xs.push_back(p.x - start.x);
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{-162, -54, 54, 162}));
}

TEST_F(KS_OverlaysTest, IconsArriveInOrderAFifthOfASecondIntoTheFlightAndStaggered) {
  std::vector<KS_FlyRewardType> arrivals;
  Fly(8, arrivals);
  const Vec3 waiting = fly->spreadPositions[0];
  // The first frame that moves icon 0 towards the target starts the flight.
  int frame = 0, flightStart = -1, first = -1, eighth = -1;
  while (frame < 300 && eighth < 0) {
    Frames(1);
    ++frame;
    const Vec3 p = fly->flyIcons[0]->GetTransform().Position();
    if (flightStart < 0 && frame > 40 && p.x != waiting.x) flightStart = frame;
    if (first < 0 && !arrivals.empty()) first = frame;
    if (arrivals.size() == 8) eighth = frame;
  }
  ASSERT_GT(flightStart, 0);
  // Arrival when flight progress reaches 1: 0.2 s for icon 0, 0.06 s more for each next one
  // (the first moving frame already counts one frame of progress).
  EXPECT_GE(first - flightStart, 11);
  EXPECT_LE(first - flightStart, 12);
  EXPECT_GE(eighth - flightStart, 36);
  EXPECT_LE(eighth - flightStart, 38);
  EXPECT_EQ(arrivals, std::vector<KS_FlyRewardType>(8, KS_FlyRewardType::OneGold));
  // Each arrival hides its icon and plays the fly sound.
  for (const auto& img : fly->flyImages) EXPECT_FLOAT_EQ(img->color.a, 0.0f);
  int flySounds = 0;
  for (const auto& s : KS_AudioManager::Instance->audioSources)
    flySounds += s && s->clip && s->clip->name == "KS_AC_Fly";
  EXPECT_GE(flySounds, 1);
  RunToEnd();
  EXPECT_FLOAT_EQ(FlyAlpha(), 0.0f);
  EXPECT_FALSE(fly->canvasGroup->blocksRaycasts);
}

TEST_F(KS_OverlaysTest, TheCountIsClampedToEightIconsAndCallbacks) {
  struct Case {
    int count;
    std::size_t arrivals;
  } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {3, 3}, {8, 8}, {12, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<KS_FlyRewardType> arrivals;
    Fly(c.count, arrivals);
    EXPECT_FLOAT_EQ(FlyAlpha(), 1.0f);
    EXPECT_TRUE(fly->canvasGroup->blocksRaycasts);
    const int frames = RunToEnd();
    EXPECT_EQ(arrivals.size(), c.arrivals);
    EXPECT_FLOAT_EQ(FlyAlpha(), 0.0f);
    // Without icons the effect still holds the screen through burst, bounce and wait.
    if (c.count <= 0) {
      EXPECT_GE(frames, 45);
      EXPECT_LE(frames, 52);
    }
  }
  // Copies were made once, for the largest effect, and are kept.
  EXPECT_EQ(fly->flyIcons.size(), 8u);
}

TEST_F(KS_OverlaysTest, TheEffectKeepsRealTimeWhateverTheTimeScale) {
  std::vector<int> lengths;
  for (float scale : {2.0f, 1.0f, 0.5f, 0.0f}) {  // 0: the game hidden by the social SDK
    world->Time().SetTimeScale(scale);
    std::vector<KS_FlyRewardType> arrivals;
    Fly(2, arrivals);
    lengths.push_back(RunToEnd());
    EXPECT_EQ(arrivals.size(), 2u);
  }
  // About 1.1 real seconds each: burst, bounce, half a second's wait and the flight.
  for (int frames : lengths) {
    EXPECT_GE(frames, 62);
    EXPECT_LE(frames, 72);
    EXPECT_LE(std::abs(frames - lengths[0]), 1);
  }
}

TEST_F(KS_OverlaysTest, ANewEffectReplacesTheRunningOneWhichMakesNoMoreCallbacks) {
  std::vector<KS_FlyRewardType> first, second;
  Fly(8, first);
  for (int f = 0; f < 300 && first.empty(); ++f) Frames(1);
  ASSERT_EQ(first.size(), 1u);
  Fly(3, second, {100, 100, 0}, KS_FlyRewardType::Cash);
  RunToEnd();
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second, std::vector<KS_FlyRewardType>(3, KS_FlyRewardType::Cash));
  // The icons wear the kind's sprite from the shop's atlas; unused copies stay clear.
  Fly(3, second, {100, 100, 0}, KS_FlyRewardType::Cash);
  for (std::size_t i = 0; i < fly->flyImages.size(); ++i) {
    SCOPED_TRACE(i);
    const engine::Image& img = *fly->flyImages[i];
    if (i < 3) {
      ASSERT_TRUE(img.sprite);
      EXPECT_EQ(img.sprite->name, "KS_Sprite_Shop_Cash");
      EXPECT_FLOAT_EQ(img.color.a, 1.0f);
    } else {
      EXPECT_FLOAT_EQ(img.color.a, 0.0f);
    }
  }
}

TEST_F(KS_OverlaysTest, TheMenuBarFliesToItsTargetForTheKind) {
  KS_UIManager* ui = KS_UIManager::Instance;
  engine::Object* menu = world->CreateObject("KS_MenuPanel", ui->menuPanelRoot.get());
  auto* bar = menu->AddComponent<KS_MenuPanel>();
  ui->MenuPanel = bar;
  engine::Object* goldTarget = world->CreateObject("GoldIcon", menu);
  goldTarget->GetTransform().SetPosition({120, 1850, 0});
  bar->dic_flytarget_transform[KS_FlyRewardType::OneGold] = goldTarget;
  ui->FlyEffectTo_MenuTarget({540, 900, 0}, KS_FlyRewardType::OneGold, 500);
  EXPECT_EQ(fly->flyTargetPosition, (Vec3{120, 1850, 0}));
  RunToEnd();
  EXPECT_EQ(bar->flyArrivals, 8);
  // A kind without a target flies to the zero position like any other.
  ui->FlyEffectTo_MenuTarget({540, 900, 0}, KS_FlyRewardType::DiceImg, 1);
  EXPECT_EQ(fly->flyTargetPosition, (Vec3{0, 0, 0}));
  RunToEnd();
  EXPECT_EQ(bar->flyArrivals, 9);
}

TEST_F(KS_OverlaysTest, AReplacedEffectWithIconsStillToLandTellsItsCutOnce) {
  std::vector<KS_FlyRewardType> cuts;
  int landed = 0;
  auto onCut = [&cuts](KS_FlyRewardType k) { cuts.push_back(k); };
  auto count = [&landed](KS_FlyRewardType) { ++landed; };
  auto nothing = [](KS_FlyRewardType) {};
  struct Row {
    int firstCount;
    int landedBefore;  // icons of the first effect that land before the second replaces it
    std::vector<KS_FlyRewardType> told;
  };
  const Row rows[] = {
      {3, 0, {KS_FlyRewardType::Cash}},  // still bursting
      {3, 2, {KS_FlyRewardType::Cash}},  // one left to land
      {3, 3, {}},                        // all landed: nothing owed
      {0, 0, {}},                        // no icons: nothing owed
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.firstCount) + " icons, " + std::to_string(row.landedBefore));
    cuts.clear();
    landed = 0;
    fly->FlyToTarget({540, 700, 0}, target, row.firstCount, KS_FlyRewardType::Cash, count, onCut);
    Frames(5);
    for (int f = 0; landed < row.landedBefore && f < 200; ++f) Frames(1);
    ASSERT_EQ(landed, row.landedBefore);
    fly->FlyToTarget({540, 700, 0}, target, 2, KS_FlyRewardType::OneGold, nothing);
    EXPECT_EQ(cuts, row.told);
    RunToEnd();
  }
}

TEST_F(KS_OverlaysTest, TheToastShowsForItsRealSecondsAndTheFirstCountdownHidesIt) {
  ks->Show_PopTipsPanel("Not enough money", 2);
  EXPECT_EQ(TipsText(), "Not enough money");
  EXPECT_FLOAT_EQ(TipsAlpha(), 1.0f);
  EXPECT_NEAR(ks->_Tips->SecondsLeft().value_or(-1), 2.0, 0.02);
  WaitReal(1.5);
  // A second toast shows its text at once but does not lengthen the first one's time.
  ks->Show_PopTipsPanel("No Video is ready , please try again later.", 1);
  EXPECT_EQ(TipsText(), "No Video is ready , please try again later.");
  EXPECT_NEAR(ks->_Tips->SecondsLeft().value_or(-1), 0.5, 0.02);
  Frames(28);
  EXPECT_FLOAT_EQ(TipsAlpha(), 1.0f);
  Frames(3);
  EXPECT_FLOAT_EQ(TipsAlpha(), 0.0f);
  EXPECT_FALSE(ks->_Tips->canvasGroup->blocksRaycasts);
  EXPECT_FALSE(ks->_Tips->SecondsLeft());
  // A text changed while a toast is up shows in the next frame.
  ks->Show_PopTipsPanel("One", 1);
  ks->str_Tips = "Two";
  Frames(1);
  EXPECT_EQ(TipsText(), "Two");
  WaitReal(1.1);
  // No time: gone at once.
  ks->Show_PopTipsPanel("Gone", 0);
  EXPECT_FLOAT_EQ(TipsAlpha(), 0.0f);
  EXPECT_FALSE(ks->_Tips->SecondsLeft());
  ks->Show_PopTipsPanel("Gone", -1);
  EXPECT_FLOAT_EQ(TipsAlpha(), 0.0f);
}

}  // namespace
