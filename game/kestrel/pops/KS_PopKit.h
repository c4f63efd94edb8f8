// Small pieces the Kestrel pop-ups share: attaching a click handler, the classic layer's
// button sound some of them play, and the menu's wheel red dot refreshed once a closing has
// ended.
#pragma once

#include <functional>
#include <utility>

#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "game/core/AudioManager.h"
#include "game/kestrel/core/KS_UIManager.h"

namespace KS_PopKit {

inline void Bind(const engine::Ref<engine::Button>& b, std::function<void()> fn) {
  if (b) b->AddListener(std::move(fn));
}

inline void ClassicButtonSound() {
  if (AudioManager::Instance) AudioManager::Instance->PlayerSound("Button");
}

// `closing` with the wheel red dot's refresh appended.
inline engine::Sequence ThenUpdateWheelRP(engine::Sequence closing) {
  closing.AppendCallback([] {
    if (KS_UIManager::Instance) KS_UIManager::Instance->UpdateWheelRP();
  });
  return closing;
}

}  // namespace KS_PopKit
