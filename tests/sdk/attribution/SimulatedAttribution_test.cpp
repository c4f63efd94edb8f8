/*
 * Checks how the simulated attribution service delivers its results: by message to an object that
 * Init names, on the frame after Start. A receiver component on that object records each message
 * as method name and text. The tests set the data through the settings or by script, start the
 * service, step one frame and compare the recorded texts; a Start without Init must send nothing.
 */
#include "sdk/attribution/SimulatedAttribution.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Settings.h"
#include "support/WorldFixture.h"

namespace {

using sdk::AttributionService;
using sdk::SimulatedAttribution;

// Stands in for the game's callback object: records every attribution message it gets.
struct Receiver : engine::Component {
  std::vector<std::string> got;
  void Awake() override {
    for (const char* method :
         {AttributionService::kConversionDataMethod, AttributionService::kConversionDataFailMethod,
          AttributionService::kAppOpenAttributionMethod,
          AttributionService::kAppOpenAttributionFailMethod}) {
      // The name is copied into the handler as a string, so each handler can put its own method in
      // front of the text. One list then shows which message came, with what text and in what
      // order.
      RegisterMessage(method, [this, m = std::string(method)](const std::string& text) {
        got.push_back(m + " " + text);
      });
    }
  }
};

class AttributionTest : public testsupport::WorldFixture {
 protected:
  AttributionTest() {
    // The object's name must equal the last argument of Init below, since the service finds its
    // receiver by that name alone.
    receiver = world->CreateObject("AttributionCallbacks")->AddComponent<Receiver>();
    attribution = &SimulatedAttribution::Of(*world);
    attribution->Init("attribution-dev-key", "com.example.app", "AttributionCallbacks");
  }

  Receiver* receiver = nullptr;
  SimulatedAttribution* attribution = nullptr;
};

TEST_F(AttributionTest, ConversionDataReachesTheNamedObjectOnTheNextFrame) {
  EXPECT_EQ(&world->Get<AttributionService>(), attribution);
  const std::string data = R"({"af_status":"Non-organic","media_source":"test"})";
  attribution->SetConversionData(data);
  attribution->Start();
  EXPECT_TRUE(receiver->got.empty()) << "nothing arrives inside Start";
  world->Step();
  EXPECT_EQ(receiver->got, (std::vector<std::string>{"didReceiveConversionData " + data}));
  world->Step();
  // The second step adds nothing: a result is sent once for each Start, not on each frame.
  EXPECT_EQ(receiver->got.size(), 1u) << "one delivery per start";
}

TEST_F(AttributionTest, WhereTheConversionDataComesFrom) {
  // The set-up gets both the world and the service because the data can come from the world's
  // settings or from a direct call, and one case uses both to see which wins.
  struct Case {
    const char* name;
    std::function<void(engine::World&, SimulatedAttribution&)> setUp;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"nothing set: an organic install", [](engine::World&, SimulatedAttribution&) {},
       std::string("didReceiveConversionData ") + SimulatedAttribution::kOrganicData},
      {"setting as text",
       [](engine::World& w, SimulatedAttribution&) {
         // Text in the setting is passed on as it stands.
         w.Get<engine::Settings>().Set("attribution.conversionData", R"({"af_status":"Organic"})");
       },
       R"(didReceiveConversionData {"af_status":"Organic"})"},
      {"setting as an object",
       [](engine::World& w, SimulatedAttribution&) {
         // The braces build a JSON object with one key. It reaches the receiver as compact text
         // without spaces, just like the text form.
         w.Get<engine::Settings>().Set("attribution.conversionData",
                                       nlohmann::json{{"af_status", "Non-organic"}});
       },
       R"(didReceiveConversionData {"af_status":"Non-organic"})"},
      {"script wins over the setting",
       [](engine::World& w, SimulatedAttribution& a) {
         // Both sources are filled with different data, so the result shows that the scripted
         // value takes precedence over the setting.
         w.Get<engine::Settings>().Set("attribution.conversionData", "{}");
         a.SetConversionData(R"({"x":1})");
       },
       R"(didReceiveConversionData {"x":1})"},
      {"fail", [](engine::World&, SimulatedAttribution& a) { a.SetConversionData("fail"); },
       "didReceiveConversionDataWithError Conversion data unavailable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<engine::World> w = NewWorld();
    auto* r = w->CreateObject("Cb")->AddComponent<Receiver>();
    SimulatedAttribution& a = SimulatedAttribution::Of(*w);
    // Runs before Init and Start, so the data is in place whenever the service reads it. Each case
    // has its own world, which keeps one case's settings out of the next.
    c.setUp(*w, a);
    a.Init("attribution-dev-key", "com.example.app", "Cb");
    a.Start();
    w->Step();
    EXPECT_EQ(r->got, (std::vector<std::string>{c.expected}));
  }
}

TEST_F(AttributionTest, AppOpenAttributionFollowsTheConversionData) {
  world->Get<engine::Settings>().Set("attribution.appOpenData", R"({"link":"rollhaven://x"})");
  attribution->Start();
  world->Step();
  ASSERT_EQ(receiver->got.size(), 2u);
  // Index 0 holds the conversion data, which is sent first; the app-open message follows in the
  // same frame.
  EXPECT_EQ(receiver->got[1], R"(onAppOpenAttribution {"link":"rollhaven://x"})");

  receiver->got.clear();
  // The word "fail" selects the failure message instead of being sent as data. It also overrides
  // the app-open setting, which is still in place from the first half.
  attribution->SetAppOpenAttribution("fail");
  attribution->Start();
  world->Step();
  ASSERT_EQ(receiver->got.size(), 2u);
  // rfind with position 0 matches only at the very start, so this checks the method name and
  // leaves the error text open.
  EXPECT_EQ(receiver->got[1].rfind("onAppOpenAttributionFailure ", 0), 0u);
}

using AttributionWorldTest = testsupport::WorldFixture;

// Uses the plain world fixture because AttributionTest already calls Init in its constructor.
TEST_F(AttributionWorldTest, StartBeforeInitSendsNothingAndSaysSo) {
  ExpectError("Start before Init");
  SimulatedAttribution& a = SimulatedAttribution::Of(*world);
  a.Start();
  world->Step();
  // A refused Start is not counted, and the reason goes to the log as an error.
  EXPECT_EQ(a.StartCount(), 0);
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "Start before Init"));
}

}  // namespace
