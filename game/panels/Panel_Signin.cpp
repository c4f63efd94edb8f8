/*
 * Draws the week from the record's next sign-in day and turns today's entry into a pending reward
 * for the reward panel. Both claims meet in HandOver: the video passes through WheelRoutine with
 * the day's multiple, no-thanks goes there directly with 1. HandOver must run before the reward
 * panel is shown, as that panel copies the values when it enters. spinning stays up from the
 * video's reward to the wheel's end and locks the buttons, and claims ask CanSignToday afresh
 * instead of using the field set at enter.
 */
#include "game/panels/Panel_Signin.h"

#include <algorithm>
#include <charconv>

#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AnalysisManager.h"
#include "game/core/GameManager.h"
#include "game/panels/DailyReward.h"
#include "game/panels/PanelManager.h"

namespace {

// A missing atlas gives a null sprite, so OnInit can go on after its error line.
engine::SpritePtr SpriteOf(const engine::SpriteAtlas* atlas, const char* name) {
  return atlas ? atlas->GetSprite(name) : nullptr;
}

}  // namespace

// Shortest can mean scientific form: 100000 would read 1e+05. The day table's largest product, 5
// times 2000, still reads 10000.
std::string Panel_Signin::ShortestText(float value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

// The exact comparison works because both tables hold the same float literals. The fallback 0 is
// also the slot of multiple 1.
int Panel_Signin::SlotOf(float multiple) {
  for (std::size_t k = 0; k < multiplierSlots.size(); ++k) {
    if (multiplierSlots[k] == multiple) return static_cast<int>(k);
  }
  return 0;
}

bool Panel_Signin::CanSignToday() const {
  GameManager* game = GameManager::Instance;
  if (!game) return false;
  const int d = game->GetNextSigninDay();
  // The range test also guards the tables, which HandOver indexes with this day unchecked.
  return d >= 0 && d < kDays && game->CheckCanSignin();
}

void Panel_Signin::OnInit() {
  PanelBase::OnInit();
  engine::Resources& res = GetWorld().Get<engine::Resources>();
  const engine::SpriteAtlas* reward = res.LoadAtlas(kRewardAtlas);
  const engine::SpriteAtlas* signin = res.LoadAtlas(kSigninAtlas);
  if (!reward || !signin)
    GetWorld().GetLog().Error(std::string("Panel_Signin Init Error : atlas ") +
                              (reward ? kSigninAtlas : kRewardAtlas) + " is missing.");
  lightA = SpriteOf(reward, "LightA");
  lightB = SpriteOf(reward, "LightB");
  mutipleUnknown = SpriteOf(reward, "Mutiple_Unknown");
  mutiple2 = SpriteOf(reward, "Mutiple_2");
  hasgetbg = SpriteOf(signin, "hasgetbg");
  ungetbg = SpriteOf(signin, "ungetbg");
  todaybg = SpriteOf(signin, "todaybg");
  goldGetIcon = SpriteOf(signin, "GoldGetIcon");
  goldUngetIcon = SpriteOf(signin, "GoldUngetIcon");
  cashGetIcon = SpriteOf(signin, "CashGetIcon");
  cashUngetIcon = SpriteOf(signin, "CashUngetIcon");
  if (btn_get) btn_get->AddListener([this] { OnGetClick(); });
  if (btn_nothanks) btn_nothanks->AddListener([this] { OnNoThanksClick(); });
}

void Panel_Signin::PutHandle(int slot) {
  if (!handle) return;
  handle->GetTransform().SetLocalPosition({handlePositions[static_cast<std::size_t>(slot)], 0, 0});
}

void Panel_Signin::OnEnter() {
  PanelBase::OnEnter();
  SetVisible(true);
  spinning = false;
  PutHandle(2);
  if (mutipleNum) mutipleNum->text = "x ?";
  GameManager* game = GameManager::Instance;
  signInVideoUses = game ? game->GetUseSignInAnalysis() : 0;
  // Set before FillCells, which reads it to mark today's cell.
  canSignToday = CanSignToday();
  if (btn_get) {
    // The grey is a tint alone; a tap still arrives, and OnGetClick turns it away.
    if (auto* img = btn_get->GetComponent<engine::Image>())
      img->color = canSignToday ? engine::Color::White() : engine::Color{0.5f, 0.5f, 0.5f, 1};
  }
  FillCells();
  if (canSignToday && game) {
    const auto today = static_cast<std::size_t>(game->GetNextSigninDay());
    if (today < dailyRewards.size() && dailyRewards[today]) {
      // Relies on the icon being the cell's second child.
      engine::Object* icon = dailyRewards[today]->GetObject().GetChild(1);
      if (icon) StartRoutine(kShakeRoutine, ShakeRoutine(icon));
    }
  }
  videoClicks = 0;
}

void Panel_Signin::FillCells() {
  GameManager* game = GameManager::Instance;
  // A record outside the series (negative, or past its end) is drawn as none or all taken.
  const int d = std::clamp(game ? game->GetNextSigninDay() : 0, 0, kDays);
  // The day tables end at seven, so extra cells are left alone; fewer cells are accepted too.
  const std::size_t cells = std::min<std::size_t>(dailyRewards.size(), kDays);
  for (std::size_t i = 0; i < cells; ++i) {
    DailyReward* cell = dailyRewards[i].get();
    if (!cell) continue;
    const bool gold = dayIsGold[i];
    const float amount = static_cast<float>(dayAmounts[i]);
    const std::string day = std::to_string(i + 1);
    const int index = static_cast<int>(i);
    if (index < d) {
      // A taken day shows its multiplied value, with cash turned from cents into whole units: day
      // 1 gives 3 * 2000 as x6000, day 2 gives 1.5 * 100 / 100 as x1.5.
      const float shown = gold ? dayMultipliers[i] * amount : dayMultipliers[i] * amount / 100.0f;
      cell->SetSignState(true, hasgetbg, gold ? goldGetIcon : cashGetIcon, day,
                         "x" + ShortestText(shown));
      continue;
    }
    // An open gold day shows its plain amount, x2000 for day 1, while an open cash day keeps its
    // amount hidden.
    const std::string text = gold ? "x" + std::to_string(dayAmounts[i]) : std::string("x ?");
    // index == d alone would also highlight a next day that cannot be signed yet.
    const bool today = index == d && canSignToday;
    cell->SetSignState(false, today ? todaybg : ungetbg, gold ? goldUngetIcon : cashUngetIcon, day,
                       text);
  }
}

void Panel_Signin::OnGetClick() {
  PlayButtonSound();
  if (spinning || !CanSignToday()) return;
  videoClicks += 1;
  RequestRewardVideo(
      "Panel_Signin OnGetClick", [this] { OnSigninVideoRewarded(); }, videoClicks,
      "get signin mutiple reward", "SignInReward");
}

void Panel_Signin::OnSigninVideoRewarded() {
  // A reward that arrives twice, or after the day was signed another way, must not sign again.
  if (spinning || !CanSignToday()) return;
  if (AnalysisManager::Instance) AnalysisManager::Instance->LogEvent("get signin mutiple reward");
  if (mutipleNum) mutipleNum->text = "x 2";
  // Needed at once: the day is signed at the wheel's end, so until then CanSignToday alone would
  // let a second reward through.
  spinning = true;
  StartRoutine(kWheelRoutine, WheelRoutine());
  signInVideoUses = PlusOne(signInVideoUses);
  if (GameManager* game = GameManager::Instance) {
    game->SetUseSignInAnalysis(signInVideoUses);
    game->SendUseSignInAnalysisEvent();
  }
}

// day must lie in 0..6. The amount goes over unmultiplied beside its multiple, and the reward
// panel does the multiplication: index 1 hands over 100 cents and 1.5, which pays 150.
void Panel_Signin::HandOver(int day, float multiple) {
  GameManager* game = GameManager::Instance;
  if (!game) return;
  const auto i = static_cast<std::size_t>(day);
  game->nextRewardNum = dayAmounts[i];
  game->nextRewardMutiple = multiple;
  game->nextRewardType = dayIsGold[i] ? RewardType::SigninGold : RewardType::SigninCash;
}

void Panel_Signin::OnNoThanksClick() {
  PlayButtonSound();
  if (spinning) return;
  // A true result also proves that a GameManager exists, which the code after the early return
  // relies on.
  const bool canSign = CanSignToday();
  if (PanelManager::Instance) PanelManager::Instance->ClosePanel(PanelType::Signin);
  if (!canSign) return;
  GameManager* game = GameManager::Instance;
  // Multiple 1 is the price of skipping the video: day 1 pays 2000 instead of 6000. The day is
  // read before Signin is called, so the reward belongs to the day being signed.
  HandOver(game->GetNextSigninDay(), 1);
  if (PanelManager::Instance) PanelManager::Instance->ShowPanel(PanelType::Reward);
  game->Signin(GetWorld().Clock().Now());
}

void Panel_Signin::OnCloseButtonClick() {
  PlayButtonSound();
  if (spinning) return;
  if (PanelManager::Instance) PanelManager::Instance->ClosePanel(PanelType::Signin);
}

// A wheel cut off here has neither handed over a reward nor signed the day, as both happen at its
// end.
void Panel_Signin::OnExit() {
  PanelBase::OnExit();
  SetVisible(false);
  StopRoutine(kShakeRoutine);
  // An exit while the wheel turns (another close reached this panel) must not leave the panel
  // locked at its next enter; the base has stopped "Spin".
  if (spinning) {
    StopRoutine(kWheelRoutine);
    spinning = false;
  }
}

engine::Routine Panel_Signin::WheelRoutine() {
  StartSpinSound();
  GameManager* game = GameManager::Instance;
  // OnSigninVideoRewarded only starts the wheel for a day in 0..6.
  const int d = std::clamp(game ? game->GetNextSigninDay() : 0, 0, kDays - 1);
  const float m = dayMultipliers[static_cast<std::size_t>(d)];
  const int k = SlotOf(m);
  int i = 0;
  bool lightOn = false;
  int passesLeft = 2;
  co_await engine::WaitGame(0.2);
  while (true) {
    PutHandle(i);
    i += 1;
    if (img_Light) img_Light->sprite = lightOn ? lightA : lightB;
    lightOn = !lightOn;
    if (i > 4) {
      i = 0;
      passesLeft -= 1;
    }
    // i is already the next slot, so the pointer reaches k in the same step as the slot before it.
    if (passesLeft < 0 && i == k) {
      PutHandle(k);
      StopSpinSound();
      HandOver(d, m);
      if (game) game->Signin(GetWorld().Clock().Now());
      // Cleared before the close, so the exit does not stop this routine from inside.
      spinning = false;
      if (PanelManager::Instance) {
        PanelManager::Instance->ClosePanel(PanelType::Signin);
        PanelManager::Instance->ShowPanel(PanelType::Reward);
      }
      co_return;
    }
    co_await engine::WaitGame(0.2);
  }
}

// Shakes the icon in bursts of about 60 frames with pauses of about the same length. Swings are
// counted in frames but their speed in time, so slower frames make wider swings.
engine::Routine Panel_Signin::ShakeRoutine(engine::Ref<engine::Object> icon) {
  float speed = 200;
  int turnCounter = 0;
  const int halfSwing = 4;
  int cycleCounter = 0;
  const int cycle = 61;
  bool shaking = true;
  bool firstSwingDone = false;
  while (icon) {
    cycleCounter += 1;
    if (cycleCounter >= cycle) {
      cycleCounter = 0;
      firstSwingDone = false;
      shaking = !shaking;
      // Back to upright, since uneven frame times can leave a tilt that would add up over the
      // bursts.
      icon->GetTransform().SetLocalRotation(engine::Quat{});
    }
    if (shaking) {
      const float step = speed * static_cast<float>(GetWorld().Time().DeltaTime());
      engine::Transform& t = icon->GetTransform();
      t.SetLocalRotation(t.LocalRotation() * engine::Quat::AngleAxis(step, {0, 0, 1}));
      turnCounter += 1;
      // The opening swing lasts 2 frames and the following ones 4, so the icon swings to both
      // sides of upright instead of out to one side and back.
      if (!firstSwingDone && turnCounter >= halfSwing / 2) {
        turnCounter = 0;
        speed = -speed;
        firstSwingDone = true;
      } else if (turnCounter >= halfSwing) {
        turnCounter = 0;
        speed = -speed;
      }
    }
    co_await engine::NextFrame();
  }
}
