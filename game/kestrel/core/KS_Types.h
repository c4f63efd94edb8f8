// The Kestrel layer's enumerations. Their numbers are stored in the key-value store and key the
// layer's tables; their names form sprite names and log lines, so neither may change.
#pragma once

#include <string>

#include "game/kestrel/core/KS_AudioType.h"
#include "game/kestrel/core/KS_PopPanelType.h"

// The four game panels, one on screen at a time. They share one number space with the pop
// panels (4 and up).
enum class KS_GamePanelType : int {
  ScratchPanel = 0,
  DicePanel = 1,
  SlotsPanel = 2,
  WheelPanel = 3
};

// The kind of reward the reward pop-ups pay; the name forms "KS_Sprite_Reward_" + name.
enum class KS_RewardType : int {
  Gold = 0,
  Cash = 1,
  Diamond = 2,
  Amazon = 3,
  Cherry = 4,
  Orange = 5,
  Watermalen = 6,
  SSS = 7,
  ScratchTicket = 8,
  WheelTicket = 9,
};

// How a reward pop-up offers its claim.
enum class KS_RewardPanelType : int {
  AdRandom = 0,
  AdClaim = 1,
  AdDouble = 2,
  FreeMutipleClaim = 3,
  FreeClaim = 4,
};

// What a dice-reward draw is asked for; only Cash, Gold and Extra produce a reward.
enum class KS_DiceRewardType : int {
  Cash = 0,
  Gold = 1,
  Extra = 2,
  ExtraCash = 3,
  ExtraGold = 4,
  SignGold = 5,
  SignCash = 6,
};

// A slots-table row's kind and the slots draw's result; also the kind carried by the
// online-time and daily-task rows.
enum class KS_SlotsRewardType : int {
  Gold = 0,
  Diamond = 1,
  Cash = 2,
  Gift = 3,
  Cherry = 4,
  Orange = 5,
  Watermalen = 6,
  SSS = 7,
  Null = 8,
  SS_Other = 9,
};

// A wheel segment's kind; TypeNum counts the kinds and names no segment.
enum class KS_WheelRewardType : int {
  Gold = 0,
  Cash = 1,
  Scratch = 2,
  Gift = 3,
  Amazon = 4,
  WheelTicket = 5,
  TypeNum = 6,
};

// A brick of the Kestrel dice board; the saved layout stores one decimal digit per brick.
enum class KS_DiceBrickType : int {
  Cash = 0,
  Gold = 1,
  Slots = 2,
  Scratch = 3,
  Amazon = 4,
  Empty = 5,
};

// The icon of the reward fly effect and the menu-bar target it flies to.
enum class KS_FlyRewardType : int {
  OneGold = 0,
  Cash = 1,
  Amazon = 2,
  ScratchTicket = 3,
  SlotsSpecialToken = 4,
  Scratch = 5,
  Slots = 6,
  SSS = 7,
  Orange = 8,
  Cherry = 9,
  Watermalen = 10,
  Diamond = 11,
  WheelTicket = 12,
  DiceImg = 13,
};

// The token counter the menu bar shows beside gold and cash.
enum class KS_SpecialTokenType : int {
  ScratchToken = 0,
  SlotsToken = 1,
  DiceToken = 2,
  WheelToken = 3,
  Null = 4,
};

// The forced guide waiting to be shown.
enum class KS_GuidType : int { Null = 0, DiceGuid = 1, ScratchGuid = 2, SlotsGuid = 3 };

// Value names, exactly as declared; a number outside the enumeration gives its decimal text.
std::string KS_Name(KS_GamePanelType v);
std::string KS_Name(KS_PopPanelType v);
std::string KS_Name(KS_RewardType v);
std::string KS_Name(KS_RewardPanelType v);
std::string KS_Name(KS_DiceRewardType v);
std::string KS_Name(KS_SlotsRewardType v);
std::string KS_Name(KS_WheelRewardType v);
std::string KS_Name(KS_DiceBrickType v);
std::string KS_Name(KS_FlyRewardType v);
std::string KS_Name(KS_SpecialTokenType v);
std::string KS_Name(KS_GuidType v);
std::string KS_Name(KS_AudioType v);
