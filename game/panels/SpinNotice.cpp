/*
 * Runs a ticker of notice lines whose IDs are made up from random draws and whose amounts come
 * from the game's own values, not from players' results. Start fills both lines and sets a timer;
 * TimerShowNotice sends a line towards kEndX; when the move is done, MoveTo's handler puts it back
 * at the start, gives it new words and sets the next timer. Each round thus starts the next.
 */
#include "game/panels/SpinNotice.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/panels/Panel_Game.h"

namespace {

constexpr std::string_view kWordChars =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Sets y and z to 0 as well, so a line keeps no offset of its own.
void PutAtStart(engine::Object& o) {
  o.GetTransform().SetLocalPosition({SpinNotice::kStartX, 0, 0});
}

// Room for a text at its font size: the font's characters are at most about 0.62 of its size
// wide (the texts sit at the left of their room, so a little to spare shows as nothing).
float TextWidth(const engine::Text& t) {
  // For example, 20 characters at size 30 get 372. size() counts bytes, so text beyond ASCII gets
  // more room than it needs.
  return static_cast<float>(t.text.size()) * static_cast<float>(t.fontSize) * 0.62f;
}

}  // namespace

// Range leaves out its upper bound, so the index stays within kWordChars. An n of 0 or less gives
// an empty word.
std::string SpinNoticeNode::RandomWord(int n) {
  std::string out;
  engine::Random& rnd = GetWorld().DecorRand();
  for (int i = 0; i < n; ++i)
    out += kWordChars[static_cast<std::size_t>(rnd.Range(0, static_cast<int>(kWordChars.size())))];
  return out;
}

std::string SpinNoticeNode::GetEmail() {
  const std::string head = RandomWord(2);
  const std::string tail = RandomWord(1);
  const int domain = GetWorld().DecorRand().Range(0, static_cast<int>(EMAIL_SUFFIX.size()));
  return "Congratulations! ID:" + head + "****" + tail + "@" +
         EMAIL_SUFFIX[static_cast<std::size_t>(domain)];
}

void SpinNoticeNode::UpdateData() {
  engine::World& world = GetWorld();
  lineKind = world.DecorRand().Range(0, 2);
  world.GetLog().Info("-------------播放一次 " + std::to_string(lineKind));
  if (lineKind == 1) {
    const float pool = GameManager::Instance ? GameManager::Instance->GetDividendEveryDayCash() : 0;
    world.GetLog().Info("GameManager ===============" + Panel_Game::ShortestText(pool));
    if (contentTxt) contentTxt->text = GetEmail() + " successfully grabbed the dividend and gained";
    if (moneyTxt) moneyTxt->text = "$ " + Panel_Game::ShortestText(pool) + " income!";
  } else {
    if (contentTxt) contentTxt->text = GetEmail() + " successfully exchanged";
    // An icon and its amount are one pair: only indexes both lists hold are drawn.
    const std::size_t pairs = std::min(sprites.size(), moneyValues.size());
    // Stays when there are no pairs and for any noticeType but 0. With 3 sprites and 5 amounts,
    // pairs is 3 and the draw is 0 to 2.
    std::string money = "$ 100";
    if (pairs > 0) {
      const auto i = static_cast<std::size_t>(world.DecorRand().Range(0, static_cast<int>(pairs)));
      if (iconImg) iconImg->sprite = sprites[i];
      if (noticeType == 0) money = "$ " + std::to_string(moneyValues[i]) + " dollars!";
    }
    if (moneyTxt) moneyTxt->text = money;
  }
  FitRow();
}

// Runs after the words are set, since the widths come from them; the rebuild comes last so that
// the row is laid out with the new widths at once.
void SpinNoticeNode::FitRow() {
  for (const engine::Ref<engine::Text>& t : {contentTxt, moneyTxt}) {
    if (!t) continue;
    engine::Transform& tr = t->GetTransform();
    tr.SetSizeDelta({TextWidth(*t), tr.SizeDelta().y});
  }
  if (rect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect->GetTransform());
}

void SpinNotice::Start() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  if (node1) PutAtStart(node1->GetObject());
  if (node1) node1->UpdateData();
  if (node2) node2->UpdateData();
  Invoke("TimerShowNotice", kPauseSeconds, [this] { TimerShowNotice(); });
}

void SpinNotice::TimerShowNotice() {
  if (!node1 || !node2) return;
  const bool firstAtEnd = node1->GetTransform().LocalPosition().x == kEndX;
  SpinNoticeNode& mover = firstAtEnd ? *node2 : *node1;
  SpinNoticeNode& other = firstAtEnd ? *node1 : *node2;
  MoveTo(mover, kEndX);
  PutAtStart(other.GetObject());
}

void SpinNotice::MoveTo(SpinNoticeNode& node, float x) {
  // The reference is tested when the move ends, as the line may be gone by then; in that case no
  // further timer is set.
  engine::Ref<SpinNoticeNode> line = &node;
  const float from = node.GetTransform().LocalPosition().x;
  engine::Tween t = engine::LocalMoveX(this, &node.GetObject(), x, kMoveSeconds);
  t.SetEase(engine::Ease::Linear).OnComplete([this, line, from] {
    GetWorld().GetLog().Info("----------------1111111 = " + Panel_Game::ShortestText(from));
    if (!line) return;
    PutAtStart(line->GetObject());
    line->UpdateData();
    Invoke("TimerShowNotice", kPauseSeconds, [this] { TimerShowNotice(); });
  });
}
