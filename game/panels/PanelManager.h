// The classic panel layer: each kind is built once from its template under panelRoot and kept;
// open panels form a stack whose top is in front. Lives on the game's main object; reached
// through Instance while it lives. Entries hold weak handles: a copy that destroyed itself
// (the loading panel) stays loaded but counts as a copy without a panel. Failures are error
// lines, never exceptions.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/panels/PanelType.h"

class PanelBase;

class PanelManager : public engine::Component {
 public:
  static PanelManager* Instance;  // set in Awake, cleared in OnDestroy

  engine::Ref<engine::Object> panelRoot;           // parent of every panel copy
  std::vector<engine::Ref<PanelBase>> panelStack;  // back is the top
  std::map<PanelType, std::string> panelPaths;
  std::map<PanelType, engine::Ref<engine::Object>> panelObjects;  // entry = loaded

  PanelManager();
  // Registers the classic panel templates the world lacks, then becomes Instance.
  void Awake() override;
  void OnDestroy() override;

  // Shows a kind now, loading it on first use.
  void ShowPanel(PanelType kind);
  // Shows a kind after `delayTime` × 2 game seconds (`delayTime` real seconds at scale 2).
  // Nothing cancels it; two of one kind both fire.
  void ShowPanel(PanelType kind, float delayTime);
  // Closes the kind and every panel above it, resuming each new top.
  void ClosePanel(PanelType kind);
  // Closes the top panel only; the new top is not resumed. The board screen is never closed.
  void CloseTopPanel();
  // Loads a kind hidden, without opening it.
  void PreLoadPanel(PanelType kind);
  // The loaded copy of a kind; null when not loaded or when the copy was destroyed.
  engine::Object* GetPanel(PanelType kind) const;
  // True when the kind's panel is on the stack.
  bool IsOpen(PanelType kind) const;
  // Destroys the copy of a kind that is loaded and not open.
  void ReleasePanel(PanelType kind);
  // Destroys every loaded copy and forgets the stack.
  void ClearAllPanel();

 private:
  engine::Object* Load(PanelType kind);
  PanelBase* PanelOf(PanelType kind) const;
  // The copy's name as it was made (kept for copies that are gone).
  std::string CopyName(PanelType kind) const;
  void Push(PanelBase* panel);
  void SetScratchOut(bool shown);
  void DropDeadPanels();

  std::map<PanelType, std::string> copyNames_;
};
