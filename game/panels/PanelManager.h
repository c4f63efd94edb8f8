// The classic panel layer: each kind is built once from its template under panelRoot and kept;
// open panels form a stack whose top is in front. Lives on the game's main object; reached
// through Instance while it lives. Failures are error lines, never exceptions.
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
  void Awake() override;
  void OnDestroy() override;

  // Shows a kind now, loading it on first use.
  void ShowPanel(PanelType kind);
  // Shows a kind after `delayTime` real seconds (twice that in game time at scale 2).
  void ShowPanel(PanelType kind, float delayTime);
  // Closes the kind and every panel above it.
  void ClosePanel(PanelType kind);
  // Closes the top panel only; the new top is not resumed.
  void CloseTopPanel();
  // Loads a kind hidden, without opening it.
  void PreLoadPanel(PanelType kind);
  // The loaded copy of a kind, or null.
  engine::Object* GetPanel(PanelType kind) const;
  // True when the kind's panel is on the stack.
  bool IsOpen(PanelType kind) const;

 private:
  engine::Object* Load(PanelType kind, const char* failPrefix);
  PanelBase* PanelOf(engine::Object* object) const;
};
