// The classic reward kinds: what a brick carries, what the reward panel pays and what the
// reward hand-off of GameManager names. The values are stored in the player record's brick
// array, so they must never be renumbered.
#pragma once

// Kinds in their stored order; bricks only ever carry Null, Jackpot, Cash, Gold, FortuneCard
// and AllMoney.
enum class RewardType : int {
  Null = 0,
  Jackpot = 1,
  Cash = 2,
  Gold = 3,
  ExtraBonusGold = 4,
  ExtraBonusCash = 5,
  NoticeBonus = 6,
  SigninGold = 7,
  SigninCash = 8,
  FortuneCard = 9,
  AllMoney = 10,
};

// True for the kinds a board brick may carry (0, 1, 2, 3, 9, 10).
inline bool IsBrickKind(int kind) {
  return kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 9 || kind == 10;
}

// The kind's member name ("ExtraBonusGold"), as the analytics descriptions and dumps write it.
inline const char* RewardTypeName(RewardType kind) {
  switch (kind) {
    case RewardType::Null:
      return "Null";
    case RewardType::Jackpot:
      return "Jackpot";
    case RewardType::Cash:
      return "Cash";
    case RewardType::Gold:
      return "Gold";
    case RewardType::ExtraBonusGold:
      return "ExtraBonusGold";
    case RewardType::ExtraBonusCash:
      return "ExtraBonusCash";
    case RewardType::NoticeBonus:
      return "NoticeBonus";
    case RewardType::SigninGold:
      return "SigninGold";
    case RewardType::SigninCash:
      return "SigninCash";
    case RewardType::FortuneCard:
      return "FortuneCard";
    case RewardType::AllMoney:
      return "AllMoney";
  }
  return "Unknown";
}
