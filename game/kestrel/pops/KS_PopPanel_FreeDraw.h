// The free raffle: rounds of twelve hours in which every rewarded video gives one raffle code,
// at most six a round. When a round's time is up a winning number is drawn, the round's codes
// become the history and the result panel opens; closing it starts the next round. Codes are
// never compared with the winning number and the raffle pays nothing. The round lives in the
// player record, its start in "KS_FreeDrawLockDate", so it goes on across restarts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "engine/time/DateTime.h"
#include "game/kestrel/core/KS_UIBase.h"

namespace engine {
class Button;
class Image;
class Object;
class SpriteAtlas;
class Text;
}  // namespace engine

class GameManager;

// The raffle's texts and clock, free of any panel so that they can be checked on their own.
namespace KS_Raffle {

inline constexpr int kRoundSeconds = 43200;  // twelve hours
inline constexpr int kMaxCodes = 6;
inline constexpr int kCodeDigits = 8;  // drawn after the year's four

// A stored or made code text: exactly twelve decimal digits. Anything else gives none.
std::optional<int64_t> ParseCode(std::string_view text);
// A code as the player sees it: twelve digits, the year's leading zeros kept.
std::string CodeText(int64_t code);
// Whether a code has the raffle's form: twelve digits, the last eight all different.
bool IsRaffleCode(int64_t code);

// The round label: month and day as two digits each, then "0" and the period digit.
std::string RoundLabel(const engine::DateTime& today, int period);
// Whether `label` is a round label given on `day`'s month and day (either period).
bool IsLabelOf(std::string_view label, const engine::DateTime& day);

// Where a round stands at `now`, given its start.
struct RoundClock {
  bool over = false;     // its twelve hours have passed
  int wholeSeconds = 0;  // the countdown's start: whole seconds left before the last one
  double lastWait = 0;   // with no whole second left: the real seconds until the end
};
// A start later than now (a clock set back) counts as a round that has just begun, so the
// countdown never reads more than twelve hours.
RoundClock ClockAt(const engine::DateTime& start, const engine::DateTime& now);

}  // namespace KS_Raffle

class KS_PopPanel_FreeDraw : public KS_UIBase {
 public:
  static constexpr const char* kCountdownRoutine = "StartCountdown";

  // --- set in the template ---
  engine::Ref<engine::Button> btn_close;
  engine::Ref<engine::Button> btn_video;                   // one more code for a video
  engine::Ref<engine::Text> raffleCode;                    // "n/6"
  std::vector<engine::Ref<engine::Image>> myRaffleImg;     // the round's six code slots
  std::vector<engine::Ref<engine::Text>> myRaffleCodeNum;  // their texts
  engine::Ref<engine::Text> historyTitle;
  engine::Ref<engine::Text> systemDrawNum;            // the last round's winning number
  engine::Ref<engine::Object> failedImg;              // the history's not-won mark
  std::vector<engine::Ref<engine::Text>> myNumsList;  // the last round's codes
  engine::Ref<engine::Text> text_lockTime;            // the round countdown
  engine::Ref<engine::Text> DateTitle;                // the current round's label
  engine::Ref<engine::Object> GetPanelObj;            // the got-a-code panel
  engine::Ref<engine::Button> get_closeBtn;
  engine::Ref<engine::Button> get_goRaffle;
  engine::Ref<engine::Text> get_timeLock;
  engine::Ref<engine::Text> get_raffleCode;
  engine::Ref<engine::Object> FailedPanel;  // the round's result
  engine::Ref<engine::Button> failed_CloseBtn;
  engine::Ref<engine::Button> failed_TryBtn;
  engine::Ref<engine::Object> BlackBG;       // behind the got-a-code and result panels
  engine::Ref<engine::Object> historyEmpty;  // the note shown while there is no last round

  // --- the panel's own state ---
  int adClicks = 0;  // the round's code count as this panel holds it
  const engine::SpriteAtlas* drawAtlas = nullptr;
  engine::SpritePtr videoOffSprite, videoOnSprite, codeFilledSprite, codeEmptySprite;
  std::vector<int> drawList;        // the digits drawn for the code being made
  std::vector<int64_t> codeBuffer;  // the round's codes on their way to the history
  std::string lastCodeText;
  int64_t lastCode = 0;
  int drawAnalysisCount = 0;

  void OnInit() override;
  engine::Sequence OnEnter() override;
  engine::Sequence OnExit() override;
  void OnPause() override;
  void OnResume() override {}
  void OnApplicationPause(bool paused) override;

  // --- buttons ---
  void OnCloseClick();
  void OnDrawVideoClick();
  void CloseGotCodePanel();
  void CloseFailedPanel();
  // The video's reward: one more code.
  void AddDrawCode();

  // --- the round ---
  // Starts a round when none is under way, then counts down what is left of it or ends it.
  void CheckRound();
  void StartRoundIfIdle();
  void EndRound();
  void MakeDrawCode();
  void UpdateRoundLabel();
  void ShowMyCodes();
  void ShowLastCode();
  void ShowHistory();
  // (Re)starts the countdown routine by name with the whole seconds left.
  void StartCountdown(int seconds);
  engine::Routine FreeDrawCountdownRoutine(int seconds);
  // Less than a whole second left: waits it out and ends the round.
  engine::Routine LastSecondRoutine(double seconds);

  // The round ended and its result has not been closed yet.
  bool RoundAwaitsResult() const;

 private:
  void ShowCountdownTexts(int seconds);
  void ShowResultPanel();
  void SetVideoButton(bool on);
  static void SetShown(const engine::Ref<engine::Object>& o, bool shown);
  static GameManager* GM();
};
