// The test world (tests/support/WorldFixture.h) with the game's board scene on it and stand-in
// panels for the kinds a test does not build for real. Restart() saves and starts the same
// game on a new world over the same folder.
#pragma once

#include <string>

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
#include "support/WorldFixture.h"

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

class GameFixture : public testsupport::WorldFixture {
 protected:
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

  // Quits (which saves), checks this world's errors and starts the same game on a new world
  // over the same data folder (at the fixture's start time).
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
};

}  // namespace gametest
