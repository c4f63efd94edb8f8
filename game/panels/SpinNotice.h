// The withdrawal-notice ticker on the board screen: made-up lines (a masked address and the
// day's dividend pool or an exchange amount) scroll from right to left one after another. No
// line comes from a server. `SpinNotice` runs the ticker; `SpinNoticeNode` is one line.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class SpinNoticeNode : public engine::Component {
 public:
  // Public webmail domains the made-up addresses end in.
  static constexpr std::array<const char*, 8> EMAIL_SUFFIX = {
      "gmail.com", "yahoo.com",  "outlook.com", "hotmail.com",
      "aol.com",   "icloud.com", "mail.com",    "gmx.com"};

  engine::Ref<engine::Text> contentTxt;
  engine::Ref<engine::Image> iconImg;
  engine::Ref<engine::Text> moneyTxt;
  engine::Ref<engine::Object> rect;        // the line's row, laid out again after each fill
  std::vector<engine::SpritePtr> sprites;  // prize icons
  std::vector<int> moneyValues;            // the amount paired with each icon
  int noticeType = 0;                      // not 0: every exchange line shows "$ 100"
  int lineKind = 0;                        // 1: a dividend line, 0: an exchange line

  // Fills the line with a new made-up notice and fits the row to its texts.
  void UpdateData();
  // "Congratulations! ID:" + two characters + "****" + one + "@" + a domain.
  std::string GetEmail();
  // n characters drawn from 0-9, a-z, A-Z; empty for n <= 0.
  std::string RandomWord(int n);

 private:
  void FitRow();
};

class SpinNotice : public engine::Component {
 public:
  static constexpr float kStartX = 1379;  // where a line waits, right of the screen
  static constexpr float kEndX = -1530;   // where a line's move ends, left of the screen
  static constexpr double kMoveSeconds = 40;
  static constexpr double kPauseSeconds = 1;

  engine::Ref<SpinNoticeNode> node1, node2;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void Start() override;
  // Starts the next pass: a line moves across while the other waits at the start.
  void TimerShowNotice();
  // Moves a line to a local x; at the end it is refilled and the next pass is due.
  void MoveTo(SpinNoticeNode& node, float x);
};
