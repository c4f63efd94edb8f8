// The Kestrel layer's panel framework: game panels one at a time, and pop panels through a
// queue of show and close requests onto a stack. This part holds the queue that the classic
// side feeds; showing the queued panels belongs to the layer's own panels.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/kestrel/core/KS_PopPanelType.h"

namespace engine {
class SpriteAtlas;
}

class KS_MenuPanel;

class KS_UIManager : public engine::Component {
 public:
  // One queued request: a pop panel to show (true) or close (false).
  struct PopPanelRequest {
    KS_PopPanelType kind;
    bool show = true;
  };

  static KS_UIManager* Instance;  // set in Awake, cleared in OnDestroy

  std::deque<PopPanelRequest> popRequests;     // waiting requests, oldest first
  std::vector<KS_PopPanelType> openPopPanels;  // open pop panels, back is the top
  engine::Ref<KS_MenuPanel> MenuPanel;         // the menu bar, once made
  engine::Ref<engine::Object> gamePanelRoot, menuPanelRoot, popPanelRoot;
  static const std::map<int, std::string> atlasPaths;       // by panel kind number
  std::map<int, const engine::SpriteAtlas*> loadedAtlases;  // null: nothing found

  void Awake() override;
  void OnDestroy() override;

  // Keeps the parents of game panels, the menu bar and pop panels.
  void Init(engine::Object* gameRoot, engine::Object* menuRoot, engine::Object* popRoot);
  // The sprite atlas of a panel kind, loaded on first use; none (with a warning) for a kind
  // without one.
  const engine::SpriteAtlas* GetSpriteAtlas(int kind);

  // Text refreshes of the menu bar and the game panels, called by KS_Manager's adders. They
  // reach the views that are built with the layer's panels; without them there is nothing to
  // refresh.
  void UpdateMenuPanel_GoldText() {}
  void UpdateMenuPanel_CashText() {}
  void UpdateMenuPanel_SpecialTokenText() {}
  void UpdateSlotsSpinButton(int /*gold*/) {}
  void Update_ScratchTicketText() {}
  void UpdateWheelTicketText() {}
  void UpdateDicePanel_DiceLifeText() {}

  // Queues a pop panel to be shown after those already waiting.
  void ShowPopPanelAsync(KS_PopPanelType kind);
  // Queues the close of a pop panel after the requests already waiting.
  void ClosePopPanelAsync(KS_PopPanelType kind);
  // Queues the close of the top open pop panel; false (nothing queued) when none is open.
  [[nodiscard]] bool CloseTopPopPanelAsync();
};
