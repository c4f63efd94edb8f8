/*
 * Checks how the game takes in attribution data: conversion data arrives as JSON text, is recorded
 * as a status and non-organic flags in the key-value store, and may send events and switch cash
 * mode on. Some tests call the front's callbacks directly or by message, others let the simulated
 * service start and answer over several frames. Since status and flags stay in the store, a test
 * that sends several answers must either clear them or expect the earlier ones to count. The last
 * tests look at the service keys, in what a run writes and in the settings file.
 */
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/io/KeyValueStore.h"
#include "game/ads/AppsFlyerManager.h"
#include "game/ads/AttributionStatusStore.h"
#include "game/ads/DeepLink.h"
#include "game/ads/Telemetry.h"
#include "game/ads/TelemetryFixture.h"
#include "sdk/attribution/SimulatedAttribution.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace {

using telemetrytest::TelemetryFixture;

// The first text contains the letters "Non" and the second does not, which is what sets them apart
// for the flags; the table of cases below shows the rule.
constexpr const char* kNonOrganic = R"({"af_status":"Non-organic","media_source":"net"})";
constexpr const char* kOrganic = R"({"af_status":"Organic","af_message":"organic install"})";

class Attribution : public TelemetryFixture {
 protected:
  // The game with its services and the attribution front, whose service is not started:
  // each test hands the conversion data to the front itself.
  AppsFlyerManager& StartFront() {
    StartWithServices();
    front_ = AppsFlyerManager::BuildObject(*world);
    return *front_;
  }
  // A key that was never stored and a stored 0 both read as 0 here.
  int Flag(const char* key) { return world->Get<engine::KeyValueStore>().GetInt(key, 0); }
  std::string Status() { return AttributionStatusStore::GetAfStatus(*world); }
  // Forgets what earlier conversion data recorded.
  void ClearAttribution() {
    auto& kv = world->Get<engine::KeyValueStore>();
    // MoneyShowByAF is an event name that doubles as its once-only flag, so it has to go too. Left
    // in place, the 1 from the first case would fail the second, which expects 0.
    for (const char* key : {AttributionStatusStore::kKey, AppsFlyerManager::kNonOrganicKey,
                            AppsFlyerManager::kFirstNonOrganicKey, "MoneyShowByAF"})
      kv.DeleteKey(key);
  }
  // Organic data leaves cash mode off; non-organic data switches it on within a frame,
  // whether or not loading has ended.
  void ExpectCashSwitch(bool loadEnd) {
    AppsFlyerManager& front = StartFront();
    Game().loadEnd = loadEnd;
    ASSERT_FALSE(Game().GetShowExchange());
    // Organic data comes first because the flag is never cleared again; in the other order the
    // organic answer could not show that it leaves cash mode off.
    front.didReceiveConversionData(kOrganic);
    Frames(1);
    EXPECT_FALSE(Game().GetShowExchange());
    front.didReceiveConversionData(kNonOrganic);
    Frames(1);
    EXPECT_TRUE(Game().GetShowExchange());
  }

  AppsFlyerManager* front_ = nullptr;
};

// The cases pin down two separate rules. A status is stored only while none is there, and the
// flags are set when the raw text holds "Non" anywhere, in a name or a value, with that capital.
// An answer that is no JSON object, or has no status while none is stored, ends in an error before
// the second rule: {"campaign":"Non"} leaves the flags at 0 on an empty store but sets them once
// "Organic" is stored.
TEST_F(Attribution, ConversionDataRecordsTheStatusAndTheNonOrganicFlags) {
  struct Case {
    const char* name;
    std::string data;
    const char* storedBefore;  // af_status already stored, or null
    const char* status;        // af_status afterwards
    bool nonOrganic;
    const char* error;  // the error line expected, or null
  } cases[] = {
      {"the non-organic word", kNonOrganic, nullptr, "Non-organic", true, nullptr},
      {"organic", kOrganic, nullptr, "Organic", false, nullptr},
      {"organic with Non in a value", R"({"af_status":"Organic","campaign":"None"})", nullptr,
       "Organic", true, nullptr},
      {"organic with Non in a name", R"({"af_status":"Organic","NonStop":1})", nullptr, "Organic",
       true, nullptr},
      {"the test is case-sensitive", R"({"af_status":"organic","c":"non"})", nullptr, "organic",
       false, nullptr},
      {"a stored status stays", kOrganic, "Non-organic", "Non-organic", false, nullptr},
      {"a status that is no text", R"({"af_status":7})", nullptr, "7", false, nullptr},
      {"no status while none is stored", R"({"campaign":"Non"})", nullptr, "", false,
       "no af_status"},
      {"a null status while none is stored", R"({"af_status":null,"c":"Non"})", nullptr, "", false,
       "no af_status"},
      {"no status once one is stored", R"({"campaign":"Non"})", "Organic", "Organic", true,
       nullptr},
      {"not JSON", "Non{", nullptr, "", false, "not a JSON object"},
      {"not an object", R"(["Non-organic"])", nullptr, "", false, "not a JSON object"},
  };
  StartFront();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAttribution();
    if (c.storedBefore) AttributionStatusStore::SetAfStatus(*world, c.storedBefore);
    // Announced before the message is sent, because the fixture watches the log for errors.
    if (c.error) ExpectError(c.error);
    // All cases share one world and its event record, so each case compares the growth of the
    // counts and not their totals.
    const int abBefore = CountAnalytics("AB_AppsFlyer");
    const int moneyBefore = CountAnalytics("MoneyShowByAF");

    // Goes by object and method name, the way the service calls back, and gets a frame to take
    // effect before anything is read.
    world->SendMessage(AppsFlyerManager::kObjectName,
                       sdk::AttributionService::kConversionDataMethod, c.data);
    Frames(1);

    EXPECT_EQ(Status(), c.status);
    EXPECT_EQ(Flag(AppsFlyerManager::kNonOrganicKey), c.nonOrganic ? 1 : 0);
    EXPECT_EQ(Flag(AppsFlyerManager::kFirstNonOrganicKey), c.nonOrganic ? 1 : 0);
    EXPECT_EQ(CountAnalytics("AB_AppsFlyer") - abBefore, c.nonOrganic ? 1 : 0);
    EXPECT_EQ(CountAnalytics("MoneyShowByAF") - moneyBefore, c.nonOrganic ? 1 : 0);
    EXPECT_EQ(Flag("MoneyShowByAF"), c.nonOrganic ? 1 : 0);
    if (c.error) {
      EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, c.error));
    }
  }
}

// The repeat must add no events, and the organic answer at the end must change neither the flag
// nor the stored status.
TEST_F(Attribution, LaterCallbacksSendNothingMoreAndNeverClearTheFlag) {
  AppsFlyerManager& front = StartFront();
  front.didReceiveConversionData(kNonOrganic);
  front.didReceiveConversionData(kNonOrganic);
  front.didReceiveConversionData(kOrganic);
  EXPECT_EQ(CountAnalytics("AB_AppsFlyer"), 1);
  EXPECT_EQ(CountAnalytics("MoneyShowByAF"), 1);
  EXPECT_EQ(CountSocial("AB_AppsFlyer"), 1);
  EXPECT_EQ(CountSocial("MoneyShowByAF"), 1);
  EXPECT_EQ(Flag(AppsFlyerManager::kNonOrganicKey), 1);
  EXPECT_EQ(Status(), "Non-organic");
  EXPECT_TRUE(world->GetLog().Contains("_CheckIsShowMoney ---------> MoneyShowByAF"));

  // Both flags were flushed: a store opened on the same folder without a save sees them.
  std::unique_ptr<engine::World> other = NewWorld();
  auto& otherStore = other->Get<engine::KeyValueStore>();
  ASSERT_TRUE(otherStore.Open(dataPath));
  EXPECT_EQ(otherStore.GetInt(AppsFlyerManager::kNonOrganicKey, 0), 1);
  EXPECT_EQ(otherStore.GetInt(AppsFlyerManager::kFirstNonOrganicKey, 0), 1);
}

TEST_F(Attribution, NonOrganicDataSwitchesCashModeOnDuringLoading) {
  ExpectCashSwitch(false);
}

// This differs from a deep link, which switches cash mode on only while loading has not ended.
TEST_F(Attribution, NonOrganicDataSwitchesCashModeOnAfterLoadingToo) {
  ExpectCashSwitch(true);
}

// The answer is prepared before the front is built and then followed frame by frame: started after
// the first, recorded after the second, cash mode on after the third.
TEST_F(Attribution, TheServiceIsStartedWithTheSettingsAndCallsBackByName) {
  auto& service = sdk::SimulatedAttribution::Of(*world);
  service.SetConversionData(kNonOrganic);
  service.SetAppOpenAttribution("fail");
  StartWithServices();
  Telemetry::BuildObjects(*world);
  // Started in the next frame, answered in the one after.
  Frames(1);
  EXPECT_TRUE(service.Initialized());
  EXPECT_TRUE(service.Debug());
  EXPECT_EQ(service.StartCount(), 1);
  // The service knows its receiver by this name alone, so an object of that name carrying the
  // component must exist in the world.
  EXPECT_EQ(service.CallbackObject(), "AppsFlyerManager");
  ASSERT_NE(world->FindByName("AppsFlyerManager"), nullptr);
  EXPECT_NE(world->FindByName("AppsFlyerManager")->GetComponent<AppsFlyerManager>(), nullptr);
  Frames(1);
  EXPECT_EQ(Status(), "Non-organic");
  EXPECT_EQ(Flag(AppsFlyerManager::kNonOrganicKey), 1);
  Frames(1);
  EXPECT_TRUE(Game().GetShowExchange());
}

// The link data says "Non-organic" on purpose: only conversion data may set the status or the
// flag, whatever an app-open callback carries.
TEST_F(Attribution, FailureCallbacksOnlyWriteATraceLine) {
  AppsFlyerManager& front = StartFront();
  front.didReceiveConversionDataWithError("timeout");
  front.onAppOpenAttribution(R"({"af_status":"Non-organic"})");
  front.onAppOpenAttributionFailure("no link");
  EXPECT_TRUE(world->GetLog().Contains("didReceiveConversionDataWithError timeout"));
  EXPECT_TRUE(world->GetLog().Contains("onAppOpenAttributionFailure no link"));
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(Flag(AppsFlyerManager::kNonOrganicKey), 0);
  EXPECT_EQ(CountAnalytics("AB_AppsFlyer"), 0);
}

TEST_F(Attribution, AFrontOnAnObjectOfAnotherNameIsReported) {
  StartWithServices();
  // Must come before AddComponent, which reports the wrong name during the call itself; no frame
  // is run here.
  ExpectError("attribution callbacks go to \"AppsFlyerManager\"");
  world->CreateObject("Attribution")->AddComponent<AppsFlyerManager>();
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "AppsFlyerManager Error"));
}

TEST_F(Attribution, ServiceKeysAreNeverLoggedNorWrittenToTheEventFiles) {
  sdk::SimulatedAttribution::Of(*world).SetConversionData(kNonOrganic);
  StartWithServices();
  Telemetry::BuildObjects(*world);
  Frames(3);
  // These three conditions show that the services really ran with their keys. Without them,
  // finding no key in the output would prove nothing.
  ASSERT_TRUE(Analytics().Initialized());
  ASSERT_TRUE(Social().IsInitialized());
  ASSERT_EQ(Flag(AppsFlyerManager::kNonOrganicKey), 1);
  std::ostringstream all;
  for (const auto& line : world->GetLog().Lines()) all << line.text << '\n';
  all << testsupport::ReadFile(Analytics().FilePath())
      << testsupport::ReadFile(Social().FilePath());
  ASSERT_FALSE(Analytics().FilePath().empty());
  for (const char* key : {kAnalyticsKey, kSocialAppId, kDevKey}) {
    EXPECT_EQ(all.str().find(key), std::string::npos) << key;
    // Stored entries are searched as well, since a key could end up in the save without passing
    // through the log.
    for (const auto& entry : world->Get<engine::KeyValueStore>().Entries())
      EXPECT_EQ(entry.text.find(key), std::string::npos) << key << " stored under " << entry.key;
  }
}

using ShippedKeys = testsupport::WorldFixture;

// Uses the plain world fixture, so the values come from the settings file and not from the
// telemetry fixture's test keys. regex_match has to cover the whole string, which makes {20}, {22}
// and {8} exact lengths.
TEST_F(ShippedKeys, TheServiceKeysAreSettingsOfTheirShape) {
  auto& settings = world->Get<engine::Settings>();
  settings.Load(std::string(ROLLHAVEN_SOURCE_ASSETS) + "/settings.json", "");
  EXPECT_TRUE(std::regex_match(settings.GetString("analytics.key"), std::regex("[A-Z0-9]{20}")));
  EXPECT_TRUE(
      std::regex_match(settings.GetString("attribution.devKey"), std::regex("[A-Za-z]{22}")));
  EXPECT_FALSE(settings.GetString("social.appId").empty());
  EXPECT_TRUE(std::regex_match(settings.GetString("ads.appKey"), std::regex("[0-9A-Fa-f]{8}")));
}

}  // namespace
