/*
 * Fills and refreshes the lucky draw's row views and sends their taps on to operations supplied by
 * the owner. An Init stores the row's data first and then draws from it, and later refreshes ask
 * the stored progress function for the current count. A task row's tap goes through the claim
 * operation, whose result becomes the row's claimed flag; a watch-video row first goes through the
 * ads front and claims only from the reward callback. Scene references are tested before use, so a
 * template may leave some of them unset.
 */
#include "game/luckydraw/LD_Items.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"
#include "game/ads/AnalysisManager.h"
#include "game/luckydraw/LD_Main.h"

namespace {

void SetShown(engine::Text* text, bool shown) {
  if (text) text->GetObject().SetActive(shown);
}

}  // namespace

// Returns nothing, so a caller cannot tell a refused request from one that is waiting; whatever
// depends on the video having been watched belongs in onRewarded.
void LD_RequestRewardVideo(engine::Component& owner, const char* context,
                           std::function<void()> onRewarded, const std::string& des,
                           const std::string& placement) {
  Ads* ads = Ads::_instance;
  if (!ads) {
    owner.GetWorld().GetLog().Error(std::string(context) + " Error : no ads front.");
    return;
  }
  // False only says the front is waiting for a video; with a click count of 0 it gives up
  // silently, and the reward never reaches a row or panel that is gone.
  (void)ads->ShowRewardVideo(engine::WhileAlive(owner, std::move(onRewarded)), 0, des, placement);
}

// ------------------------------------------------------------------ dial cell

void LD_Main_DialItem::Init(engine::SpritePtr icon, const std::string& des,
                            engine::SpritePtr background) {
  if (img_icon) img_icon->sprite = std::move(icon);
  if (text_des) text_des->text = des;
  SetBackground(std::move(background));
}

void LD_Main_DialItem::SetBackground(engine::SpritePtr background) {
  if (img_bg) img_bg->sprite = std::move(background);
}

// ------------------------------------------------------------------ prize row

void LD_Main_PrizeItem::Init(engine::SpritePtr icon, const std::string& name, int need,
                             const std::string& exchangeText, std::function<void()> exchangeAction,
                             std::function<int()> progressSource) {
  if (img_icon) img_icon->sprite = std::move(icon);
  if (text_des) text_des->text = name;
  if (text_exchange) text_exchange->text = exchangeText;
  // needNum and progress have to be in place before ShowProgress runs below, since it reads both.
  needNum = need;
  progress = std::move(progressSource);
  const float value = ShowProgress();
  if (btn_exchange) {
    // Equal counts divide to exactly 1.0f, so 100 of 100 opens the button while 99 of 100 leaves
    // it closed.
    btn_exchange->interactable = value == 1.0f;
    // Clearing first keeps a second Init from stacking another action on the same button.
    btn_exchange->RemoveAllListeners();
    if (exchangeAction) btn_exchange->AddListener(std::move(exchangeAction));
  }
}

void LD_Main_PrizeItem::UpdateNum() {
  ShowProgress();
}

// Both numbers are tenths: 31 held of 100 needed shows "3.1/10" and sets the bar to 0.31. The
// slider's own reading is returned when there is one, so Init judges by what the bar shows.
float LD_Main_PrizeItem::ShowProgress() {
  const int count = progress ? progress() : 0;
  if (text_num)
    text_num->text =
        LD_Main::Get_LD_PhoneDebris_ShowStr(count) + "/" + std::to_string(needNum / 10);
  // A need of zero or less gives an empty bar instead of a division by zero.
  const float value = needNum > 0 ? static_cast<float>(count) / static_cast<float>(needNum) : 0.0f;
  if (slider_progress) {
    slider_progress->SetValue(value);
    return slider_progress->Value();
  }
  return value;
}

// ------------------------------------------------------------------ task rows

void LD_Main_TaskItem::Awake() {
  // The call is virtual, so one listener added here reaches the override of the derived row. Init
  // adds none, and filling a row again does not double its taps.
  if (btn_exchange) btn_exchange->AddListener([this] { OnExchangeClick(); });
}

std::string LD_Main_TaskItem::RowText(int count) const {
  if (count < target) return des + "(" + std::to_string(count) + "/" + std::to_string(target) + ")";
  return des;
}

// Stores what the refreshes and the tap need but draws only the reward text. The derived Init
// calls it first, because RowText, Count and the button state read these fields.
void LD_Main_TaskItem::Keep(engine::SpritePtr open, engine::SpritePtr done,
                            const std::string& rowText, const std::string& rewardText,
                            int rowTarget, std::function<bool(bool)> claimOp,
                            std::function<int()> progressSource, bool isClaimed) {
  sp_open = std::move(open);
  sp_done = std::move(done);
  des = rowText;
  target = rowTarget;
  claim = std::move(claimOp);
  progress = std::move(progressSource);
  claimed = isClaimed;
  if (text_reward) text_reward->text = rewardText;
}

void LD_Main_TaskItem::SetButtonSprite(bool done) {
  if (img_btn) img_btn->sprite = done ? sp_done : sp_open;
}

void LD_Main_TaskItem::UpdateTaskState() {
  const int count = Count();
  if (text_des) text_des->text = RowText(count);
  // The count alone decides here; whether a claim still pays is left to the claim operation, which
  // receives the claimed flag.
  if (btn_exchange) btn_exchange->interactable = count >= target;
}

void LD_Main_TaskItem::OnExchangeClick() {
  // Without a claim operation the flag keeps its value and the sprite is simply redrawn.
  if (claim) claimed = claim(claimed);
  SetButtonSprite(claimed);
}

void LD_Main_MoreTimesItem::Init(engine::SpritePtr open, engine::SpritePtr done,
                                 const std::string& rowText, const std::string& rewardText,
                                 const std::string& buttonText, int current, int rowTarget,
                                 std::function<bool(bool)> claimOp,
                                 std::function<int()> progressSource, bool isClaimed,
                                 bool watchVideo) {
  Keep(std::move(open), std::move(done), rowText, rewardText, rowTarget, std::move(claimOp),
       std::move(progressSource), isClaimed);
  isWatchVideo = watchVideo;
  if (text_des) text_des->text = RowText(current);
  SetShown(text_btn.get(), !claimed);
  if (text_btn) text_btn->text = buttonText;
  if (isWatchVideo) {
    // The two kinds of row open at opposite ends. With a target of 3 the watch-video row can be
    // tapped at counts 0 to 2 and shows done at 3, while an ordinary row opens only once its
    // target is reached.
    SetButtonSprite(current >= target);
    if (btn_exchange) btn_exchange->interactable = current < target;
    if (text_btn) text_btn->text = "Watch";
  } else {
    SetButtonSprite(claimed);
    if (btn_exchange) btn_exchange->interactable = current >= target;
    if (text_btn) text_btn->text = "Get";
  }
}

void LD_Main_MoreTimesItem::UpdateTaskState() {
  if (!isWatchVideo) {
    LD_Main_TaskItem::UpdateTaskState();
    return;
  }
  const int count = Count();
  if (text_des) text_des->text = RowText(count);
  const bool open = count < target;
  if (btn_exchange) btn_exchange->interactable = open;
  if (text_btn) text_btn->text = open ? "Watch" : "";
  SetButtonSprite(!open);
}

void LD_Main_MoreTimesItem::OnExchangeClick() {
  if (isWatchVideo) {
    // Nothing is claimed at the tap: the claim waits for OnVideoRewarded. Capturing this is
    // covered by passing the row as owner, which ties the callback to its lifetime.
    LD_RequestRewardVideo(
        *this, "LD_Main_MoreTimesItem", [this] { OnVideoRewarded(); }, "draw phone watch ad task",
        "DrawPhone");
    return;
  }
  LD_Main_TaskItem::OnExchangeClick();
  if (text_btn) text_btn->text = "";
}

void LD_Main_MoreTimesItem::OnVideoRewarded() {
  if (AnalysisManager::Instance) AnalysisManager::Instance->LogEvent("draw phone watch ad task");
  // The row's text and button are not redrawn here; UpdateTaskState shows the new count.
  if (claim) claimed = claim(claimed);
}

void LD_Main_MoreDebrisItem::Init(engine::SpritePtr open, engine::SpritePtr done,
                                  const std::string& rowText, const std::string& rewardText,
                                  const std::string& buttonText, int rowTarget,
                                  std::function<bool(bool)> claimOp,
                                  std::function<int()> progressSource, bool isClaimed) {
  // Keep must come first, as Count calls the progress function it stores.
  Keep(std::move(open), std::move(done), rowText, rewardText, rowTarget, std::move(claimOp),
       std::move(progressSource), isClaimed);
  const int count = Count();
  if (text_des) text_des->text = RowText(count);
  if (text_btn) text_btn->text = buttonText;
  SetShown(text_btn.get(), !claimed);
  SetButtonSprite(claimed);
  if (btn_exchange) btn_exchange->interactable = count >= target;
}

void LD_Main_MoreDebrisItem::OnExchangeClick() {
  LD_Main_TaskItem::OnExchangeClick();
  // Runs after the base handler because it reads the claimed flag that handler has just updated.
  SetShown(text_btn.get(), !claimed);
}

// ------------------------------------------------------------------ sign-board day

void LD_Main_SignItem::Init(engine::SpritePtr icon, engine::SpritePtr background,
                            const std::string& day, const std::string& reward, bool signedDay) {
  isSigned = signedDay;
  if (img_icon) {
    img_icon->sprite = std::move(icon);
    // A signed day hides its icon object altogether, whatever sprite was passed for it.
    img_icon->GetObject().SetActive(!signedDay);
  }
  if (img_bg) img_bg->sprite = std::move(background);
  if (text_day) text_day->text = day;
  if (text_rewardDes) text_rewardDes->text = reward;
}
