/*
 * Drives the Kestrel layer's menu bar: the entry button outside the layer, and inside it the game
 * buttons, the currency and token displays, the landing of flown rewards and the forced guides.
 * OnInit wires buttons, sprites and fly targets. Init then reads the cash-out variant, and
 * SetKSState switches between the outer and inner look. A click passes through ClickAllowed, asks
 * KS_UIManager for a panel and then updates the button looks and the token slot to match. The
 * pulse, the guide and the hand each run as a named routine that is stopped before it is started
 * again, so no two of a kind move the same objects. Counts are read from KS_Manager at each
 * refresh, not kept here.
 */
#include "game/kestrel/core/KS_MenuPanel.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/io/KeyValueStore.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/pops/KS_Pop_FlyReward.h"

namespace {

// Init completes the name with "B" in the cash-out variant and with "A" outside it.
constexpr const char* kCashIconPrefix = "KS_Sprite_Menu_Cash";
// The order is binding: an index here also picks the button image and the on and off sprites, and
// UpdateBottomButtonState compares it with the number of a KS_GamePanelType.
constexpr std::array<const char*, 4> kGameNames = {"Scratch", "Dice", "Slots", "Wheel"};

// The guides' texts, shown in the guide frame as rich text.
constexpr const char* kDiceGuideCashText =
    "<size=70><color=#FFF408>You'have won cash!</color></size>\nOnce you get up to specified "
    "amount\nyou can cash out with PayPal.";
constexpr const char* kDiceGuideTokenText =
    "<size=70><color=#FFF408>Win the big prize</color></size>\nOnce you meet the "
    "requirements,\nyou can get a huge bonus";
constexpr const char* kScratchGuideText =
    "<size=70><color=#FFF408>Lucky Seven Day</color></size>\nCollect lucky 7 to redeem "
    "cash\nrewards";
constexpr const char* kSlotsGuideText =
    "<size=70><color=#FFF408>Redeem gifts</color></size>\nYou can use coins to redeem\nGift "
    "Cards and more!";

// Widget references may be empty. These helpers skip an empty one, so callers need no check of
// their own.
void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

// Switches the whole object that carries the component, so a hidden button takes its children with
// it.
template <typename T>
void ShowOwner(const engine::Ref<T>& c, bool shown) {
  if (c) c->GetObject().SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (t) t->text = text;
}

void SetScale(engine::Object* o, float x, float y) {
  if (o) o->GetTransform().SetLocalScale({x, y, 1});
}

template <typename T>
void Listen(const engine::Ref<T>& button, std::function<void()> fn) {
  if (button) button->AddListener(std::move(fn));
}

}  // namespace

// --------------------------------------------------------------------------------- set-up

void KS_MenuPanel::OnInit() {
  KS_UIBase::OnInit();
  const std::array<engine::Ref<engine::Button>, 4> games = {btn_Scratch, btn_Dice, btn_Slots,
                                                            btn_Wheel};
  for (std::size_t i = 0; i < games.size(); ++i)
    if (games[i]) gameButtonImages[i] = games[i]->GetComponent<engine::Image>();
  // The hand's parent is what gets shown and hidden, while the hand itself is only moved.
  if (trans_forceGuidKS) go_forceGuid = trans_forceGuidKS->Parent();
  if (btn_ScratchOut && !scratchOutGroup)
    scratchOutGroup = btn_ScratchOut->GetComponent<engine::CanvasGroup>();

  Listen(btn_ScratchOut, [this] { OnScratchOutButtonClick(); });
  Listen(btn_Scratch, [this] { OnScratchButtonClick(); });
  Listen(btn_Dice, [this] { OnDiceButtonClick(); });
  Listen(btn_Slots, [this] { OnSlotsButtonClick(); });
  Listen(btn_Wheel, [this] { OnWheelButtonClick(); });
  Listen(btn_Signin, [this] { OnSigninButtonClick(); });
  Listen(btn_Back, [this] { OnBackButtonClick(); });
  Listen(btn_Gold, [this] { OnGoldButtonClick(); });
  Listen(btn_Cash, [this] { OnCashButtonClick(); });
  Listen(btn_SpecialToken, [this] { OnSpecialTokenButtonClick(); });
  if (trans_guidMask)
    if (auto* mask = trans_guidMask->GetComponent<engine::Button>())
      mask->AddListener([this] { OnGuideMaskClick(); });

  const auto& app = GetWorld().Get<engine::Application>();
  ApplyLayout(app.ScreenWidth(), app.ScreenHeight());

  // With no UI manager the same atlas is loaded straight from its path. If that gives nothing,
  // MenuSprite returns null for each name.
  menuAtlas = KS_UIManager::Instance
                  ? KS_UIManager::Instance->GetMenuSpriteAtlas()
                  : GetWorld().Get<engine::Resources>().LoadAtlas(KS_UIManager::MenuAtlasPath);
  // Builds names such as "KS_Sprite_Menu_DiceOn" and "KS_Sprite_Menu_DiceOff" once, so switching
  // games later needs no lookup.
  for (std::size_t i = 0; i < kGameNames.size(); ++i) {
    const std::string base = std::string("KS_Sprite_Menu_") + kGameNames[i];
    gameOnSprites[i] = MenuSprite(base + "On");
    gameOffSprites[i] = MenuSprite(base + "Off");
  }
  scratchTokenSprite = MenuSprite("KS_Sprite_Menu_ScratchToken");
  slotsTokenSprite = MenuSprite("KS_Sprite_Menu_SlotsToken");
  diceTokenSprite = MenuSprite("KS_Sprite_Menu_DiceToken");

  // Records where a reward kind lands. A kind whose button is absent gets no entry: it then flies
  // to the origin and does not pulse.
  auto target = [this](KS_FlyRewardType kind, const auto& button) {
    if (button) dic_flytarget_transform[kind] = &button->GetObject();
  };
  target(KS_FlyRewardType::OneGold, btn_Gold);
  target(KS_FlyRewardType::Cash, btn_Cash);
  // These kinds share one button because the bar has a single token slot, whose content
  // SetSpecialToken changes with the game.
  for (KS_FlyRewardType kind : {KS_FlyRewardType::Amazon, KS_FlyRewardType::SlotsSpecialToken,
                                KS_FlyRewardType::SSS, KS_FlyRewardType::Diamond})
    target(kind, btn_SpecialToken);
  target(KS_FlyRewardType::ScratchTicket, btn_Scratch);
  target(KS_FlyRewardType::Scratch, btn_Scratch);
  target(KS_FlyRewardType::Slots, btn_Slots);

  Show(go_scratchRP, false);
  // The guide hand moves along this height, so it is taken from the scratch-out button's own local
  // position.
  if (btn_ScratchOut) handY = btn_ScratchOut->GetObject().GetTransform().LocalPosition().y;
  // Click counts continue from the stored ones; the handlers raise these copies and write them
  // back.
  if (GameManager* gm = GameManager::Instance) {
    scratchClicks = gm->GetOnClickScratchButton();
    wheelClicks = gm->GetOnClickWheelButton();
    slotsClicks = gm->GetOnClickSlotsButton();
  }
}

void KS_MenuPanel::ApplyLayout(int screenWidth, int screenHeight) {
  // Integer division on purpose of the test below: 1920 / 1080 gives 1 and 2340 / 1080 gives 2, so
  // the tall layout needs a height of at least twice the width. A width of 0 gives 0 and so the
  // normal layout.
  const int q = screenWidth > 0 ? screenHeight / screenWidth : 0;
  if (q >= 2) {
    if (rect_Top) rect_Top->GetTransform().SetAnchoredPosition(kTallTopBarPos);
    guideBaseY = kTallGuideBaseY;
  } else {
    guideBaseY = kGuideBaseY;
  }
  if (trans_guidBase) trans_guidBase->GetTransform().SetLocalPosition({0, guideBaseY, 0});
}

engine::SpritePtr KS_MenuPanel::MenuSprite(const std::string& name) const {
  return menuAtlas ? menuAtlas->GetSprite(name) : nullptr;
}

// Real time keeps the pulse and the hand moving while the game's time scale is 0.
float KS_MenuPanel::RealFrameTime() const {
  return static_cast<float>(GetWorld().Time().UnscaledDeltaTime());
}

void KS_MenuPanel::Init() {
  GetWorld().GetLog().Info("-------------------------------init");
  // The flag is a copy taken here and used by the token slot and the shop tap, whereas CheckGuid
  // asks the manager afresh. Without a manager the bar behaves as outside the variant.
  isCashOutVariant = KS_Manager::Instance && KS_Manager::Instance->Get_Save_PackB();
  if (img_CashIcon)
    img_CashIcon->sprite =
        MenuSprite(std::string(kCashIconPrefix) + (isCashOutVariant ? "B" : "A"));
  Show(go_cashoutTips_cash, isCashOutVariant);
  Show(go_cashoutTips_special, isCashOutVariant);
  ShowOwner(btn_ScratchOut, true);
}

engine::Sequence KS_MenuPanel::OnEnter() {
  return OneFrameSequence([this] {
    SetVisible(true);
    SetKSState(false);
    // Has to follow SetKSState(false), which shows this button. It stays hidden on entering until
    // Init or a later SetKSState(false) shows it again.
    ShowOwner(btn_ScratchOut, false);
  });
}

engine::Sequence KS_MenuPanel::OnExit() {
  return OneFrameSequence([this] { SetVisible(false); });
}

// ------------------------------------------------------------------------ the scratch-out gate

bool KS_MenuPanel::ScratchOutOpen(const std::string& showGuide, const std::string& newGame,
                                  int rolls) {
  // A guide value other than empty or "0" opens the gate by itself. Otherwise both a roll and a
  // non-empty new-game value are needed: ("1", "", 0) is open, ("0", "x", 1) is open, ("0", "x",
  // 0) and ("", "", 5) are closed.
  if (showGuide != "0" && !showGuide.empty()) return true;
  return rolls >= 1 && !newGame.empty();
}

void KS_MenuPanel::Update() {
  if (!btn_ScratchOut) return;
  auto& kv = GetWorld().Get<engine::KeyValueStore>();
  // The gate is worked out again each frame, so a first roll or a changed stored value takes
  // effect without anyone notifying this panel.
  const int rolls = GameManager::Instance ? GameManager::Instance->GetOnClickRollTime() : 0;
  const bool open =
      ScratchOutOpen(kv.GetString("is_show_guide", ""), kv.GetString("is_new_game", ""), rolls);
  // The object stays active either way, so the hand's check still sees it.
  btn_ScratchOut->interactable = open;
  if (scratchOutGroup) scratchOutGroup->alpha = open ? 1.0f : 0.0f;
}

// ---------------------------------------------------------------------------- Kestrel state

void KS_MenuPanel::SetKSState(bool inside) {
  if (GameManager::Instance) GameManager::Instance->isGamePanel = false;
  isInKS = inside;
  // Outside the layer only the ticket count is still on view, on the scratch-out button, so the
  // other texts wait until the layer is entered.
  if (inside)
    UpdateAllTexts();
  else
    UpdateScratchTicketText();
  ShowOwner(btn_Back, inside);
  ShowOwner(btn_Cash, inside);
  ShowOwner(btn_Gold, inside);
  ShowOwner(btn_SpecialToken, inside);
  Show(go_bottom, inside);
  ShowOwner(btn_ScratchOut, !inside);
  if (KS_Manager::Instance) KS_Manager::Instance->SetBGState(inside);
}

// ---------------------------------------------------------------------------------- buttons

bool KS_MenuPanel::ClickAllowed() {
  // The sound comes before the test, so a refused click is heard too. Handlers call this once and
  // first, before they count or change anything. With no manager, clicks are allowed.
  PlayButtonSound();
  return !KS_Manager::Instance || KS_Manager::Instance->canChangeGame;
}

void KS_MenuPanel::OnScratchOutButtonClick() {
  if (!ClickAllowed()) return;
  Show(go_scratchRP, false);
  // Entering the layer is what the hand asks for, so the click ends it. The hand's routine loops
  // without an end of its own and must be stopped here, and the stored flag records the guide as
  // done.
  if (go_forceGuid && go_forceGuid->ActiveSelf()) {
    go_forceGuid->SetActive(false);
    StopRoutine(kHandRoutine);
    KS_SaveStore::SetGuidKS(GetWorld(), true);
  }
  if (KS_UIManager::Instance) KS_UIManager::Instance->ShowGamePanel(KS_GamePanelType::ScratchPanel);
  UpdateBottomButtonState(KS_GamePanelType::ScratchPanel);
  SetKSState(true);
  // SetKSState(true) has just filled the token slot from the saved game panel; this call sets the
  // scratch token whatever that saved value was.
  SetSpecialToken(KS_SpecialTokenType::ScratchToken);
}

// The switch within the layer: unlike the scratch-out button it leaves the Kestrel state alone and
// counts the click.
void KS_MenuPanel::OnScratchButtonClick() {
  if (!ClickAllowed()) return;
  Show(go_scratchRP, false);
  ++scratchClicks;
  if (KS_UIManager::Instance) KS_UIManager::Instance->ShowGamePanel(KS_GamePanelType::ScratchPanel);
  UpdateBottomButtonState(KS_GamePanelType::ScratchPanel);
  SetSpecialToken(KS_SpecialTokenType::ScratchToken);
  if (GameManager* gm = GameManager::Instance) {
    gm->SetOnClickScratchButton(scratchClicks);
    gm->SendClickScratchButtonEvent();
    gm->SendGuideStepScratch();
  }
}

void KS_MenuPanel::OnDiceButtonClick() {
  if (!ClickAllowed()) return;
  if (KS_UIManager::Instance) KS_UIManager::Instance->ShowGamePanel(KS_GamePanelType::DicePanel);
  UpdateBottomButtonState(KS_GamePanelType::DicePanel);
  SetSpecialToken(KS_SpecialTokenType::DiceToken);
}

void KS_MenuPanel::OnSlotsButtonClick() {
  if (!ClickAllowed()) return;
  ++slotsClicks;
  if (GameManager* gm = GameManager::Instance) {
    // The step is raised and stored before the step event is sent, so the report follows the new
    // value.
    ++gm->guideStep;
    gm->SetGuideStepNum(gm->guideStep);
    GetWorld().GetLog().Info("KS_Manager.Instance.guideStep3 ========" +
                             std::to_string(gm->guideStep));
    gm->SetOnClickSlotsButton(slotsClicks);
    gm->SendClickSlotsButtonEvent();
    gm->SendGuideStepSlots();
  }
  if (KS_UIManager::Instance) KS_UIManager::Instance->ShowGamePanel(KS_GamePanelType::SlotsPanel);
  UpdateBottomButtonState(KS_GamePanelType::SlotsPanel);
  SetSpecialToken(KS_SpecialTokenType::SlotsToken);
}

void KS_MenuPanel::OnWheelButtonClick() {
  if (!ClickAllowed()) return;
  ++wheelClicks;
  if (GameManager* gm = GameManager::Instance) {
    ++gm->guideStep;
    gm->SetGuideStepNum(gm->guideStep);
    gm->SetOnClickWheelButton(wheelClicks);
    gm->SendClickWheelButtonEvent();
    gm->SendGuideStepWheel();
  }
  if (KS_UIManager::Instance) KS_UIManager::Instance->ShowGamePanel(KS_GamePanelType::WheelPanel);
  UpdateBottomButtonState(KS_GamePanelType::WheelPanel);
  SetSpecialToken(KS_SpecialTokenType::WheelToken);
}

// Opens a pop-up over the current game, so the chosen button and the token slot stay as they are.
void KS_MenuPanel::OnSigninButtonClick() {
  if (!ClickAllowed()) return;
  if (KS_UIManager::Instance) KS_UIManager::Instance->ShowPopPanelAsync(KS_PopPanelType::SignPanel);
}

void KS_MenuPanel::OnBackButtonClick() {
  if (!ClickAllowed()) return;
  if (KS_UIManager::Instance) KS_UIManager::Instance->CloseCurrentGamePanel();
  SetKSState(false);
}

void KS_MenuPanel::OnTopBarButtonClick() {
  // Does not go through ClickAllowed, because a tap must reach a waiting guide even while game
  // switching is locked.
  PlayButtonSound();
  if (guideAcceptsTap) guideTapped = true;
  KS_Manager* ks = KS_Manager::Instance;
  // During a guide the tap only moves the guide on and does not open the shop too. The shop also
  // needs the cash-out variant.
  if (!ks || ks->isGuid || !ks->canChangeGame || !isCashOutVariant) return;
  if (KS_UIManager::Instance) KS_UIManager::Instance->ShowPopPanelAsync(KS_PopPanelType::ShopPanel);
}

void KS_MenuPanel::OnGoldButtonClick() {
  OnTopBarButtonClick();
}

void KS_MenuPanel::OnCashButtonClick() {
  OnTopBarButtonClick();
}

void KS_MenuPanel::OnSpecialTokenButtonClick() {
  OnTopBarButtonClick();
}

// A tap beside the highlighted button moves the guide on as well, under the same waiting rule as a
// tap on the top bar.
void KS_MenuPanel::OnGuideMaskClick() {
  if (guideAcceptsTap) guideTapped = true;
}

// ------------------------------------------------------------------------- texts and dots

void KS_MenuPanel::UpdateBottomButtonState(KS_GamePanelType kind) {
  const int chosen = static_cast<int>(kind);
  // A kind without a button leaves the bar's look unchanged instead of switching all buttons off.
  if (chosen < 0 || chosen >= static_cast<int>(gameButtonImages.size())) return;
  for (std::size_t i = 0; i < gameButtonImages.size(); ++i) {
    engine::Image* img = gameButtonImages[i].get();
    if (!img) continue;
    img->sprite = static_cast<int>(i) == chosen ? gameOnSprites[i] : gameOffSprites[i];
    // The button's word takes the colour its plate's look gives a label.
    if (img->sprite)
      for (const auto& child : img->GetObject().Children())
        if (auto* text = child->GetComponent<engine::Text>())
          text->color = img->sprite->look.labelColor;
  }
}

void KS_MenuPanel::SetSpecialToken(KS_SpecialTokenType kind) {
  KS_Manager* ks = KS_Manager::Instance;
  // When the slot is hidden, its sprite and count are left alone; they are set again the next time
  // it is shown.
  auto display = [this](bool shown, const engine::SpritePtr& sprite, int count) {
    Show(go_SpecialToken, shown);
    if (!shown) return;
    if (img_SpecialToken) img_SpecialToken->sprite = sprite;
    SetText(text_SpecialToken, std::to_string(count));
  };
  switch (kind) {
    case KS_SpecialTokenType::ScratchToken:
      display(isCashOutVariant, scratchTokenSprite, ks ? ks->Get_Save_777() : 0);
      break;
    case KS_SpecialTokenType::SlotsToken:
      // The slots token is shown in both variants; the others need the cash-out variant.
      display(true, slotsTokenSprite, ks ? ks->Get_Save_Diamond() : 0);
      break;
    case KS_SpecialTokenType::DiceToken:
    // Dice and wheel share one token, with the same sprite and the same stored count.
    case KS_SpecialTokenType::WheelToken:
      display(isCashOutVariant, diceTokenSprite, ks ? ks->Get_Save_Amazon() : 0);
      break;
    case KS_SpecialTokenType::Null:
      break;
  }
}

void KS_MenuPanel::UpdateSpecialTokenText() {
  // The saved game panel decides which token is refreshed. A saved value that matches none of the
  // cases changes nothing.
  switch (static_cast<KS_GamePanelType>(KS_SaveStore::GetGamePanel(GetWorld()))) {
    case KS_GamePanelType::ScratchPanel:
      SetSpecialToken(KS_SpecialTokenType::ScratchToken);
      break;
    case KS_GamePanelType::DicePanel:
      SetSpecialToken(KS_SpecialTokenType::DiceToken);
      break;
    case KS_GamePanelType::SlotsPanel:
      SetSpecialToken(KS_SpecialTokenType::SlotsToken);
      break;
    case KS_GamePanelType::WheelPanel:
      SetSpecialToken(KS_SpecialTokenType::WheelToken);
      break;
  }
}

void KS_MenuPanel::UpdateScratchTicketText() {
  if (!KS_Manager::Instance) return;
  const std::string tickets = std::to_string(KS_Manager::Instance->Get_Save_ScratchTicket());
  // The same count stands on the game button and on the entry button, so both are written together
  // and cannot differ.
  SetText(text_ScratchTicketNum, tickets);
  SetText(text_ScratchOutTicketNum, tickets);
}

void KS_MenuPanel::UpdateGoldText() {
  if (KS_Manager::Instance)
    SetText(text_Gold, std::to_string(KS_Manager::Instance->Get_Save_Gold()));
}

void KS_MenuPanel::UpdateCashText() {
  if (KS_Manager::Instance)
    SetText(text_Cash, KS_Manager::Get_CashShowText(KS_Manager::Instance->Get_Save_Cash()));
}

void KS_MenuPanel::UpdateWheelRP() {
  // The dot is lit from one ticket upwards and goes out at 0.
  if (KS_Manager::Instance) Show(go_wheelRP, KS_Manager::Instance->Get_Save_WheelTickets() > 0);
}

void KS_MenuPanel::UpdateSignRP() {
  if (KS_Manager::Instance) Show(go_signRP, KS_Manager::Instance->Get_Save_WetherSign());
}

void KS_MenuPanel::UpdateAllTexts() {
  UpdateGoldText();
  UpdateCashText();
  UpdateScratchTicketText();
  UpdateSpecialTokenText();
  UpdateWheelRP();
  UpdateSignRP();
}

// ------------------------------------------------------------------ fly effect and pulse

void KS_MenuPanel::FlyToTarget(engine::Vec3 start, KS_FlyRewardType kind, int count) {
  KS_Manager* ks = KS_Manager::Instance;
  // Without the effect no callback comes either, so neither a pulse nor a refresh follows from
  // this call.
  if (!ks || !ks->KS_Fly) return;
  // The flight can outlast the panel. The callbacks hold a Ref and test it, where a plain pointer
  // could be left dangling.
  engine::Ref<KS_MenuPanel> self = this;
  ks->KS_Fly->FlyToTarget(
      start, GetFlyTargetPosition(kind), count, kind,
      [self](KS_FlyRewardType arrived) {
        if (self) self->OnFlyRewardArrived(arrived);
      },
      [self](KS_FlyRewardType cut) {
        if (self) self->RefreshFlyTarget(cut);
      });
}

engine::Vec3 KS_MenuPanel::GetFlyTargetPosition(KS_FlyRewardType kind) const {
  auto it = dic_flytarget_transform.find(kind);
  // The world origin stands in for a kind that has no registered button or whose button is gone.
  if (it == dic_flytarget_transform.end() || !it->second) return {0, 0, 0};
  return it->second->GetTransform().Position();
}

void KS_MenuPanel::OnFlyRewardArrived(KS_FlyRewardType kind) {
  ++flyArrivals;
  switch (kind) {
    case KS_FlyRewardType::Orange:
    case KS_FlyRewardType::Cherry:
    case KS_FlyRewardType::Watermalen:
    case KS_FlyRewardType::WheelTicket:
      // These land on a game panel's own count, which refreshes at once and does not pulse.
      RefreshFlyTarget(kind);
      return;
    default:
      // When several pieces land close together, each arrival starts the pulse afresh from normal
      // size, so the growth does not add up.
      StopPulse();
      StartRoutine(kPulseRoutine, FlyTargetPulseRoutine(kind));
      return;
  }
}

void KS_MenuPanel::RefreshFlyTarget(KS_FlyRewardType kind) {
  KS_UIManager* ui = KS_UIManager::Instance;
  switch (kind) {
    case KS_FlyRewardType::OneGold:
      UpdateGoldText();
      break;
    case KS_FlyRewardType::Cash:
      UpdateCashText();
      break;
    case KS_FlyRewardType::ScratchTicket:
    case KS_FlyRewardType::Scratch:
      // The UI manager is preferred for tickets; with none, the panel updates its own two texts.
      if (ui)
        ui->Update_ScratchTicketText();
      else
        UpdateScratchTicketText();
      break;
    case KS_FlyRewardType::Orange:
    case KS_FlyRewardType::Cherry:
    case KS_FlyRewardType::Watermalen:
      if (ui) ui->UpdateSlotsPanel_FruitText();
      break;
    case KS_FlyRewardType::WheelTicket:
      if (ui) ui->UpdateWheelTicketText();
      break;
    // The remaining kinds are treated as tokens in the shared slot, whichever token the current
    // game shows there.
    default:
      UpdateSpecialTokenText();
      break;
  }
}

// The size is restored before the stop, while the routine still counts as running and pulseTarget
// still names the button.
void KS_MenuPanel::StopPulse() {
  // A pulse cut short would leave its button grown: it goes back to its own size.
  if (IsRoutineRunning(kPulseRoutine) && pulseTarget) SetScale(pulseTarget.get(), 1, 1);
  StopRoutine(kPulseRoutine);
  pulseTarget.reset();
}

engine::Routine KS_MenuPanel::FlyTargetPulseRoutine(KS_FlyRewardType kind) {
  auto it = dic_flytarget_transform.find(kind);
  if (it == dic_flytarget_transform.end() || !it->second) co_return;
  // The target can disappear between frames, so it is held as a Ref and tested again after each
  // wait.
  engine::Ref<engine::Object> target = it->second;
  pulseTarget = target;
  // Growth per frame follows real time. A frame of kStallFrame seconds or longer counts as
  // kStallStep instead, so a hitch does not make the button jump in size.
  auto step = [this] {
    const float d = RealFrameTime();
    return kPulseRate * (d >= kStallFrame ? kStallStep : d);
  };
  // x stands for the whole scale, since grow adds the same amount to all three axes.
  auto scaleX = [&target] { return target->GetTransform().LocalScale().x; };
  auto grow = [&target](float by) {
    engine::Transform& t = target->GetTransform();
    t.SetLocalScale(t.LocalScale() + engine::Vec3{by, by, by});
  };
  for (;;) {
    if (!target) co_return;
    grow(step());
    if (scaleX() >= kPulsePeak) break;
    co_await engine::NextFrame();
  }
  // The number changes at the peak, between growing and shrinking, so the new count appears when
  // the button is largest.
  RefreshFlyTarget(kind);
  for (;;) {
    co_await engine::NextFrame();
    if (!target) co_return;
    grow(-step());
    // The last step may land a little under 1, for example 1.02 - 0.05 = 0.97; the exact size is
    // set one frame later.
    if (scaleX() <= 1) break;
  }
  // Lights the scratch dot only for tickets won while another game is the saved panel. A click on
  // either scratch button puts it out.
  if (kind == KS_FlyRewardType::ScratchTicket && go_scratchRP && !go_scratchRP->ActiveSelf() &&
      KS_SaveStore::GetGamePanel(GetWorld()) != static_cast<int>(KS_GamePanelType::ScratchPanel))
    go_scratchRP->SetActive(true);
  co_await engine::NextFrame();
  if (target) SetScale(target.get(), 1, 1);
  pulseTarget.reset();
}

// ----------------------------------------------------------------------------- forced guides

void KS_MenuPanel::DressGuide(float flip, const char* icon, const char* background,
                              const char* text) {
  // A flip of -1 mirrors the frame. Text and icon take the same flip, so inside the mirrored frame
  // they net -1 x -1 = 1 and read the right way round.
  SetScale(trans_guidBase.get(), flip, 1);
  if (text_guidDes) SetScale(&text_guidDes->GetObject(), flip, 1);
  if (img_guidIcon) {
    SetScale(&img_guidIcon->GetObject(), flip, 1);
    img_guidIcon->sprite = MenuSprite(icon);
  }
  if (img_guidBG) img_guidBG->sprite = MenuSprite(background);
  SetText(text_guidDes, text);
}

void KS_MenuPanel::CheckGuid() {
  KS_Manager* ks = KS_Manager::Instance;
  // Runs only when a guide has been queued and forced guides are enabled; otherwise nothing is
  // touched.
  if (!ks || ks->next_GuidType == KS_GuidType::Null || !ks->NeedForceCashoutGuid) return;
  ks->isGuid = true;
  if (!ks->Get_Save_PackB()) {
    // Outside the cash-out variant the guide stays pending for the next check.
    ks->isGuid = false;
    return;
  }
  // The order of siblings matters: the mask goes last, then the highlighted button is moved behind
  // it in the list, which puts that button above the mask while the rest stays below.
  if (trans_guidMask) {
    trans_guidMask->SetActive(true);
    trans_guidMask->SetParent(rect_Top ? rect_Top.get() : &GetObject(), true);
    trans_guidMask->SetAsLastSibling();
  }
  engine::World& world = GetWorld();
  const KS_GuidType type = ks->next_GuidType;
  const bool dice = type == KS_GuidType::DiceGuid;
  // The dice guide starts at the cash button and moves to the token in its second step; the other
  // guides have only the token step.
  engine::Ref<engine::Button> highlighted = dice ? btn_Cash : btn_SpecialToken;
  if (highlighted) highlighted->GetObject().SetAsLastSibling();
  switch (type) {
    case KS_GuidType::DiceGuid:
      DressGuide(-1, "KS_Sprite_Menu_Guid_Paypal", "KS_Sprite_Menu_Guid_B", kDiceGuideCashText);
      // The guide is saved as shown when it appears, not when it is finished, so leaving midway
      // still counts.
      KS_SaveStore::SetGuidDice(world, true);
      break;
    case KS_GuidType::ScratchGuid:
      DressGuide(1, "KS_Sprite_Menu_Guid_Cashout", "KS_Sprite_Menu_Guid_B", kScratchGuideText);
      KS_SaveStore::SetGuidScratch(world, true);
      break;
    case KS_GuidType::SlotsGuid:
      DressGuide(1, "KS_Sprite_Menu_Guid_Cashout", "KS_Sprite_Menu_Guid_G", kSlotsGuideText);
      KS_SaveStore::SetGuidSlots(world, true);
      break;
    case KS_GuidType::Null:
      break;
  }
  // A check while a guide is already on screen starts it over rather than running two.
  StopRoutine(kGuideRoutine);
  StartRoutine(kGuideRoutine, dice ? DiceGuideRoutine() : SingleGuideRoutine());
}

engine::Routine KS_MenuPanel::GuideStep() {
  // Clears a tap left from the step before; otherwise the next step would end as soon as its wait
  // is over.
  guideTapped = false;
  guideAcceptsTap = false;
  // One real second, whatever the time scale (also at 0).
  co_await engine::WaitReal(1.0);
  // Taps during the first second are ignored, so a tap made before the text could be read does not
  // skip it.
  guideAcceptsTap = true;
  while (!guideTapped) co_await engine::NextFrame();
}

engine::Routine KS_MenuPanel::DiceGuideRoutine() {
  co_await GuideStep();
  // Raising the mask again covers the cash button from the first step, and the token button is
  // then lifted above it. The reverse order would leave the token covered.
  if (trans_guidMask) trans_guidMask->SetAsLastSibling();
  if (btn_SpecialToken) btn_SpecialToken->GetObject().SetAsLastSibling();
  DressGuide(1, "KS_Sprite_Menu_Guid_Amazon", "KS_Sprite_Menu_Guid_O", kDiceGuideTokenText);
  co_await GuideStep();
  FinishGuide();
}

engine::Routine KS_MenuPanel::SingleGuideRoutine() {
  co_await GuideStep();
  FinishGuide();
}

void KS_MenuPanel::FinishGuide() {
  if (trans_guidMask) {
    // CheckGuid moved the mask to the top bar, so it goes back under the panel before it is
    // hidden.
    trans_guidMask->SetParent(&GetObject(), true);
    trans_guidMask->SetActive(false);
  }
  guideAcceptsTap = false;
  if (KS_Manager* ks = KS_Manager::Instance) {
    ks->isGuid = false;
    // Clearing the queued kind keeps the next CheckGuid from playing the same guide again.
    ks->next_GuidType = KS_GuidType::Null;
  }
}

// -------------------------------------------------------------------------- force-guide hand

void KS_MenuPanel::ShowForceGuid() {
  // A closed gate only makes the button transparent, so it still passes this test; a button
  // switched off, as it is inside the layer, does not.
  if (!btn_ScratchOut || !btn_ScratchOut->GetObject().ActiveInHierarchy()) return;
  Show(go_forceGuid, true);
  // One hand at a time: a new request starts the path over instead of adding a second mover.
  StopRoutine(kHandRoutine);
  StartRoutine(kHandRoutine, ForceGuideHandRoutine());
}

engine::Routine KS_MenuPanel::ForceGuideHandRoutine() {
  if (!trans_forceGuidKS) co_return;
  engine::Ref<engine::Object> hand = trans_forceGuidKS;
  // Each start puts the hand back near the left end at the button's height, moving right.
  hand->GetTransform().SetLocalPosition({handMinX + 1, handY, 0});
  float direction = 1;
  for (;;) {
    co_await engine::NextFrame();
    // The loop has no other way out of its own: it ends when the hand object is gone or when the
    // routine is stopped from outside.
    if (!hand) co_return;
    engine::Transform& t = hand->GetTransform();
    engine::Vec3 p = t.LocalPosition();
    p.x += direction * kHandSpeed * RealFrameTime();
    t.SetLocalPosition(p);
    // A step may pass the end a little. The position is not clamped; the reversed direction brings
    // the hand back from the next frame. Testing the direction too keeps it from turning again
    // while still beyond the end.
    if (direction > 0 && p.x >= handMaxX) direction = -1;
    if (direction < 0 && p.x <= handMinX) direction = 1;
  }
}
