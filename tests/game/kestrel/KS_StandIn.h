// A Kestrel panel stand-in for tests that need a panel of some kind to exist without building
// the real one: it shows and hides at once.
#pragma once

#include "game/kestrel/core/KS_UIBase.h"

namespace kstest {

class InstantStandIn : public KS_UIBase {
 public:
  engine::Sequence OnEnter() override {
    return OneFrameSequence([this] { SetVisible(true); });
  }
  engine::Sequence OnExit() override {
    return OneFrameSequence([this] { SetVisible(false); });
  }
  void OnPause() override {}
  void OnResume() override {}
};

}  // namespace kstest
