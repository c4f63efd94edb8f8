#include "game/kestrel/core/KS_MenuPanel.h"

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

void KS_MenuPanel::Init() {
  if (btn_ScratchOut) btn_ScratchOut->GetObject().SetActive(true);
}
