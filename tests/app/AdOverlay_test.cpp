/*
 * Runs a headless game with a simulated rewarded video up and checks the overlay by a screenshot's
 * pixels, by a refused script tap and by pointer clicks. The fixture prepares and starts the
 * runner in a temporary folder before the test body begins, so the test only has to show the ad.
 * Frames are run after each action, before the ad's state is read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "ScreenFixture.h"
#include "app/GameRunner.h"
#include "app/ScriptRunner.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/World.h"
#include "sdk/ads/SimulatedAds.h"
#include "support/TempFolder.h"

namespace {

class AdOverlayTest : public ::testing::Test {
 protected:
  AdOverlayTest() {
    options.headless = true;
    options.dataDir = folder / "data";
    runner = std::make_unique<app::GameRunner>(options);
    runner->UseScriptedHttp();
    std::string error;
    // EXPECT rather than ASSERT: a fatal assertion returns from its function, which a constructor
    // does not allow.
    EXPECT_TRUE(runner->Prepare(&error)) << error;
    EXPECT_TRUE(runner->Start(&error)) << error;
    runner->Frames(2);
  }
  sdk::SimulatedAds& Ads() { return sdk::SimulatedAds::Of(runner->World()); }

  // Declared before the runner and so destroyed after it: the data folder outlives the game using
  // it.
  testsupport::TempFolder folder;
  app::Options options;
  std::unique_ptr<app::GameRunner> runner;
};

TEST_F(AdOverlayTest, ShownAdCoversTheGameUntilItsCloseButtonIsClicked) {
  if (!Ads().Initialized()) Ads().Init("test-key");
  Ads().ShowRewardedVideo("DoubleReward");
  runner->Frames(2);
  ASSERT_TRUE(Ads().Showing().active);

  // The picture is the overlay: dark almost everywhere around the card.
  const std::string shot = folder / "ad.png";
  std::string error;
  ASSERT_TRUE(runner->Screenshot(shot, &error)) << error;
  // To look at the picture: ROLLHAVEN_KEEP_SHOTS=/some/folder.
  screentest::KeepShot(shot, "ad_overlay");
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  ASSERT_TRUE(engine::PngWriter::Read(shot, w, h, px, &error)) << error;
  // Four bytes a pixel with rows packed, so this is column 10 of row h - 10. The three channels
  // together must stay below 60, an average under 20 of 255.
  const uint8_t* corner = &px[(static_cast<std::size_t>(h - 10) * w + 10) * 4];
  EXPECT_LT(corner[0] + corner[1] + corner[2], 60);

  // Script taps do not reach the game under it.
  std::ostringstream out;
  app::ScriptRunner script(*runner, out);
  std::string why;
  EXPECT_FALSE(script.Execute("tap Canvas", &why));
  EXPECT_NE(why.find("covered by the rewarded video"), std::string::npos) << why;

  // A click elsewhere on the ad does not close it; the close button does.
  ASSERT_TRUE(runner->Pointer(app::GameRunner::PointerPhase::Down, {540, 300}, &why));
  ASSERT_TRUE(runner->Pointer(app::GameRunner::PointerPhase::Up, {540, 300}, &why));
  runner->Frames(2);
  EXPECT_TRUE(Ads().Showing().active);
  ASSERT_TRUE(runner->Pointer(app::GameRunner::PointerPhase::Down, {990, 1830}, &why));
  ASSERT_TRUE(runner->Pointer(app::GameRunner::PointerPhase::Up, {990, 1830}, &why));
  runner->Frames(3);
  EXPECT_FALSE(Ads().Showing().active);
}

}  // namespace
