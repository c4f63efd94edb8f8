// The test world: fixed 1/60 s frames (unless a test steps by another time), a wall clock set to a
// known day, the seeded (and scriptable) random source, a temporary data folder removed afterwards,
// the key-value store in that folder, headless audio, scripted HTTP and a captured log. A test
// fails on an error line it did not announce with ExpectError; trace lines (runs of "=" or "#") are
// not errors. Restart() quits the world the way a phone does and builds a new one on the same
// folder; NewWorld() builds another world beside it, set up and watched the same way.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedHttpBackend.h"
#include "engine/scene/World.h"
#include "engine/time/DateTime.h"
#include "engine/ui/UiInput.h"
#include "support/TempFolder.h"

namespace testsupport {

// What a test world is given besides the frames, clock, seed and log check.
struct WorldOptions {
  bool dataFolder = true;     // a temporary folder set as the application's data path
  bool keyValueStore = true;  // the key-value store opened in that folder
};

class WorldFixture : public ::testing::Test {
 public:
  static inline const engine::DateTime kStart = *engine::DateTime::FromCivil(2026, 3, 30, 10, 0, 0);
  static constexpr double kFrame = 1.0 / 60.0;

 protected:
  explicit WorldFixture(WorldOptions options = {}) : options_(options) {
    if (options_.dataFolder) {
      folder_.emplace();
      dataPath = folder_->Path();
      if (dataPath.empty()) ADD_FAILURE() << "no temporary data folder could be made";
    }
    MakeWorld(kStart);
  }
  ~WorldFixture() override {
    world.reset();
    CheckErrors();
  }

  // The world goes first, while the test's fixture members it may still write to are alive;
  // lines logged while it is torn down count too.
  void TearDown() override {
    world.reset();
    CheckErrors();
  }

  // Error lines containing `fragment` are expected from now on (any number of them).
  void ExpectError(std::string fragment) { expected_.push_back(std::move(fragment)); }

  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) world->Step(dt);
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

  // A new world over the same data folder, its clock at `now` (the old one is dropped without
  // quitting, as a crash would drop it).
  void MakeWorld(engine::DateTime now = kStart) {
    world.reset();
    world = NewWorld(now);
  }

  // Another world set up as `world` is, on the same data folder, its error lines checked with
  // this test's. It must go before the test ends.
  std::unique_ptr<engine::World> NewWorld(engine::DateTime now = kStart) {
    auto w = std::make_unique<engine::World>();
    if (!dataPath.empty()) {
      EXPECT_TRUE(w->Get<engine::Application>().SetDataPath(dataPath)) << dataPath;
      if (options_.keyValueStore) {
        EXPECT_TRUE(w->Get<engine::KeyValueStore>().Open(dataPath));
      }
    }
    w->Clock().Set(now);
    w->Seed(7);
    w->GetLog().SetListener([this](const engine::LogLine& line) { Watch(line); });
    return w;
  }

  // Fails the test for every unannounced error line so far.
  void CheckErrors() {
    for (const std::string& e : unexpected_) ADD_FAILURE() << "unexpected error line: " << e;
    unexpected_.clear();
  }

  std::unique_ptr<engine::World> world;
  std::string dataPath;  // empty without a data folder

 private:
  void Watch(const engine::LogLine& line) {
    if (line.level != engine::LogLevel::Error) return;
    const std::string& t = line.text;
    if (t.find("===") != std::string::npos || t.find("###") != std::string::npos) return;
    for (const std::string& f : expected_) {
      if (t.find(f) != std::string::npos) return;
    }
    unexpected_.push_back(t);
  }

  WorldOptions options_;
  std::optional<TempFolder> folder_;
  std::vector<std::string> expected_;
  std::vector<std::string> unexpected_;
};

// The fixture with other options, for a test suite that needs them:
//   using NoFolderTest = testsupport::WorldWith<testsupport::WorldOptions{.dataFolder = false}>;
template <WorldOptions kOptions>
class WorldWith : public WorldFixture {
 protected:
  WorldWith() : WorldFixture(kOptions) {}
};

}  // namespace testsupport
