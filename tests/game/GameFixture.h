// A world for game tests: fixed 1/60 s frames, a wall clock set to a known day, the scripted
// random source, a temporary data folder, headless audio, scripted HTTP and a captured log.
// A test fails on an error line it did not announce with ExpectError (trace lines, which carry
// runs of "=" or "#", are not errors). Restart() saves and builds a new world on the same folder.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedHttpBackend.h"
#include "engine/scene/World.h"
#include "engine/time/DateTime.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/BoardTemplates.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerInfo.h"
#include "game/panels/PanelBase.h"
#include "game/panels/PanelManager.h"
#include "game/panels/Panel_Game.h"

namespace gametest {

// A classic panel for tests: counts its enters and exits. The real panels live with their own
// subsystem; the board only needs a panel to open.
class RecordingPanel : public PanelBase {
 public:
  int entered = 0;
  int exited = 0;
  void OnEnter() override {
    PanelBase::OnEnter();
    SetVisible(true);
    ++entered;
  }
  void OnExit() override {
    SetVisible(false);
    ++exited;
  }
};

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "rollhaven-game-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dataPath = pattern;
    MakeWorld();
  }
  ~GameFixture() override {
    world.reset();
    std::error_code ec;
    if (!dataPath.empty()) std::filesystem::remove_all(dataPath, ec);
  }

  void TearDown() override { CheckErrors(); }

  // The next error lines containing `fragment` are expected (any number of them).
  void ExpectError(std::string fragment) { expected_.push_back(std::move(fragment)); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(1.0 / 60.0);
  }
  // Steps whole frames until at least `seconds` of real time have passed.
  void WaitReal(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.999);
    Frames(frames);
  }

  // Registers the board and stand-in panels, builds the board and runs its first frame.
  GameManager& StartGame() {
    BoardTemplates::Register(*world);
    RegisterPanels();
    world->Instantiate(BoardTemplates::kBoard);
    Frames(1);
    return *GameManager::Instance;
  }
  GameManager& Game() { return *GameManager::Instance; }
  PlayerInfo& Player() { return GameManager::Instance->Player(); }
  engine::ScriptedHttpBackend& Http() { return *world->Get<engine::Http>().Scripted(); }

  // Quits (which saves), checks this world's errors and starts the same game on a new world
  // over the same data folder.
  GameManager& Restart() {
    world->Quit();
    CheckErrors();
    MakeWorld();
    return StartGame();
  }

  // The panel component of an opened or loaded kind, or null.
  RecordingPanel* Panel(PanelType kind) {
    engine::Object* o = PanelManager::Instance ? PanelManager::Instance->GetPanel(kind) : nullptr;
    return o ? o->GetComponent<RecordingPanel>() : nullptr;
  }
  bool IsOpen(PanelType kind) {
    return PanelManager::Instance && PanelManager::Instance->IsOpen(kind);
  }

  std::string SavePath() const { return dataPath + "/data"; }

  std::unique_ptr<engine::World> world;
  std::string dataPath;
  static inline const engine::DateTime kStart = *engine::DateTime::FromCivil(2026, 3, 30, 10, 0, 0);

  // A new world over the same data folder (the old one is dropped without quitting).
  void MakeWorld() {
    world.reset();
    world = std::make_unique<engine::World>();
    world->Get<engine::Application>().SetDataPath(dataPath);
    // The store is kept in the data folder so that entries outlive a Restart, as on a phone.
    world->Get<engine::KeyValueStore>().Open(dataPath);
    world->Clock().Set(kStart);
    world->Rand().Seed(7);
    world->GetLog().SetListener([this](const engine::LogLine& line) {
      if (line.level != engine::LogLevel::Error) return;
      const std::string& t = line.text;
      if (t.find("====") != std::string::npos || t.find("####") != std::string::npos) return;
      for (const std::string& f : expected_) {
        if (t.find(f) != std::string::npos) return;
      }
      unexpected_.push_back(t);
    });
  }

 private:
  void RegisterPanels() {
    for (int i = 0; i <= static_cast<int>(PanelType::RateUs); ++i) {
      const auto kind = static_cast<PanelType>(i);
      world->RegisterTemplate(std::string("Panel/Panel_") + PanelTypeName(kind),
                              [kind](engine::World& w, engine::Object* parent) {
                                engine::Object* o = w.CreateObject(
                                    std::string("Panel_") + PanelTypeName(kind), parent);
                                o->AddComponent<engine::CanvasGroup>();
                                if (kind == PanelType::Game)
                                  o->AddComponent<Panel_Game>();
                                else
                                  o->AddComponent<RecordingPanel>();
                                return o;
                              });
    }
  }
  void CheckErrors() {
    for (const std::string& e : unexpected_) ADD_FAILURE() << "unexpected error line: " << e;
    unexpected_.clear();
  }

  std::vector<std::string> expected_;
  std::vector<std::string> unexpected_;
};

}  // namespace gametest
