// The board screen's new-player guide and its dividend collect box: the first-run mark, the
// guide player test, the hand that points at the roll button, the day's dividend pool, the
// collect box's bar and its claim, which flies a coin stack to the dividend button and opens
// the Kestrel dividend pop-up.
#include <array>
#include <charconv>
#include <cstdio>
#include <string>

#include "engine/core/ParseNumber.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_PopPanelType.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/panels/Panel_Game.h"

namespace {

// Read in InitGuideAndCollect and UpdateGuidePanel. "1" lets the collect box open on a new day and
// hides the guide panel; a missing mark or "0" keeps the guide in play.
constexpr const char* kShowGuideKey = "is_show_guide";
constexpr const char* kNewGameKey = "is_new_game";
// The test is strict: 6599 is guided, 6600 is not.
constexpr int kGuideCashLimit = 6600;  // cents: a player below this is led by the guide
// The divisor that turns dividendShown into the slider's value, so 41 is a full bar and 10 about
// 0.24.
constexpr float kDividendRolls = 41;

void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

// Without a format or precision, to_chars writes the fewest digits that read back as the same
// float, so 205.5 gives "205.5" and not "205.50".
std::string Panel_Game::ShortestText(float v) {
  std::array<char, 32> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  if (ec != std::errc{}) return "0";
  return std::string(buf.data(), end);
}

// Rounds by way of text: 207.456 becomes "207.46" and is parsed back to the nearest float, which
// ShortestText then prints without stray digits. If the parse fails, the value comes back
// unrounded.
float Panel_Game::RoundToCents(float v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  float rounded = v;
  if (!engine::ParseNumber(text, rounded)) return v;
  return rounded;
}

void Panel_Game::InitGuideAndCollect() {
  engine::World& world = GetWorld();
  GameManager* game = GameManager::Instance;
  if (!game) return;
  const std::string showGuide = world.Get<engine::KeyValueStore>().GetString(kShowGuideKey, "");
  world.GetLog().Info(std::string("GameManager.Instance.NewTomorrowTime ") +
                      (game->NewTomorrowTime ? "True" : "False") + "----" + showGuide);
  // With any mark other than "1" the collect box is not touched and keeps the state it already
  // had.
  if (showGuide == "1") Show(CollectPanel, game->NewTomorrowTime);
  Show(FlyCoin, false);
  InitGuideStep();
  OnPlayAnimHander();
}

void Panel_Game::InitGuideStep() {
  engine::World& world = GetWorld();
  GameManager* game = GameManager::Instance;
  if (!game) return;
  auto& kv = world.Get<engine::KeyValueStore>();
  // The default is empty, so a key that was never written and one holding an empty text both count
  // as a new player.
  const std::string entry = kv.GetString(kNewGameKey, "");
  if (entry.empty()) {
    world.GetLog().Info("--------------是新手----------------");
    world.GetLog().Info(entry);
    world.GetLog().Info("现金 ========" + std::to_string(game->GetCash()));
    // From here on the key is no longer empty, so UpdateGuidePanel depends on the roll count alone
    // once its first test passes.
    kv.SetString(kNewGameKey, "0");
  } else {
    world.GetLog().Info("--------------不是新手----------------");
  }
  // Decided by cash and not by the new-game mark, so a returning player who is short of cash is
  // led again, from step 0.
  game->isGuidePlayer = game->GetCash() < kGuideCashLimit;
  if (game->isGuidePlayer) game->SetGuideStepNum(0);
}

// Moves the hand to the roll button in 2 seconds, holds it for 1, puts it back and repeats without
// end.
void Panel_Game::OnPlayAnimHander() {
  if (!hander || !btn_Roll) return;
  // Taken before the tween moves the hand, because the callback returns it to this place on each
  // pass.
  const engine::Vec2 start = hander->GetTransform().AnchoredPosition();
  const engine::Vec2 roll = btn_Roll->GetTransform().AnchoredPosition();
  engine::Sequence s = engine::NewSequence(this);
  s.Append(engine::AnchorPos(this, hander.get(), roll + kHandPress, 2))
      .AppendInterval(1)
      .AppendCallback([this, start] {
        // The callback runs on every loop, long after the check at the top, so the reference is
        // tested again.
        if (hander) hander->GetTransform().SetAnchoredPosition(start);
      })
      .SetLoops(-1, engine::LoopType::Restart);
}

void Panel_Game::UpdateGuidePanel() {
  GameManager* game = GameManager::Instance;
  if (!game || !GuideoPanel) return;
  auto& kv = GetWorld().Get<engine::KeyValueStore>();
  const std::string showGuide = kv.GetString(kShowGuideKey, "");
  bool shown = false;
  // A player who has rolled once and has the new-game mark gets no panel; with no rolls yet, or no
  // mark, it shows. A mark such as "1" leaves it hidden in both cases.
  if (showGuide.empty() || showGuide == "0")
    shown = game->GetOnClickRollTime() <= 0 || kv.GetString(kNewGameKey, "").empty();
  Show(GuideoPanel, shown);
}

void Panel_Game::RefreshDividendCash() {
  engine::World& world = GetWorld();
  GameManager* game = GameManager::Instance;
  if (!game) return;
  float pool = game->GetDividendEveryDayCash();
  world.GetLog().Info("GameManager.Instance.GetDividendEveryDayCash() ==1===" + ShortestText(pool));
  // Zero stands for "not drawn yet". Any other amount is shown as it is, so repeated calls keep
  // the same pool.
  if (pool == 0) {
    // A new day's pool: drawn once, to the cent, and kept for the day.
    pool = RoundToCents(world.DecorRand().Range(200.0f, 220.99f));
    // The rounded amount is what gets stored, so the label and the saved pool agree.
    game->SetDividendEveryDayCash(pool);
    world.GetLog().Info("GameManager.Instance.GetDividendEveryDayCash() ===2==" +
                        ShortestText(pool));
    if (DescText) DescText->text = "Participate to collect bonus of $200!";
  }
  if (dividendCashText) dividendCashText->text = "$" + ShortestText(pool);
}

void Panel_Game::UpdateDividendSlider() {
  GameManager* game = GameManager::Instance;
  if (!game) return;
  // Updated even while the box is closed; dividendShown moves only while it is open, so the player
  // sees the bar climb after opening it.
  dividendTarget = static_cast<float>(game->GetDividendDiceNum());
  if (!CollectPanel || !CollectPanel->ActiveSelf()) return;
  // One step per call, and only upwards. The last step may carry it past the target by less than a
  // step.
  if (dividendShown < dividendTarget) dividendShown += dividendStep;
  if (scaleSlider) scaleSlider->SetValue(dividendShown / kDividendRolls);
}

void Panel_Game::OnCollectCloseClick() {
  PlayButtonSound();
  // Without this, the next InitGuideAndCollect with the mark at "1" would open the box again.
  if (GameManager::Instance) GameManager::Instance->NewTomorrowTime = false;
  Show(CollectPanel, false);
}

void Panel_Game::OnCollectClaimClick() {
  PlayButtonSound();
  Show(CollectPanel, false);
  Show(FlyCoin, true);
  FlyCoinsToDividend();
  // The pop-up follows at its own time, whether or not the coins are still flying.
  engine::Sequence s = engine::NewSequence(this);
  // The new-day flag is cleared when this timer fires, not at the click.
  s.AppendInterval(2.3).AppendCallback([] {
    if (GameManager::Instance) GameManager::Instance->NewTomorrowTime = false;
    if (KS_UIManager::Instance)
      KS_UIManager::Instance->ShowPopPanelAsync(KS_PopPanelType::Dividend);
  });
}

void Panel_Game::FlyCoinsToDividend() {
  GetWorld().GetLog().Info("Panel_Game FlyCoinsToDividend");
  // A second claim restarts the flight, so two routines never pull the same node.
  StopRoutine("FlyCoins");
  StartRoutine("FlyCoins", FlyCoins());
}

engine::Routine Panel_Game::FlyCoins() {
  if (!btn_dividend || !CoinsNode) {
    // The claim has already turned the coins on, so they must be hidden here or they would stay on
    // screen.
    Show(FlyCoin, false);
    co_return;
  }
  co_await engine::NextFrame();
  // The objects can go away while the routine is suspended, so references are tested again after
  // the waits.
  if (!CoinsNode) co_return;
  CoinsNode->GetTransform().SetLocalPosition({0, 0, 0});
  co_await engine::WaitGame(0.4);
  if (!btn_dividend || !CoinsNode) co_return;
  // Read once: the coins head for where the button stood at this moment.
  const engine::Vec3 target = btn_dividend->GetTransform().Position();
  while (CoinsNode) {
    engine::Transform& t = CoinsNode->GetTransform();
    const engine::Vec3 at = t.Position();
    // Covers a tenth of the remaining way each frame: 100 units become 90, then 81, and fall under
    // 0.1 after 66 frames. The flight therefore lasts longer at a lower frame rate.
    const engine::Vec3 next = at + (target - at) * 0.1f;
    t.SetPosition(next);
    // Each step leaves nine tenths of the distance, so the loop needs this threshold to end.
    if ((target - next).Length() < 0.1f) break;
    co_await engine::NextFrame();
  }
  Show(FlyCoin, false);
}

void Panel_Game::OnAnimCashToDividend() {
  KS_Manager* ks = KS_Manager::Instance;
  // Everything the flight needs is checked first; without Get_Save_PackB nothing flies.
  if (!ks || !ks->Get_Save_PackB() || !KS_UIManager::Instance || !flyPos) return;
  KS_UIManager::Instance->FlyEffectTo_MenuTarget(flyPos->GetTransform().Position(),
                                                 KS_FlyRewardType::DiceImg, 1);
}
