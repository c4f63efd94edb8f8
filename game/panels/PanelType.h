// The classic panel kinds; each kind's template is "Panel/Panel_" followed by its name.
#pragma once

enum class PanelType : int {
  Jackpot = 0,
  Notice = 1,
  Loading = 2,
  Game = 3,
  Reward = 4,
  BuyEnergy = 5,
  Setting = 6,
  Exchange = 7,
  Signin = 8,
  RateUs = 9,
};

// The kind's name as written in log lines ("Reward").
const char* PanelTypeName(PanelType type);
