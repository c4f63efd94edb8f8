/*
 * Checks the Application service obtained from the fixture's world. SetDataPath is run against
 * real temporary folders, with its answer, the stored path and the world's log compared after each
 * group of calls. The frame rate is set through Application and read back through the world's
 * Time. Window sizes go through both the static height function and SetScreenSize, which must
 * agree.
 */
#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace {

using engine::Application;
using engine::LogLevel;
using engine::World;

using ApplicationTest = testsupport::WorldFixture;

TEST_F(ApplicationTest, DataPathIsCreatedWithItsParents) {
  testsupport::TempFolder dir;
  auto& app = world->Get<Application>();
  std::string nested = dir / "a/b/rollhaven";
  ASSERT_TRUE(app.SetDataPath(nested));
  EXPECT_EQ(app.DataPath(), nested);
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_TRUE(app.SetDataPath(nested));  // an existing folder is fine
  EXPECT_EQ(world->GetLog().Count(LogLevel::Error), 0u);
}

TEST_F(ApplicationTest, DataPathThatCannotBeMadeKeepsTheOldOne) {
  testsupport::TempFolder dir;
  ExpectError("Application Error : ");
  auto& app = world->Get<Application>();
  ASSERT_TRUE(app.SetDataPath(dir / "good"));
  dir.Write("file", "x");
  EXPECT_FALSE(app.SetDataPath(dir / "file"));        // a file in the way
  EXPECT_FALSE(app.SetDataPath(dir / "file/below"));  // a file as a parent
  // Three refusals give three error lines, and the path stored by the earlier good call survives
  // all of them.
  EXPECT_FALSE(app.SetDataPath(""));
  EXPECT_EQ(app.DataPath(), dir / "good");
  EXPECT_EQ(world->GetLog().Count(LogLevel::Error), 3u);
}

TEST_F(ApplicationTest, FactsAndFrameRate) {
  auto& app = world->Get<Application>();
  EXPECT_EQ(app.Version(), ROLLHAVEN_VERSION);
  EXPECT_EQ(app.Identifier(), "com.rollhaven.client");
  EXPECT_EQ(app.ScreenWidth(), 1080);
  EXPECT_EQ(app.ScreenHeight(), 1920);
  app.SetTargetFrameRate(30);
  EXPECT_EQ(world->Time().TargetFrameRate(), 30);
  EXPECT_EQ(app.TargetFrameRate(), 30);
}

TEST_F(ApplicationTest, AWindowTallerThanNineBySixteenGivesTheCanvasItsHeight) {
  struct Case {
    // The canvas width stays 1080 and the height is 1080 * height / width, rounded and held within
    // 1920..3240. For 1170x2532 that is 2337.2, so 2337; for 720x1281 it is 1921.5, so 1922. A
    // side of zero or less gives 1920. In the last row the product does not fit 32 bits, yet the
    // upper limit must still come out.
    int width, height;
    int canvasHeight;
  } cases[] = {
      {540, 960, 1920},      {1080, 1920, 1920}, {1080, 2340, 2340}, {540, 1170, 2340},
      {1170, 2532, 2337},    {720, 1281, 1922},  {1080, 1080, 1920}, {1920, 1080, 1920},
      {100, 10000, 3240},    {0, 960, 1920},     {540, 0, 1920},     {-5, 960, 1920},
      {1, 2147483647, 3240},
  };
  auto& app = world->Get<Application>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(Application::CanvasHeightFor(c.width, c.height), c.canvasHeight);
    app.SetScreenSize(c.width, c.height);
    EXPECT_EQ(app.ScreenWidth(), 1080);
    EXPECT_EQ(app.ScreenHeight(), c.canvasHeight);
  }
}

TEST_F(ApplicationTest, OpenUrlIsRecordedAndPassedOn) {
  auto& app = world->Get<Application>();
  // No opener is set yet, so this address is only recorded; setting one later does not replay it.
  app.OpenURL("https://a.example/1");
  std::vector<std::string> opened;
  app.SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  app.OpenURL("https://a.example/2");
  EXPECT_EQ(app.OpenedUrls(),
            (std::vector<std::string>{"https://a.example/1", "https://a.example/2"}));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example/2"}));
}

}  // namespace
