// The Kestrel layer's panel framework: game panels one at a time, and pop panels through a
// queue of show and close requests onto a stack. This part holds the queue that the classic
// side feeds; showing the queued panels belongs to the layer's own panels.
#pragma once

#include <deque>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/kestrel/core/KS_PopPanelType.h"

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

  void Awake() override;
  void OnDestroy() override;

  // Queues a pop panel to be shown after those already waiting.
  void ShowPopPanelAsync(KS_PopPanelType kind);
  // Queues the close of a pop panel after the requests already waiting.
  void ClosePopPanelAsync(KS_PopPanelType kind);
  // Queues the close of the top open pop panel; false (nothing queued) when none is open.
  [[nodiscard]] bool CloseTopPopPanelAsync();
};
