#include "game/panels/PanelBase.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

void PanelBase::OnInit() {
  if (btn_close) btn_close->AddListener([this] { OnCloseButtonClick(); });
}

void PanelBase::OnEnter() {
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
}

void PanelBase::SetVisible(bool visible) {
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) return;
  canvasGroup->alpha = visible ? 1.0f : 0.0f;
  canvasGroup->blocksRaycasts = visible;
}
