// The Kestrel pop panels by number. The numbering continues that of the game panels (0 to 3)
// and has no 16; the values key the template and sprite-atlas tables.
#pragma once

enum class KS_PopPanelType : int {
  ExchangePanel = 4,
  DiceSlotsPanel = 5,
  ExtraRewardPanel = 6,
  ShopPanel = 7,
  Random = 8,
  BuyDiceEnergy = 9,
  Rateus = 10,
  MostRewardPanel = 11,
  CashRewardPanel = 12,
  GiftPanel = 13,
  SignPanel = 14,
  GotoDrawPhone = 15,
  Task = 17,
  FreeDraw = 18,
  Dividend = 19,
  FortuneCard = 20,
};
