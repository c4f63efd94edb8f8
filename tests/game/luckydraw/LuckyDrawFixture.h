// The board with its real main panels and ads front (ads shown in no time), plus the lucky
// draw's panel and pop-up on their canvas, started. Helpers read and write the stored record,
// run a spin to its end and claim the pop-up's reward as a finger would.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/luckydraw/LD_Main.h"
#include "game/luckydraw/LD_Pop.h"
#include "game/luckydraw/LD_SaveStore.h"
#include "game/luckydraw/LD_Templates.h"
#include "game/panels/PanelsFixture.h"

namespace ldtest {

class LuckyDrawFixture : public paneltest::PanelsFixture {
 protected:
  // Builds the board and the lucky draw and runs their start. `beforeStart` may change the
  // panel or the record between creation and start.
  template <typename Fn>
  void StartLuckyDraw(Fn beforeStart) {
    StartClassic();
    LD_Templates::Register(*world);
    LD_Templates::BuildObjects(*world);
    beforeStart();
    Frames(1);
  }
  void StartLuckyDraw() {
    StartLuckyDraw([] {});
  }

  // Quits as a phone does and starts the board and the lucky draw again over the same folder.
  void RestartLuckyDraw() {
    world->Quit();
    CheckErrors();
    MakeWorld();
    StartLuckyDraw();
  }

  LD_Main& Main() { return *LD_Main::Instance; }
  LD_Pop& Pop() { return *LD_Pop::Instance; }

  LD_SaveData Record() {
    auto data = LD_SaveStore::LoadData(*world);
    EXPECT_TRUE(data.has_value());
    return data.value_or(LD_SaveData{});
  }
  template <typename Fn>
  void EditRecord(Fn change) {
    LD_SaveData d = Record();
    change(d);
    LD_SaveStore::SaveData(*world, d);
  }
  // The day's free spin taken already.
  void UseFreeSpin() {
    EditRecord([this](LD_SaveData& d) { d.lastFreeSpinDate = world->Clock().Now(); });
  }

  // Opens the panel and runs its show animation to the end.
  void Open() {
    Main().ShowLD();
    Frames(30);
  }
  // Frames until the spin has ended (at most 20 real seconds); false when it did not.
  bool RunSpin() {
    for (int i = 0; i < 1200 && Main().isSpinning; ++i) Frames(1);
    return !Main().isSpinning;
  }
  // Taps the spin button and runs the spin out.
  void Spin() {
    Tap("LD_Canvas/LD_Main/Dial/btn_start");
    EXPECT_TRUE(RunSpin());
  }
  // Lets the pop-up's show animation end, then taps claim.
  void Claim() {
    Frames(30);
    Tap("LD_Canvas/LD_Pop/Box/btn_claim");
  }
  bool PopShown() const { return LD_Pop::Instance->showing; }
  std::string PopText() const { return LD_Pop::Instance->text_num->text; }
};

}  // namespace ldtest
