// The board with the ads front (videos close at once) and the real templates of the raffle and
// task pop-ups: open a pop-up through the Kestrel queue, find it, tap its buttons by object.
#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/pops/KS_RaffleTaskTemplates.h"
#include "game/panels/SidePanelFixture.h"

namespace kstest {

class KS_PopFixture : public sidetest::SidePanelFixture {
 protected:
  GameManager& StartPops() {
    GameManager& g = StartSide();
    KS_RaffleTaskTemplates::Register(*world);
    return g;
  }
  // Quits, and starts the same game on a new world `secondsLater` on.
  GameManager& RestartPops(double secondsLater = 0) {
    testsupport::WorldFixture::Restart(secondsLater);
    return StartPops();
  }
  KS_UIManager& UI() { return *KS_UIManager::Instance; }
  KS_Manager& KS() { return *KS_Manager::Instance; }

  // Queues the pop-up and runs the frames its opening takes.
  template <class T>
  T& OpenPop(KS_PopPanelType kind) {
    UI().ShowPopPanelAsync(kind);
    Frames(20);
    T* p = Pop<T>(kind);
    EXPECT_NE(p, nullptr);
    return *p;
  }
  template <class T>
  T* Pop(KS_PopPanelType kind) {
    auto it = UI().loadedPanels.find(static_cast<int>(kind));
    return it == UI().loadedPanels.end() ? nullptr : dynamic_cast<T*>(it->second.get());
  }
  bool IsPopOpen(KS_PopPanelType kind) {
    for (KS_PopPanelType k : UI().openPopPanels)
      if (k == kind) return true;
    return false;
  }
  void ClosePop(KS_PopPanelType kind) {
    UI().ClosePopPanelAsync(kind);
    Frames(20);
  }
  bool Queued(KS_PopPanelType kind, bool show) {
    for (const auto& r : UI().popRequests)
      if (r.kind == kind && r.show == show) return true;
    return false;
  }

  // Taps the component's object by its scene path, as a finger makes it.
  template <class C>
  void TapOn(const C& component) {
    ASSERT_TRUE(component);
    Tap(component->GetObject().Path());
  }
};

}  // namespace kstest
