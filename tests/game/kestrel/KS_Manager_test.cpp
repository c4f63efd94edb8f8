/*
 * Drives the kestrel layer's manager through a started game and checks what it leaves in the save
 * store, in its own public fields and in the UI manager's pop-up queue. A test usually puts a
 * state in the store, calls the manager and reads the result back through the store's getters or
 * raw keys. Table tests share one world across their rows, so they wipe the store, set the clock
 * or overwrite the key at the start of a row. Tests of sprites either write a small asset folder
 * of their own or read the shipped assets.
 */
#include "game/kestrel/core/KS_Manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "engine/io/KeyValueStore.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "game/GameFixture.h"
#include "game/kestrel/core/KS_AudioManager.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"

namespace {

using Store = KS_SaveStore;

// Each test gets its own started game; `ks` is borrowed from the singleton and is not owned here.
class KS_ManagerTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    StartGame();
    ks = KS_Manager::Instance;
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use `ks`
    // without checking it again.
    ASSERT_NE(ks, nullptr);
  }
  // The count runs on for the whole test, so callers compare two readings instead of expecting a
  // fixed number.
  int64_t Effects() const { return ks->ps_effectL->PlayCount(); }
  // A folder of assets holding only `files` (path -> text), used from now on.
  void UseAssets(const std::vector<std::pair<std::string, std::string>>& files) {
    // The folder is shared by all calls within a test and is not emptied, so a later call adds to
    // or overwrites earlier files. An empty list writes nothing and leaves the resources looking
    // at a folder without these assets.
    const std::string root = dataPath + "/assets";
    for (const auto& [path, text] : files) {
      // An ofstream does not create missing directories; without this the write would fail
      // silently.
      std::filesystem::create_directories(std::filesystem::path(root + "/" + path).parent_path());
      // The stream is a temporary that closes at the end of the statement, so the text is on disk
      // before the root is switched.
      std::ofstream(root + "/" + path) << text;
    }
    world->Get<engine::Resources>().SetRoot(root);
  }
  KS_Manager* ks = nullptr;
};

TEST_F(KS_ManagerTest, StartingBuildsTheLayerOnItsRootAndLoadsTheConfiguration) {
  // The order of the root's children is fixed: background, game panels, menu panels, pop-ups.
  // Inserting a child among them shifts the indexes checked below.
  engine::Object& root = ks->GetObject();
  EXPECT_EQ(root.GetComponent<KS_UIManager>(), KS_UIManager::Instance);
  EXPECT_EQ(root.GetComponent<KS_AudioManager>(), KS_AudioManager::Instance);
  ASSERT_TRUE(KS_UIManager::Instance->popPanelRoot);
  EXPECT_EQ(KS_UIManager::Instance->gamePanelRoot.get(), root.Children()[1].get());
  EXPECT_EQ(KS_UIManager::Instance->menuPanelRoot.get(), root.Children()[2].get());
  EXPECT_EQ(KS_UIManager::Instance->popPanelRoot.get(), root.Children()[3].get());
  EXPECT_EQ(KS_AudioManager::Instance->audioRoot->Name(), "KS_AudioRoot");
  ASSERT_TRUE(ks->configAsset);
  EXPECT_EQ(ks->configAsset->KS_Wheel_Configs.size(), 12u);
  ASSERT_TRUE(ks->background);
  EXPECT_EQ(ks->background.get(), root.Children()[0].get());
  ks->SetBGState(false);
  EXPECT_FALSE(ks->background->ActiveSelf());
}

// The sign is dropped, so -250 cents reads "2.50", and there is at least one digit before the
// point, so 5 reads "0.05". The lowest int64 is the hard case: its magnitude does not fit in an
// int64, so a plain signed negation would overflow.
TEST_F(KS_ManagerTest, CashTextsPutThePointBeforeTheLastTwoDigits) {
  struct Case {
    int64_t cents;
    const char* text;
  } cases[] = {
      {0, "0.00"},
      {5, "0.05"},
      {9, "0.09"},
      {10, "0.10"},
      {42, "0.42"},
      {99, "0.99"},
      {100, "1.00"},
      {1000, "10.00"},
      {123456, "1234.56"},
      {-250, "2.50"},
      {std::numeric_limits<int32_t>::min(), "21474836.48"},
      {std::numeric_limits<int64_t>::min(), "92233720368547758.08"},
  };
  for (const Case& c : cases) EXPECT_EQ(KS_Manager::Get_CashShowText(c.cents), c.text) << c.cents;
}

TEST_F(KS_ManagerTest, AddersStoreThroughTheRulesAndPlayTheGainEffectOnlyForAGain) {
  struct Case {
    const char* what;
    std::function<void(engine::World&)> before;
    std::function<void(KS_Manager&)> add;
    std::function<int(engine::World&)> read;
    // The gold and cash rows work this out from GameManager while the table is being built, before
    // any row runs. They hold only as long as the earlier rows and the store wipe leave those two
    // balances alone.
    int value;
    bool effect;
    const char* winKey;  // the win count that grows by one, when any
  };
  // The effect follows the kind and the sign of the amount: zero and negative amounts play none,
  // and energy plays none although it rises from 18 to 20. Diamonds stop at INT32_MAX instead of
  // wrapping, and that still counts as a gain. A win count grows by one per gain, not by the
  // amount: two sevens add 1.
  const Case cases[] = {
      {"diamonds", nullptr, [](KS_Manager& m) { m.Add_Save_Diamond(5); }, Store::GetSlotsToken, 5,
       true, nullptr},
      {"diamonds below zero", [](engine::World& w) { Store::SetSlotsToken(w, 5); },
       [](KS_Manager& m) { m.Add_Save_Diamond(-10); }, Store::GetSlotsToken, 0, false, nullptr},
      {"gift cards", nullptr, [](KS_Manager& m) { m.Add_Save_Amazon(3); }, Store::GetDiceToken, 3,
       true, "KS_GetAmazonTimes"},
      {"gift cards spent", [](engine::World& w) { Store::SetDiceToken(w, 3); },
       [](KS_Manager& m) { m.Add_Save_Amazon(-1); }, Store::GetDiceToken, 2, false, nullptr},
      {"sevens", nullptr, [](KS_Manager& m) { m.Add_Save_777(2); }, Store::GetSpecialToken777, 2,
       true, "KS_Get777Times"},
      {"no fruit", nullptr, [](KS_Manager& m) { m.Add_Save_Fruits(0); },
       Store::GetSpecialTokenFruits, 0, false, nullptr},
      {"fruit", nullptr, [](KS_Manager& m) { m.Add_Save_Fruits(4); }, Store::GetSpecialTokenFruits,
       4, true, "KS_GetFruitsTimes"},
      {"a scratch ticket spent", nullptr, [](KS_Manager& m) { m.Add_Save_ScratchTicket(-1); },
       Store::GetScratchTicket, 19, false, nullptr},
      {"wheel tickets won", nullptr, [](KS_Manager& m) { m.Add_Save_WheelTickets(2); },
       Store::GetWheelTicket, 17, true, nullptr},
      {"energy past the cap", [](engine::World& w) { Store::SetDiceLife(w, 18); },
       [](KS_Manager& m) { m.Add_Save_DiceLife(5); }, Store::GetDiceLife, 20, false, nullptr},
      {"a gold gain", nullptr, [](KS_Manager& m) { m.Add_Save_Gold(100); },
       [](engine::World&) { return GameManager::Instance->GetGold(); },
       GameManager::Instance->GetGold() + 100, true, nullptr},
      {"no cash", nullptr, [](KS_Manager& m) { m.Add_Save_Cash(0); },
       [](engine::World&) { return GameManager::Instance->GetCash(); },
       GameManager::Instance->GetCash(), false, nullptr},
      {"diamonds past int", [](engine::World& w) { Store::SetSlotsToken(w, INT32_MAX - 1); },
       [](KS_Manager& m) { m.Add_Save_Diamond(10); }, Store::GetSlotsToken, INT32_MAX, true,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows without a `before` start from the store's defaults, which their values build on: 20
    // scratch tickets less 1 is 19, and 15 wheel tickets plus 2 is 17.
    Store().DeleteAll();
    if (c.before) c.before(*world);
    ks->ps_effectL->Stop();
    const int64_t effects = Effects();
    c.add(*ks);
    EXPECT_EQ(c.read(*world), c.value);
    EXPECT_EQ(Effects() - effects, c.effect ? 1 : 0);
    // All three win counts are read for each row, so a gain credited to the wrong kind fails as
    // well as one not credited.
    for (const char* win : {"KS_GetAmazonTimes", "KS_Get777Times", "KS_GetFruitsTimes"})
      EXPECT_EQ(Store().GetInt(win, 0), c.winKey && std::string(c.winKey) == win ? 1 : 0) << win;
  }
}

// Plays grow by the number spent, so two scratch tickets count as 2. Spending energy when there is
// none still counts a play, while the energy stays at 0.
TEST_F(KS_ManagerTest, SpendingTicketsOrEnergyCountsPlaysOfThatGame) {
  struct Case {
    const char* what;
    std::function<void(KS_Manager&)> spend;
    std::function<int(engine::World&)> total;
    int plays;
  } cases[] = {
      {"scratch tickets", [](KS_Manager& m) { m.Add_Save_ScratchTicket(-2); },
       Store::GetScratchTotalPlayTimes, 2},
      {"wheel tickets", [](KS_Manager& m) { m.Add_Save_WheelTickets(-1); },
       Store::GetWheelTotalPlayTimes, 1},
      {"energy", [](KS_Manager& m) { m.Add_Save_DiceLife(-1); }, Store::GetDiceTotalPlayTimes, 1},
      {"energy at none",
       [](KS_Manager& m) {
         // Set inside the spend step because the loop wipes the store just before it. The energy
         // check after the loop reads what this last row leaves.
         Store::SetDiceLife(m.GetWorld(), 0);
         m.Add_Save_DiceLife(-1);
       },
       Store::GetDiceTotalPlayTimes, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Store().DeleteAll();
    c.spend(*ks);
    EXPECT_EQ(c.total(*world), c.plays);
  }
  EXPECT_EQ(Store::GetDiceLife(*world), 0);
}

TEST_F(KS_ManagerTest, TheThirdDicePlayAsksForTheDiceGuideUnlessItWasShown) {
  ks->Add_Save_DiceTotalTimes(2);
  EXPECT_EQ(ks->next_GuidType, KS_GuidType::Null);
  ks->Add_Save_DiceTotalTimes(1);
  EXPECT_EQ(ks->next_GuidType, KS_GuidType::DiceGuid);
  // The request stays in the field until something resets it, so it is cleared by hand before the
  // fourth play is tried with the guide marked as shown.
  ks->next_GuidType = KS_GuidType::Null;
  Store::SetGuidDice(*world, true);
  ks->Add_Save_DiceTotalTimes(1);
  EXPECT_EQ(ks->next_GuidType, KS_GuidType::Null);
}

// Take 150 seconds away with energy 10: two whole minutes give 12, the refill time moves on by
// 120, and the 30 seconds left over leave 30 to the next point. At full energy the minutes are
// still used up, so the refill time moves by 600. A clock set back gives nothing, takes nothing
// and restarts the minute from the present time.
TEST_F(KS_ManagerTest, OfflineEnergyComesOnePerWholeMinuteAndNeverGoesWhenTheClockIsSetBack) {
  struct Case {
    const char* what;
    int energy;
    double elapsed;
    int after;
    double refillMovedBy;  // from the old refill time
    int toNext;
  } cases[] = {
      {"59 seconds", 10, 59, 10, 0, 1},
      {"150 seconds", 10, 150, 12, 120, 30},
      {"ten minutes at full", 20, 600, 20, 600, 60},
      {"a clock set back 130 seconds", 10, -130, 10, -130, 60},
      {"a clock set back at none", 0, -130, 0, -130, 60},
      {"years away", 3, 86400.0 * 3650, 20, 86400.0 * 3650, 60},
      // A stored energy outside 0 to 20 counts as the setter would have stored it.
      {"the highest int", std::numeric_limits<int>::max(), 150, 20, 120, 30},
      {"the lowest int", std::numeric_limits<int>::min(), 150, 2, 120, 30},
      {"the highest int and a clock set back", std::numeric_limits<int>::max(), -130, 20, -130, 60},
      {"below none and a clock set back", -1, -130, 0, -130, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stored dates keep whole seconds.
    const engine::DateTime refill = kStart.AddDays(1);
    world->Clock().Set(refill);
    Store::SetDiceLastRevertEnergyDate(*world, refill);
    auto& kv = world->Get<engine::KeyValueStore>();
    // Written to the raw key, past the setter's limits, so that the out-of-range rows really reach
    // the manager. The lowest int then counts as 0 and gains 2.
    kv.SetInt("KS_DiceLife", c.energy);
    world->Clock().Set(refill.AddSeconds(c.elapsed));
    // A peek gives the same answer and leaves the store as it was.
    int peekNext = 0;
    // The peek has to come before the getter below, which stores the new energy and moves the
    // refill time; afterwards there would be nothing left to compare.
    EXPECT_EQ(ks->Peek_DiceLife(peekNext), c.after);
    EXPECT_EQ(peekNext, c.toNext);
    EXPECT_EQ(kv.GetInt("KS_DiceLife", 0), c.energy);
    EXPECT_EQ(Store::GetDiceLastRevertEnergyDate(*world), refill);
    int toNext = 0;
    EXPECT_EQ(ks->Get_OfflineDiceLifeAndNextRevertTime(toNext), c.after);
    EXPECT_EQ(Store::GetDiceLife(*world), c.after);
    EXPECT_EQ(toNext, c.toNext);
    EXPECT_EQ(Store::GetDiceLastRevertEnergyDate(*world), refill.AddSeconds(c.refillMovedBy));
  }
}

TEST_F(KS_ManagerTest, PeekedEnergyWithoutARefillTimeStoresNone) {
  Store::SetDiceLife(*world, 7);
  int toNext = 0;
  EXPECT_EQ(ks->Peek_DiceLife(toNext), 7);
  EXPECT_EQ(toNext, 60);
  EXPECT_FALSE(world->Get<engine::KeyValueStore>().HasKey("KS_DiceLastRevertEnergyDate"));
}

TEST_F(KS_ManagerTest, NaturalEnergyStampsTheRefillTime) {
  Store::SetDiceLife(*world, 19);
  // The equality at the end needs a time without a fraction, since a stored date keeps whole
  // seconds.
  world->Clock().Set(kStart.AddSeconds(42));
  EXPECT_EQ(ks->AddEnergyNatural(1), 20);
  EXPECT_EQ(ks->AddEnergyNatural(1), 20);
  EXPECT_EQ(Store::GetDiceLastRevertEnergyDate(*world), world->Clock().Now());
}

TEST_F(KS_ManagerTest, RewardShortcutsFillTheRequestAndQueueTheirPopUp) {
  auto& queue = KS_UIManager::Instance->popRequests;
  // Cleared because starting the game may have queued pop-ups, and the checks below count from
  // index 0. It is a reference, so it sees the requests added later.
  queue.clear();
  ks->Show_MostRewardPanel(KS_RewardPanelType::AdDouble, KS_RewardType::Diamond, 30, 2);
  EXPECT_EQ(ks->RewardPanelType, KS_RewardPanelType::AdDouble);
  EXPECT_EQ(ks->RewardType, KS_RewardType::Diamond);
  EXPECT_EQ(ks->RewardNum, 30);
  EXPECT_EQ(ks->RewardMutiple, 2);
  // The manager holds a single set of reward fields, which this call overwrites; the first
  // request's values must be checked before it.
  ks->Show_CashRewardPanel(KS_RewardPanelType::FreeClaim, 25, 3);
  EXPECT_EQ(ks->RewardType, KS_RewardType::Cash);
  EXPECT_EQ(ks->RewardNum, 25);
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].kind, KS_PopPanelType::MostRewardPanel);
  EXPECT_EQ(queue[1].kind, KS_PopPanelType::CashRewardPanel);
}

TEST_F(KS_ManagerTest, TheCashOutSwitchOnlyTurnsOn) {
  EXPECT_FALSE(ks->Get_Save_PackB());
  ks->Set_Save_isPackB();
  EXPECT_TRUE(ks->Get_Save_PackB());
  // The second call shows that the switch is set, not toggled.
  ks->Set_Save_isPackB();
  EXPECT_TRUE(ks->Get_Save_PackB());
}

TEST_F(KS_ManagerTest, ASignInIsDueOnADayAfterTheLastOne) {
  EXPECT_TRUE(ks->Get_Save_WetherSign());  // a first run counts as signed yesterday
  Store::SetLastSignDate(*world, world->Clock().Now());
  EXPECT_FALSE(ks->Get_Save_WetherSign());
  EXPECT_EQ(ks->Get_Save_NextSignDay(), 1);
}

TEST_F(KS_ManagerTest, TheBackgroundForAnIndexOutsideTheFourIsTheFirst) {
  // Only indexes 0 and 3 exist here, and the labels tell which one was picked. Index 3 is tried
  // first, so a fallback that merely kept the last background would fail on -1.
  UseAssets({{"KS_GamePanel_BG/Backgrounds.json", R"({"sprites": {
      "KS_GamePanel_BG/KS_GamePanel_BG0": {"label": "0"},
      "KS_GamePanel_BG/KS_GamePanel_BG3": {"label": "3"}}})"}});
  struct Case {
    int stored;
    const char* shown;
  } cases[] = {{3, "3"}, {-1, "0"}, {7, "0"}, {0, "0"}};
  for (const Case& c : cases) {
    Store().SetInt("KS_CurrentBgIndex", c.stored);
    engine::SpritePtr bg = ks->Get_GamePanelBg();
    ASSERT_TRUE(bg) << c.stored;
    EXPECT_EQ(bg->look.label, c.shown) << c.stored;
  }
}

// The shipped backgrounds: one for each of the four indexes, each filling the board's canvas,
// no two alike; an index outside the four shows the first.
TEST_F(KS_ManagerTest, TheShippedBackgroundsGiveFourDistinctBoardBackdrops) {
  std::vector<engine::SpritePtr> shipped;
  for (int index = 0; index < 4; ++index) {
    SCOPED_TRACE(index);
    Store::SetCurrentBgIndex(*world, index);
    engine::SpritePtr bg = ks->Get_GamePanelBg();
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->name, "KS_GamePanel_BG/KS_GamePanel_BG" + std::to_string(index));
    EXPECT_EQ(bg->size.x, 1080);
    EXPECT_EQ(bg->size.y, 1920);
    EXPECT_EQ(bg->look.color.a, 1.0f);  // opaque: nothing behind shows through
    // Two backgrounds count as alike when their colours are equal, whatever their names.
    for (const engine::SpritePtr& other : shipped) EXPECT_NE(bg->look.color, other->look.color);
    shipped.push_back(bg);
  }
  for (int stored : {-1, 4, 7}) {
    SCOPED_TRACE(stored);
    // The raw key is used so that an index outside the four is stored as it is.
    Store().SetInt("KS_CurrentBgIndex", stored);
    EXPECT_EQ(ks->Get_GamePanelBg(), shipped[0]);
  }
  CheckErrors();
}

TEST_F(KS_ManagerTest, RewardSpritesComeFromTheRewardAtlasAndNoneWithoutIt) {
  UseAssets({});
  EXPECT_EQ(ks->Get_RewardSprite(KS_RewardType::Diamond), nullptr);
  EXPECT_TRUE(ks->rewardSprites.empty());  // nothing cached: a later atlas is still asked
  // Makes the UI manager forget its earlier atlas lookups, so the next request goes to the folder
  // filled below.
  KS_UIManager::Instance->loadedAtlases.clear();
  UseAssets({{"KS_SpriteAltas/KS_PopPanel_Reward.json",
              R"({"sprites": {"KS_Sprite_Reward_Diamond": {"label": "D"}}})"}});
  engine::SpritePtr diamond = ks->Get_RewardSprite(KS_RewardType::Diamond);
  ASSERT_TRUE(diamond);
  EXPECT_EQ(diamond->look.label, "D");
  EXPECT_EQ(ks->Get_RewardSprite(KS_RewardType::Gold), nullptr);
  // Diamond and the missing gold each have an entry. A sprite absent from a loaded atlas is cached
  // as null, unlike one asked for while the atlas itself was absent.
  EXPECT_EQ(ks->rewardSprites.size(), 2u);  // a missing sprite is remembered too
}

TEST_F(KS_ManagerTest, TheShippedRewardAtlasHasASpriteForEveryRewardKind) {
  // Relies on the kinds being numbered without gaps from 0 up to WheelTicket; a kind added after
  // it is checked only if this bound is raised.
  for (int k = 0; k <= static_cast<int>(KS_RewardType::WheelTicket); ++k) {
    const auto kind = static_cast<KS_RewardType>(k);
    EXPECT_TRUE(ks->Get_RewardSprite(kind)) << KS_Name(kind);
  }
}

}  // namespace
