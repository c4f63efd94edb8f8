/*
 * Checks that the deep link plug-in hands over its URI one frame after a start, either through a
 * callback or as a message to a named object. The URI comes from SetUri or, failing that, from the
 * settings.
 */
#include "sdk/deeplink/DeepLinkPlugin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Settings.h"
#include "support/WorldFixture.h"

namespace {

using sdk::DeepLinkPlugin;

using DeepLinkTest = testsupport::WorldFixture;

TEST_F(DeepLinkTest, TheUriArrivesThroughTheCallbackOnTheNextFrame) {
  auto& plugin = world->Get<DeepLinkPlugin>();
  std::vector<std::string> got;
  plugin.SetCallback([&](const std::string& uri) { got.push_back(uri); });
  world->Get<engine::Settings>().Set("deeplink.uri", "rollhaven://from-settings");
  plugin.Start();
  EXPECT_TRUE(got.empty());
  world->Step();
  EXPECT_EQ(got, (std::vector<std::string>{"rollhaven://from-settings"}));

  plugin.SetUri("rollhaven://from-command-line");  // wins over the setting
  plugin.Start();
  world->Step();
  EXPECT_EQ(got.back(), "rollhaven://from-command-line");
}

TEST_F(DeepLinkTest, NoUriOrADestroyedOwnerMeansNoCall) {
  auto& plugin = world->Get<DeepLinkPlugin>();
  int calls = 0;
  plugin.SetCallback([&](const std::string&) { ++calls; });
  plugin.Start();  // no URI anywhere
  world->Step();
  EXPECT_EQ(calls, 0);

  engine::Object* owner = world->CreateObject("DeepLink");
  plugin.SetCallback([&](const std::string&) { ++calls; }, owner);
  plugin.SetUri("rollhaven://late");
  plugin.Start();
  // The owner goes after Start but before the frame that delivers, so its lifetime must be checked
  // at delivery.
  world->Destroy(owner);
  world->Step();
  EXPECT_EQ(calls, 0);
  // Both starts count, although neither led to a call.
  EXPECT_EQ(plugin.StartCount(), 2);
}

// The plug-in's message form: it always answers the named object, empty when there is no URI.
struct UriReceiver : engine::Component {
  std::vector<std::string> got;
  void Awake() override {
    RegisterMessage(DeepLinkPlugin::kReceiveMethod,
                    [this](const std::string& uri) { got.push_back(uri); });
  }
};

TEST_F(DeepLinkTest, StartForObjectSendsTheUriByMessage) {
  auto* receiver = world->CreateObject("DeepLink")->AddComponent<UriReceiver>();
  auto& plugin = world->Get<DeepLinkPlugin>();
  plugin.StartForObject("DeepLink");
  // Set between two starts that are delivered in the same step. The first still answers with an
  // empty text, so each start uses the URI known when it was called.
  plugin.SetUri("rollhaven://x");
  plugin.StartForObject("DeepLink");
  world->Step();
  EXPECT_EQ(receiver->got, (std::vector<std::string>{"", "rollhaven://x"}));
}

}  // namespace
