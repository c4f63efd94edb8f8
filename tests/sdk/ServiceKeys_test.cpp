// Service keys reach the stand-ins only as arguments: none may show up, whole or in part, in
// the log or in any file the stand-ins write.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Settings.h"
#include "sdk/ads/SimulatedAds.h"
#include "sdk/analytics/SimulatedAnalytics.h"
#include "sdk/analytics/SimulatedSocial.h"
#include "sdk/attribution/SimulatedAttribution.h"
#include "support/WorldFixture.h"

namespace {

using ServiceKeysTest = testsupport::WorldFixture;

// Receives the attribution service's conversion-data message. The handler ignores its payload,
// because the test is concerned only with what gets logged or written along the way.
struct Callbacks : engine::Component {
  void Awake() override {
    RegisterMessage(sdk::AttributionService::kConversionDataMethod, [](const std::string&) {});
  }
};

// Every run of 6 characters of the key: a partial leak is a leak too.
std::vector<std::string> Fragments(const std::string& key) {
  std::vector<std::string> out;
  // Writing the bound as i + 6 avoids unsigned wrap-around for keys shorter than 6, which yield no
  // fragments. A 12-character key yields 7, starting at 0 to 6.
  for (std::size_t i = 0; i + 6 <= key.size(); ++i) out.push_back(key.substr(i, 6));
  return out;
}

TEST_F(ServiceKeysTest, KeysNeverAppearInTheLogOrTheFiles) {
  // The first four keys also pass through the settings; the fifth goes straight to the attribution
  // Init.
  const std::vector<std::string> keys = {"Zq8AdsKeyXw3", "QJ7ANALYTICSKEY9V2XK4", "Soc1alAppIdPq5",
                                         "AttribDevKeyMxRtLvWqYz", "Zk9ComAppIdNt4"};
  auto& settings = world->Get<engine::Settings>();
  settings.Set("ads.appKey", keys[0]);
  settings.Set("analytics.key", keys[1]);
  settings.Set("social.appId", keys[2]);
  settings.Set("attribution.devKey", keys[3]);
  world->GetLog().SetEcho(false);

  // The object's name must match the last argument of attribution.Init below, which names the
  // receiver.
  world->CreateObject("Callbacks")->AddComponent<Callbacks>();
  auto& ads = sdk::SimulatedAds::Of(*world);
  ads.SetShowSeconds(0);
  ads.Init(settings.GetString("ads.appKey"));
  ads.LoadInterstitial();
  auto& analytics = sdk::SimulatedAnalytics::Of(*world);
  analytics.Init(settings.GetString("analytics.key"));
  auto& social = sdk::SimulatedSocial::Of(*world);
  social.Init(settings.GetString("social.appId"));
  auto& attribution = sdk::SimulatedAttribution::Of(*world);
  attribution.Init(settings.GetString("attribution.devKey"), keys[4], "Callbacks");
  attribution.Start();
  world->Step();
  ads.ShowRewardedVideo("P");
  ads.ShowInterstitial("Q");
  // The timed event is ended under the same name, so both halves of its logging are exercised.
  analytics.LogEvent("RV", {{"k", "v"}}, true);
  analytics.EndTimedEvent("RV");
  social.ActivateApp();
  social.LogAppEvent("fb_mobile_activate_app");
  // Further steps give work still pending after the calls above a chance to log or write before
  // the texts are gathered.
  for (int i = 0; i < 10; ++i) world->Step();
  ads.GetAdvertiserId();

  std::vector<std::string> texts;
  for (const auto& line : world->GetLog().Lines()) texts.push_back(line.text);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataPath)) {
    if (entry.is_regular_file()) texts.push_back(testsupport::ReadFile(entry.path().string()));
  }
  // These guards keep the search from passing just because nothing was logged or written.
  ASSERT_FALSE(texts.empty());
  ASSERT_TRUE(std::filesystem::exists(dataPath + "/analytics.jsonl"));
  ASSERT_TRUE(std::filesystem::exists(dataPath + "/social.jsonl"));
  for (const auto& key : keys) {
    for (const auto& fragment : Fragments(key)) {
      for (const auto& text : texts) {
        // Searching for each fragment also catches a shortened or partly masked key, as long as 6
        // characters in a row survive.
        EXPECT_EQ(text.find(fragment), std::string::npos)
            << "a piece of a key (" << fragment << ") leaked into: " << text;
      }
    }
  }
}

}  // namespace
