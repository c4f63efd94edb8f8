// The test world: fixed 1/60 s frames, a wall clock set to a known day, the seeded (and
// scriptable) random source, a temporary data folder removed afterwards, the key-value store in
// that folder, headless audio, scripted HTTP and a captured log. A test fails on an error line
// it did not announce with ExpectError; trace lines (runs of "=" or "#") are not errors.
// Restart() quits the world the way a phone does and builds a new one on the same folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/Application.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedHttpBackend.h"
#include "engine/scene/World.h"
#include "engine/time/DateTime.h"
#include "engine/ui/UiInput.h"

namespace testsupport {

class WorldFixture : public ::testing::Test {
 public:
  static inline const engine::DateTime kStart = *engine::DateTime::FromCivil(2026, 3, 30, 10, 0, 0);
  static constexpr double kFrame = 1.0 / 60.0;

 protected:
  WorldFixture() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "rollhaven-test-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dataPath = pattern;
    MakeWorld(kStart);
  }
  ~WorldFixture() override {
    world.reset();
    std::error_code ec;
    if (!dataPath.empty()) std::filesystem::remove_all(dataPath, ec);
  }

  void TearDown() override { CheckErrors(); }

  // Error lines containing `fragment` are expected from now on (any number of them).
  void ExpectError(std::string fragment) { expected_.push_back(std::move(fragment)); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(kFrame);
  }
  // Whole frames until at least `seconds` of real time have passed.
  void WaitReal(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.999)); }

  // Taps the object at `path` as a finger would; fails the test when something else takes it.
  void Tap(const std::string& path) {
    engine::TapResult r = world->Get<engine::UiInput>().Tap(path);
    EXPECT_TRUE(r.ok) << "tap " << path << ": " << r.reason;
  }

  engine::ScriptedHttpBackend& Http() { return *world->Get<engine::Http>().Scripted(); }
  engine::KeyValueStore& Store() { return world->Get<engine::KeyValueStore>(); }

  // Quits (OnApplicationQuit writes what the game keeps), checks this world's errors, then
  // builds a new world on the same data folder, its clock `secondsLater` on.
  void Restart(double secondsLater = 0) {
    engine::DateTime now = world->Clock().Now().AddSeconds(secondsLater);
    world->Quit();
    CheckErrors();
    MakeWorld(now);
  }

  std::unique_ptr<engine::World> world;
  std::string dataPath;

  // A new world over the same data folder, its clock at `now` (the old one is dropped without
  // quitting, as a crash would drop it).
  void MakeWorld(engine::DateTime now = kStart) {
    world.reset();
    world = std::make_unique<engine::World>();
    EXPECT_TRUE(world->Get<engine::Application>().SetDataPath(dataPath)) << dataPath;
    EXPECT_TRUE(world->Get<engine::KeyValueStore>().Open(dataPath));
    world->Clock().Set(now);
    world->Rand().Seed(7);
    world->GetLog().SetListener([this](const engine::LogLine& line) {
      if (line.level != engine::LogLevel::Error) return;
      const std::string& t = line.text;
      if (t.find("===") != std::string::npos || t.find("###") != std::string::npos) return;
      for (const std::string& f : expected_) {
        if (t.find(f) != std::string::npos) return;
      }
      unexpected_.push_back(t);
    });
  }
  // Fails the test for every unannounced error line so far.
  void CheckErrors() {
    for (const std::string& e : unexpected_) ADD_FAILURE() << "unexpected error line: " << e;
    unexpected_.clear();
  }

 private:
  std::vector<std::string> expected_;
  std::vector<std::string> unexpected_;
};

}  // namespace testsupport
