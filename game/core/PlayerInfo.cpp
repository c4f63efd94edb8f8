/*
 * Builds a new player's record and turns a record into bytes and back. Saving and loading both
 * walk the same member list with a small visitor: one hands each field to the binary writer, the
 * other looks each name up in the parsed data. Because loading goes by name, a save that lacks a
 * member still loads, and that field keeps the value it had. A member stored with another type
 * makes the whole load fail, with the first such name in the error text.
 */
#include "game/core/PlayerInfo.h"

#include "engine/io/Serializer.h"

namespace {

// One list of the members in file order, shared by the writer and the reader so the two can
// never disagree about names or order.
template <class Record, class Visitor>
void VisitMembers(Record& p, Visitor&& v) {
  // The quoted names are the keys in the save. Renaming one makes existing saves miss that member,
  // so its value is silently not loaded, and a new field that is not listed here is lost on
  // saving. Record is deduced as const for the writer and non-const for the reader, so one list
  // serves both.
  v("firstLogin", p.firstLogin);
  v("gold", p.gold);
  v("cash", p.cash);
  v("energy", p.energy);
  v("totalWasteEnergy", p.totalWasteEnergy);
  v("gameTimes", p.gameTimes);
  v("step", p.step);
  v("totalStep", p.totalStep);
  v("sceneIndex", p.sceneIndex);
  v("stepToGetExtraBonus", p.stepToGetExtraBonus);
  v("nextsigninDay", p.nextsigninDay);
  v("lastSigninDate", p.lastSigninDate);
  v("lastRevertEnergyDate", p.lastRevertEnergyDate);
  v("brickReward", p.brickReward);
  v("brickRewardGet", p.brickRewardGet);
  v("soundOn", p.soundOn);
  v("musicOn", p.musicOn);
  v("showExchange", p.showExchange);
  v("hasRateUs", p.hasRateUs);
  v("onLineIndex", p.onLineIndex);
  v("onLineTime", p.onLineTime);
  v("isOnLineGet", p.isOnLineGet);
  v("firstLoginTime", p.firstLoginTime);
  v("thowSieveTimes", p.thowSieveTimes);
  v("watchVideoTimes", p.watchVideoTimes);
  v("getCoinsTimes", p.getCoinsTimes);
  v("playScratchTimes", p.playScratchTimes);
  v("playWheelTimes", p.playWheelTimes);
  v("watchFreeDrawTimes", p.watchFreeDrawTimes);
  v("isLoginGetReward", p.isLoginGetReward);
  v("isThowSieveReward", p.isThowSieveReward);
  v("isWatchVideoReward", p.isWatchVideoReward);
  v("isGetCoinsReward", p.isGetCoinsReward);
  v("isPlayScratchReward", p.isPlayScratchReward);
  v("isPlayWheelReward", p.isPlayWheelReward);
  v("isWatchFreeDraw", p.isWatchFreeDraw);
  v("freeDrawVideoNum", p.freeDrawVideoNum);
  v("freeDrawNewDateNum", p.freeDrawNewDateNum);
  v("freeDrawOldDateNum", p.freeDrawOldDateNum);
  v("freeDrawDateTime", p.freeDrawDateTime);
  v("freeDrawRaffleCode", p.freeDrawRaffleCode);
  v("isFreeDrawTimeEnd", p.isFreeDrawTimeEnd);
  v("getFreeDrawTime", p.getFreeDrawTime);
  v("freeDrawOldRaffleCode", p.freeDrawOldRaffleCode);
  v("freeDrawHistoryNum", p.freeDrawHistoryNum);
  v("freeDrawNewLabel", p.freeDrawNewLabel);
  v("freeDrawOldLabel", p.freeDrawOldLabel);
  v("freeDrawOverTime", p.freeDrawOverTime);
  v("dividendDiceNum", p.dividendDiceNum);
  v("dividendTotalDiceNum", p.dividendTotalDiceNum);
  v("dividendEveryDayCash", p.dividendEveryDayCash);
  v("onClickScratchButton", p.onClickScratchButton);
  v("onClickWheelButton", p.onClickWheelButton);
  v("onClickSignButton", p.onClickSignButton);
  v("onClickDrawButton", p.onClickDrawButton);
  v("onClickTaskButton", p.onClickTaskButton);
  v("onClickOnLineButton", p.onClickOnLineButton);
  v("onClickSlotsButton", p.onClickSlotsButton);
  v("onClickDividendButton", p.onClickDividendButton);
  v("useScratchAnalysis", p.useScratchAnalysis);
  v("useWheelAnalysis", p.useWheelAnalysis);
  v("useSlotsAnalysis", p.useSlotsAnalysis);
  v("useSignInAnalysis", p.useSignInAnalysis);
  v("useTaskAnalysis", p.useTaskAnalysis);
  v("useTaskRollAnalysis", p.useTaskRollAnalysis);
  v("useTaskVideoAnalysis", p.useTaskVideoAnalysis);
  v("useTaskCoinAnalysis", p.useTaskCoinAnalysis);
  v("useTaskScratchAnalysis", p.useTaskScratchAnalysis);
  v("useTaskWheelAnalysis", p.useTaskWheelAnalysis);
  v("useTaskFreeAnalysis", p.useTaskFreeAnalysis);
  v("useDrawAnalysis", p.useDrawAnalysis);
  v("guideStepNum", p.guideStepNum);
  v("clickRollTime", p.clickRollTime);
  // The daily-task goals are saved along with the counters and claim flags, so GetDialyTaskRP
  // compares against the same goals after a restart.
  v("taskDrawTime", p.taskDrawTime);
  v("taskWheelTime", p.taskWheelTime);
  v("taskScratchTime", p.taskScratchTime);
  v("taskCoinTime", p.taskCoinTime);
  v("taskVideoTime", p.taskVideoTime);
  v("taskRollDiceTime", p.taskRollDiceTime);
}

// Holds only a reference, so what is written stays in the caller's BinaryWriter after this visitor
// is gone.
struct Writer {
  engine::BinaryWriter& w;
  template <class T>
  void operator()(const char* name, const T& field) {
    w.Member(name, field);
  }
};

struct Reader {
  const engine::BinaryReader& r;
  std::string badMember;  // first member found with an unexpected type

  // A member missing from the file keeps the field's value.
  template <class T>
  void operator()(const char* name, T& field) {
    const engine::MemberValue* stored = r.Find(name);
    if (!stored) return;
    // The stored type must be exactly the field's type, with no conversion: an int32 stored for a
    // float field counts as a mismatch. The walk goes on after one, so later fields are still
    // filled.
    if (const T* value = std::get_if<T>(stored)) {
      field = *value;
    } else if (badMember.empty()) {
      badMember = name;
    }
  }
};

}  // namespace

// The last sign-in is set to yesterday, so CheckCanSignin can accept a new player on the first
// day. The refill time lies 899 seconds back, so that much of the first energy period already
// counts as waited. The remaining members keep their default values.
PlayerInfo PlayerInfo::Fresh(engine::DateTime now, int32_t stepToGetExtraBonus) {
  PlayerInfo p;
  p.stepToGetExtraBonus = stepToGetExtraBonus;
  p.lastSigninDate = now.AddDays(-1);
  p.lastRevertEnergyDate = now.AddSeconds(-899);
  return p;
}

std::string PlayerInfo::Serialize() const {
  engine::BinaryWriter w;
  VisitMembers(*this, Writer{w});
  return w.Finish();
}

// `out` should already hold usable defaults, since members missing from the bytes are not touched.
// If parsing fails it is unchanged, but after a type mismatch the matching members have been
// overwritten, so the caller should discard it when this returns false.
bool PlayerInfo::Deserialize(std::string_view bytes, PlayerInfo& out, std::string* error) {
  auto reader = engine::BinaryReader::Parse(bytes, error);
  if (!reader) return false;
  // A named visitor is passed, not a temporary, because badMember is read after the walk.
  Reader visit{*reader, {}};
  VisitMembers(out, visit);
  if (!visit.badMember.empty()) {
    // The caller may pass no error text; the result is false either way.
    if (error) {
      auto type = reader->TypeOf(visit.badMember);
      *error = "saved record: member '" + visit.badMember + "' is stored as " +
               (type ? engine::MemberTypeName(*type) : "nothing");
    }
    return false;
  }
  return true;
}
