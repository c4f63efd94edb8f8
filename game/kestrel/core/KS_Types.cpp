/*
 * Gives the text name of an enumeration value. Each KS_Name overload holds a constant table for
 * its own enumeration and passes it to one shared lookup, so the argument's type picks the table.
 * Tables are positional: an entry's place, plus an offset for the pop panels, is the value. An
 * entry added, removed or moved here has to follow the numbering of the enumeration, or later
 * values take a neighbour's name.
 */
#include "game/kestrel/core/KS_Types.h"

#include <array>
#include <cstddef>

namespace {

// Names by value from `first` on; an empty entry (a gap in the numbering) or a value outside
// the table gives the decimal value.
template <class E, std::size_t N>
std::string NameOf(E v, const std::array<const char*, N>& names, int first = 0) {
  // With first = 4, value 20 lands on index 16, the last pop-panel entry, and value 3 becomes -1
  // and falls through to the decimal text.
  const int i = static_cast<int>(v) - first;
  // The range tests stand before the subscript, so an outside value never reads the table. The
  // test of the first character needs a real string in every slot: a table declared longer than
  // its list would end in null pointers and be read through here.
  if (i >= 0 && static_cast<std::size_t>(i) < N && names[static_cast<std::size_t>(i)][0] != '\0')
    return names[static_cast<std::size_t>(i)];
  // Prints v itself, not the shifted index: pop-panel value 16 gives "16", not "12".
  return std::to_string(static_cast<int>(v));
}

}  // namespace

std::string KS_Name(KS_GamePanelType v) {
  static constexpr std::array<const char*, 4> kNames{"ScratchPanel", "DicePanel", "SlotsPanel",
                                                     "WheelPanel"};
  return NameOf(v, kNames);
}

std::string KS_Name(KS_PopPanelType v) {
  // Seventeen entries cover 4 to 20. The blank at index 12 holds the place of value 16; without it
  // Task would answer to 16 instead of 17, and each later name would slip as well.
  static constexpr std::array<const char*, 17> kNames{"ExchangePanel",
                                                      "DiceSlotsPanel",
                                                      "ExtraRewardPanel",
                                                      "ShopPanel",
                                                      "Random",
                                                      "BuyDiceEnergy",
                                                      "Rateus",
                                                      "MostRewardPanel",
                                                      "CashRewardPanel",
                                                      "GiftPanel",
                                                      "SignPanel",
                                                      "GotoDrawPhone",
                                                      "",
                                                      "Task",
                                                      "FreeDraw",
                                                      "Dividend",
                                                      "FortuneCard"};
  return NameOf(v, kNames, 4);
}

std::string KS_Name(KS_RewardType v) {
  static constexpr std::array<const char*, 10> kNames{
      "Gold",   "Cash",       "Diamond", "Amazon",        "Cherry",
      "Orange", "Watermalen", "SSS",     "ScratchTicket", "WheelTicket"};
  return NameOf(v, kNames);
}

std::string KS_Name(KS_RewardPanelType v) {
  static constexpr std::array<const char*, 5> kNames{"AdRandom", "AdClaim", "AdDouble",
                                                     "FreeMutipleClaim", "FreeClaim"};
  return NameOf(v, kNames);
}

std::string KS_Name(KS_DiceRewardType v) {
  static constexpr std::array<const char*, 7> kNames{
      "Cash", "Gold", "Extra", "ExtraCash", "ExtraGold", "SignGold", "SignCash"};
  return NameOf(v, kNames);
}

std::string KS_Name(KS_SlotsRewardType v) {
  static constexpr std::array<const char*, 10> kNames{"Gold",   "Diamond", "Cash",       "Gift",
                                                      "Cherry", "Orange",  "Watermalen", "SSS",
                                                      "Null",   "SS_Other"};
  return NameOf(v, kNames);
}

std::string KS_Name(KS_WheelRewardType v) {
  // TypeNum is a row like the others, so value 6 gives "TypeNum" and the decimal text starts at 7.
  static constexpr std::array<const char*, 7> kNames{"Gold",   "Cash",        "Scratch", "Gift",
                                                     "Amazon", "WheelTicket", "TypeNum"};
  return NameOf(v, kNames);
}

std::string KS_Name(KS_DiceBrickType v) {
  static constexpr std::array<const char*, 6> kNames{"Cash",    "Gold",   "Slots",
                                                     "Scratch", "Amazon", "Empty"};
  return NameOf(v, kNames);
}

std::string KS_Name(KS_FlyRewardType v) {
  // Cherry is 9 here but 4 in KS_RewardType, so a number cannot be carried over from one
  // enumeration to the other.
  static constexpr std::array<const char*, 14> kNames{
      "OneGold",    "Cash",    "Amazon",      "ScratchTicket", "SlotsSpecialToken",
      "Scratch",    "Slots",   "SSS",         "Orange",        "Cherry",
      "Watermalen", "Diamond", "WheelTicket", "DiceImg"};
  return NameOf(v, kNames);
}

std::string KS_Name(KS_SpecialTokenType v) {
  static constexpr std::array<const char*, 5> kNames{"ScratchToken", "SlotsToken", "DiceToken",
                                                     "WheelToken", "Null"};
  return NameOf(v, kNames);
}

std::string KS_Name(KS_GuidType v) {
  static constexpr std::array<const char*, 4> kNames{"Null", "DiceGuid", "ScratchGuid",
                                                     "SlotsGuid"};
  return NameOf(v, kNames);
}

std::string KS_Name(KS_AudioType v) {
  static constexpr std::array<const char*, 5> kNames{"Button", "SpinDice", "SpinSlots", "Fly",
                                                     "Effect"};
  return NameOf(v, kNames);
}
