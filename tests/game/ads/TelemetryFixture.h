// The whole game with the telemetry fronts started: service keys set as settings, the social
// service initialised (it completes a frame after the scene starts), and readers for what the
// analytics and social stand-ins recorded since a mark.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/app/Settings.h"
#include "game/GameFixture.h"
#include "sdk/analytics/SdkEvent.h"
#include "sdk/analytics/SimulatedAnalytics.h"
#include "sdk/analytics/SimulatedSocial.h"

namespace telemetrytest {

class TelemetryFixture : public gametest::GameFixture {
 protected:
  static constexpr const char* kAnalyticsKey = "TESTANALYTICSKEY0001";
  static constexpr const char* kSocialAppId = "555000111222333";
  static constexpr const char* kDevKey = "TestAttributionDevKeyx";
  static constexpr const char* kAdsKey = "0a1b2c3d";

  // Sets the keys, starts the game and lets the social service finish its init.
  GameManager& StartWithServices() {
    SetKeys();
    GameManager& game = StartGame();
    Frames(1);
    return game;
  }
  void SetKeys() {
    SetAdsKey();
    auto& settings = world->Get<engine::Settings>();
    settings.Set("analytics.key", kAnalyticsKey);
    settings.Set("social.appId", kSocialAppId);
    settings.Set("attribution.devKey", kDevKey);
  }

  // The ads front starts with the board; its key keeps its start quiet.
  void SetAdsKey() { world->Get<engine::Settings>().Set("ads.appKey", kAdsKey); }

  sdk::SimulatedAnalytics& Analytics() { return sdk::SimulatedAnalytics::Of(*world); }
  sdk::SimulatedSocial& Social() { return sdk::SimulatedSocial::Of(*world); }

  // Marks where the events of the next step begin.
  void Mark() {
    analyticsMark_ = Analytics().Events().size();
    socialMark_ = Social().Events().size();
  }
  std::vector<sdk::SdkEvent> AnalyticsSinceMark() {
    const auto& all = Analytics().Events();
    return {all.begin() + static_cast<std::ptrdiff_t>(analyticsMark_), all.end()};
  }
  std::vector<sdk::SdkEvent> SocialSinceMark() {
    const auto& all = Social().Events();
    return {all.begin() + static_cast<std::ptrdiff_t>(socialMark_), all.end()};
  }
  int CountAnalytics(const std::string& name) {
    int n = 0;
    for (const auto& e : Analytics().Events()) n += e.name == name && !e.endsTimed;
    return n;
  }
  int CountSocial(const std::string& name) {
    int n = 0;
    for (const auto& e : Social().Events()) n += e.name == name;
    return n;
  }

 private:
  std::size_t analyticsMark_ = 0;
  std::size_t socialMark_ = 0;
};

}  // namespace telemetrytest
