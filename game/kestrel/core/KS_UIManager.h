// The Kestrel layer's panel framework: one game panel on screen at a time, and pop panels run
// through a queue of show and close requests onto a stack whose back is the front panel. Panels
// are built from their templates on first show and kept for the run; sprite atlases are loaded
// on demand; text refreshes and the reward fly effect are forwarded to the menu bar.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "engine/task/Scheduler.h"
#include "game/kestrel/core/KS_Types.h"

namespace engine {
class SpriteAtlas;
}

class KS_MenuPanel;
class KS_UIBase;

class KS_UIManager : public engine::Component {
 public:
  // One queued request: a pop panel to show (true) or close (false).
  struct PopPanelRequest {
    KS_PopPanelType kind;
    bool show = true;
  };

  static KS_UIManager* Instance;  // set in Awake and Init, cleared in OnDestroy
  static constexpr const char* MenuPanelPath = "KS_Prefabs/KS_MenuPanel";
  static constexpr const char* MenuAtlasPath = "KS_SpriteAltas/KS_MenuPanel";
  static const std::map<int, std::string> panelPaths;  // template by panel kind number
  static const std::map<int, std::string> atlasPaths;  // sprite atlas by panel kind number

  std::deque<PopPanelRequest> popRequests;             // waiting requests, oldest first
  std::vector<KS_PopPanelType> openPopPanels;          // open pop panels, back is the top
  std::map<int, engine::Ref<KS_UIBase>> loadedPanels;  // every panel built, by kind
  engine::Ref<KS_UIBase> currentGamePanel;             // the game panel on screen, or none
  engine::Ref<KS_MenuPanel> MenuPanel;                 // the menu bar, once made
  engine::Ref<engine::Object> gamePanelRoot, menuPanelRoot, popPanelRoot;
  std::map<int, const engine::SpriteAtlas*> loadedAtlases;  // null: nothing found
  const engine::SpriteAtlas* menuAtlas = nullptr;
  engine::RoutineHandle popQueueRoutine;  // the running queue, or none
  // A clear cover over the layer's screens and the board beneath, up from a show request until
  // the queue's first step, so that the taps of those frames reach nothing: the pop panel asked
  // for takes input from the frame of its request. Made on first use.
  engine::Ref<engine::Object> requestShield;

  void Awake() override;
  void OnDestroy() override;

  // Keeps the parents of game panels, the menu bar and pop panels.
  void Init(engine::Object* gameRoot, engine::Object* menuRoot, engine::Object* popRoot);
  // Builds the menu bar and starts its enter; false (with a warning) when it exists already or
  // cannot be built.
  bool ShowMenuPanel();

  // --- game panels, switched at once: the old exit and the new enter run side by side ---
  // Stores the kind as the last game panel, then shows it; false when it is the current one or
  // cannot be shown.
  bool ShowGamePanel(KS_GamePanelType kind);
  void CloseCurrentGamePanel();

  // --- pop panels, through the queue ---
  // Queues a pop panel to be shown after those already waiting.
  void ShowPopPanelAsync(KS_PopPanelType kind);
  // Queues the close of a pop panel after the requests already waiting.
  void ClosePopPanelAsync(KS_PopPanelType kind);
  // Queues the close of the top open pop panel; false (nothing queued) when none is open.
  [[nodiscard]] bool CloseTopPopPanelAsync();
  // True when a close still in the queue will close `panel`: one of its own, or of an open
  // panel below it.
  bool CloseQueuedFor(const KS_UIBase* panel) const;

  // The same two at once, with the same checks and warnings, without waiting for a guide and
  // without the panels' enter and exit sequences (the show also drops a kept entry whose panel
  // is gone).
  void ShowPopPanel(KS_PopPanelType kind);
  void ClosePopPanel(KS_PopPanelType kind);

  // --- lookups ---
  // The loaded panel of a kind; none (with a warning) when it was never built.
  KS_UIBase* Get_UIPanel(int kind);
  // The sprite atlas of a panel kind, loaded on first use; none (with a warning) for a kind
  // without one.
  const engine::SpriteAtlas* GetSpriteAtlas(int kind);
  const engine::SpriteAtlas* GetMenuSpriteAtlas();

  // --- forwarders ---
  // The reward fly effect from `start` to the menu bar's target for the kind.
  void FlyEffectTo_MenuTarget(engine::Vec3 start, KS_FlyRewardType kind, int count);
  // Text refreshes and state changes of the menu bar and the game panels, called by the
  // manager's adders and by the panels; each reaches only views that have been built.
  void UpdateMenuPanel_GoldText();
  void UpdateMenuPanel_CashText();
  void UpdateMenuPanel_SpecialTokenText();
  void UpdateSignRP();
  void UpdateWheelRP();
  void UpdateButtonState(KS_GamePanelType kind);
  void SetMenuSpecialToken(KS_SpecialTokenType kind);
  // Clears the classic board screen's claim flag, then enters or leaves the Kestrel state.
  void SetMenuPanelKSState(bool inside);
  // The menu bar's ticket texts, then the scratch panel's when it has been built.
  void Update_ScratchTicketText();
  // The slot machine's fruit counts, when its panel has been built.
  void UpdateSlotsPanel_FruitText();
  // The slot machine's spin button, when it is the game on screen.
  void UpdateSlotsSpinButton(int gold);
  // The dice board's energy and gift-step texts, when its panel has been built.
  void UpdateDicePanel_DiceLifeText();
  // The wheel's ticket display, when its panel has been built.
  void UpdateWheelTicketText();

 private:
  void StartPopQueue();
  // Puts requestShield up over everything under the pop panels, or takes it down.
  void SetRequestShield(bool up);
  engine::Routine RunPopQueue();
  // "Show KS_PopPanel-<kind>" or "Close KS_PopPanel-<kind>".
  static std::string RequestName(const PopPanelRequest& request);
  // Why a request cannot be handled now, as its warning line; empty when it can.
  std::string Refusal(const PopPanelRequest& request) const;
  // Pauses what lies beneath, builds the panel when needed and puts it on top; null when it
  // cannot be built.
  KS_UIBase* PushPopPanel(KS_PopPanelType kind);
  // The live panel of a kind (a pop-up's or a game panel's), or null.
  KS_UIBase* PanelOf(int kind) const;
  KS_UIBase* PanelOf(KS_PopPanelType kind) const { return PanelOf(static_cast<int>(kind)); }
  KS_UIBase* PanelOf(KS_GamePanelType kind) const { return PanelOf(static_cast<int>(kind)); }
  bool IsOpen(KS_PopPanelType kind) const;
  // Pauses what lies under a panel about to open, or resumes what is now the front.
  void PauseUnderneath();
  void ResumeUnderneath();
  void Warn(const std::string& text);

  bool popQueueUnderWay_ = false;  // the queue routine is past its first frame
};
