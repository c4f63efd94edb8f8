// The lucky draw's row views: a dial cell, the prize row, the task rows of its two lists and a
// sign-board day. Each is a small component whose fields its template sets; LD_Main fills
// and refreshes them and hands each task row the operation that pays its claim.
#pragma once

#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

// One cell of the dial: its background (lit or not), its icon and its caption.
class LD_Main_DialItem : public engine::Component {
 public:
  engine::Ref<engine::Image> img_bg;
  engine::Ref<engine::Image> img_icon;
  engine::Ref<engine::Text> text_des;

  void Init(engine::SpritePtr icon, const std::string& des, engine::SpritePtr background);
  void SetBackground(engine::SpritePtr background);
};

// The phone against the fragments held; its exchange button is wired to an action that the
// panel gives (one that grants nothing).
class LD_Main_PrizeItem : public engine::Component {
 public:
  engine::Ref<engine::Image> img_icon;
  engine::Ref<engine::Text> text_des;
  engine::Ref<engine::Text> text_num;
  engine::Ref<engine::Slider> slider_progress;
  engine::Ref<engine::Button> btn_exchange;
  engine::Ref<engine::Text> text_exchange;

  int needNum = 0;                // tenths of a fragment
  std::function<int()> progress;  // the fragments held, in tenths

  void Init(engine::SpritePtr icon, const std::string& name, int need,
            const std::string& exchangeText, std::function<void()> exchangeAction,
            std::function<int()> progressSource);
  // Count text ("3.1/10") and bar; the button keeps the state Init gave it.
  void UpdateNum();

 private:
  float ShowProgress();
};

// What the two task lists' rows share: a row text with its progress while below the target, a
// reward text, and a button whose sprite shows open or done. The claim operation takes the
// claimed flag and returns the new one.
class LD_Main_TaskItem : public engine::Component {
 public:
  engine::Ref<engine::Text> text_des;
  engine::Ref<engine::Text> text_reward;
  engine::Ref<engine::Text> text_btn;
  engine::Ref<engine::Button> btn_exchange;
  engine::Ref<engine::Image> img_btn;

  engine::SpritePtr sp_open, sp_done;
  std::string des;
  int target = 0;
  bool claimed = false;
  std::function<int()> progress;
  std::function<bool(bool)> claim;

  void Awake() override;
  virtual void OnExchangeClick();
  // Row text and button for the count now.
  virtual void UpdateTaskState();

  // "Roll 5 times(0/5)" below the target, the row text alone from it on.
  std::string RowText(int count) const;

 protected:
  void Keep(engine::SpritePtr open, engine::SpritePtr done, const std::string& rowText,
            const std::string& rewardText, int rowTarget, std::function<bool(bool)> claimOp,
            std::function<int()> progressSource, bool isClaimed);
  int Count() const { return progress ? progress() : 0; }
  void SetButtonSprite(bool done);
};

// A more-tickets row; the watch-video row among them pays through a rewarded video and stays
// open until its count reaches the target.
class LD_Main_MoreTimesItem : public LD_Main_TaskItem {
 public:
  bool isWatchVideo = false;

  void Init(engine::SpritePtr open, engine::SpritePtr done, const std::string& rowText,
            const std::string& rewardText, const std::string& buttonText, int current,
            int rowTarget, std::function<bool(bool)> claimOp, std::function<int()> progressSource,
            bool isClaimed, bool watchVideo);
  void UpdateTaskState() override;
  void OnExchangeClick() override;
  void OnVideoRewarded();
};

// A more-fragments row: like an ordinary more-tickets row, its button text hidden once claimed.
class LD_Main_MoreDebrisItem : public LD_Main_TaskItem {
 public:
  void Init(engine::SpritePtr open, engine::SpritePtr done, const std::string& rowText,
            const std::string& rewardText, const std::string& buttonText, int rowTarget,
            std::function<bool(bool)> claimOp, std::function<int()> progressSource, bool isClaimed);
  void OnExchangeClick() override;
};

// One day of the sign board.
class LD_Main_SignItem : public engine::Component {
 public:
  engine::Ref<engine::Image> img_icon;
  engine::Ref<engine::Image> img_bg;
  engine::Ref<engine::Text> text_day;
  engine::Ref<engine::Text> text_rewardDes;
  bool isSigned = false;

  void Init(engine::SpritePtr icon, engine::SpritePtr background, const std::string& day,
            const std::string& reward, bool signedDay);
};

// Asks the ads front for a rewarded video whose reward reaches `owner` only while it exists.
// Without an ads front: "<context> Error : no ads front." and nothing is asked.
void LD_RequestRewardVideo(engine::Component& owner, const char* context,
                           std::function<void()> onRewarded, const std::string& des,
                           const std::string& placement);
