/*
 * Checks the path of a deep link: the front starts a plug-in through the Java bridge, the plug-in
 * answers with a URI by message, and the front switches cash mode on if loading has not ended. The
 * tests use either the desktop plug-in or a handler of their own behind the bridge. The first
 * answer also turns the engine log off, which decides what can be read from the log afterwards.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/ads/AppsFlyerManager.h"
#include "game/ads/DeepLink.h"
#include "game/ads/TelemetryFixture.h"
#include "game/kestrel/core/KS_Manager.h"
#include "sdk/bridge/JavaBridge.h"
#include "sdk/deeplink/DeepLinkPlugin.h"

namespace {

using telemetrytest::TelemetryFixture;

class DeepLinkFront : public TelemetryFixture {
 protected:
  // The game, then the front with the desktop plug-in behind the bridge, started by one frame
  // and answered in the next.
  void StartFront(const std::string& uri, bool loadEnd) {
    StartWithServices();
    // Set before the front exists, so that its first answer already meets the wanted loading
    // state.
    SetLoadEnd(loadEnd);
    world->Get<sdk::DeepLinkPlugin>().SetUri(uri);
    DeepLink::BindDesktopPlugin(*world);
    DeepLink::BuildObject(*world);
    Frames(2);
  }
  // The game and KS_Manager each hold their own loadEnd and are kept equal here. Call it after the
  // game has started, as KS_Manager::Instance must exist.
  void SetLoadEnd(bool loadEnd) {
    Game().loadEnd = loadEnd;
    ASSERT_NE(KS_Manager::Instance, nullptr);
    KS_Manager::Instance->loadEnd = loadEnd;
  }
};

TEST_F(DeepLinkFront, AUriBeforeLoadingEndsSwitchesCashModeOnAndNothingElseDoes) {
  struct Case {
    const char* uri;
    bool loadEnd;
    bool cash;
  } cases[] = {
      {"rollhaven://open?campaign=7", false, true},
      {"rollhaven://open?campaign=7", true, false},
      {"", false, false},
      {"", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.uri) + (c.loadEnd ? " after loading" : " during loading"));
    // Each case needs a new world: cash mode switched on by the first would otherwise spoil the
    // second, which expects it off.
    MakeWorld();
    StartFront(c.uri, c.loadEnd);
    EXPECT_EQ(Game().GetShowExchange(), c.cash);
    const auto& lines = world->GetLog().Lines();
    ASSERT_FALSE(lines.empty());
    // The callback line can be relied on as the last one because the log is off after it. For an
    // empty URI it is the prefix alone.
    EXPECT_EQ(lines.back().text, std::string("收到DeepLink回调") + c.uri);
    world.reset();
  }
}

TEST_F(DeepLinkFront, ThePlugInIsStartedThroughTheBridgeWithTheFrontsObjectName) {
  StartWithServices();
  auto& bridge = world->Get<sdk::JavaBridge>();
  std::string startedFor;
  bridge.SetHandler(DeepLink::kPluginClass, DeepLink::kStartMethod,
                    [&](const std::vector<std::string>& args) {
                      // With no arguments the name stays empty and the comparison below fails,
                      // instead of args[0] being read out of range.
                      startedFor = args.empty() ? "" : args[0];
                      return std::string();
                    });
  DeepLink::BuildObject(*world);
  Frames(1);
  ASSERT_EQ(bridge.Calls().size(), 1u);
  EXPECT_EQ(bridge.Calls()[0].className, "com.tarn.deeplink.GetDeepLinkURI");
  EXPECT_EQ(bridge.Calls()[0].method, "start");
  EXPECT_EQ(startedFor, "DeepLink");

  // A plug-in answering by message to that name reaches the front.
  world->SendMessage(startedFor, sdk::DeepLinkPlugin::kReceiveMethod, "rollhaven://x");
  Frames(1);
  EXPECT_TRUE(Game().GetShowExchange());
}

TEST_F(DeepLinkFront, ALinkThatOpensTheRunningGameComesThroughThePlugInsCallback) {
  // The first answer is empty and leaves cash mode off, so the change below can only come from the
  // second. Loading must still be open for it to count.
  StartFront("", false);
  ASSERT_FALSE(Game().GetShowExchange());
  auto& plugin = world->Get<sdk::DeepLinkPlugin>();
  plugin.SetUri("rollhaven://later");
  plugin.Start();
  Frames(1);
  EXPECT_TRUE(Game().GetShowExchange());
}

TEST_F(DeepLinkFront, TheEngineLogStaysOffAfterTheFirstAnswer) {
  // Dropped from the log, the lines still reach the fixture's error watch.
  ExpectError("dropped");
  StartFront("", false);
  engine::Log& log = world->GetLog();
  EXPECT_FALSE(log.Enabled());
  const std::size_t kept = log.Lines().size();
  log.Error("dropped");
  // Also sends a trace line through another front, to show that the game's own lines are dropped
  // like the direct one.
  AppsFlyerManager::BuildObject(*world)->didReceiveConversionDataWithError("dropped too");
  Frames(3);
  EXPECT_EQ(log.Lines().size(), kept);
  EXPECT_FALSE(log.Contains("dropped"));
}

}  // namespace
