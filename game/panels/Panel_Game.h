// The board's heads-up display: gold, cash and energy counters, the roll and entry buttons.
// This part holds the counters GameManager refreshes after every change of the record.
#pragma once

#include "engine/scene/Ref.h"
#include "game/panels/PanelBase.h"

namespace engine {
class Text;
}

class Panel_Game : public PanelBase {
 public:
  engine::Ref<engine::Text> txt_gold;    // gold as a whole number
  engine::Ref<engine::Text> txt_cash;    // cash in dollars with two decimals
  engine::Ref<engine::Text> txt_energy;  // "energy/50"

  void OnEnter() override;
  void RefreshGold();
  void RefreshCash();
  void RefreshEnergy();

  // Cents with a point before the last two digits ("1234" -> "12.34", "5" -> "0.05").
  static std::string CashText(int cents);
};
