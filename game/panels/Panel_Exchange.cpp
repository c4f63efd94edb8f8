/*
 * Shows the gold or the cash balance, chosen by isGold, and answers redeem taps with a short-lived
 * tip. OnInit fills the sprites and binds the buttons; after that, enabling the panel or changing
 * the gold toggle reads the balance from GameManager again. The tip is timed by one named routine,
 * which is restarted by a tap and stopped by OnDisable.
 */
#include "game/panels/Panel_Exchange.h"

#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/panels/PanelManager.h"

std::string Panel_Exchange::CashText(int cents) {
  // Negative cash never reaches the record; shown as zero rather than a malformed text.
  const std::string digits = std::to_string(cents < 0 ? 0 : cents);
  // From 100 cents on there are at least three digits, so the cut below always leaves a whole
  // part; 50 cents are padded here to "0.50".
  if (cents < 10) return "0.0" + digits;
  if (cents < 100) return "0." + digits;
  return digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
}

void Panel_Exchange::OnInit() {
  PanelBase::OnInit();
  for (auto& b : allRedeemBtns) {
    if (b) b->AddListener([this] { OnRedeemClick(); });
  }
  if (!iconAtlas) iconAtlas = GetWorld().Get<engine::Resources>().LoadAtlas(kAtlas);
  if (!iconAtlas)
    GetWorld().GetLog().Error(std::string("Panel_Exchange Init Error : atlas ") + kAtlas +
                              " is missing.");
  if (iconAtlas) {
    if (!goldSprite) goldSprite = iconAtlas->GetSprite("gold");
    if (!cashSprite) cashSprite = iconAtlas->GetSprite("cash");
    const std::size_t n = allRedeemImg.size();
    for (std::size_t i = 0; i < n; ++i) {
      // Sprite names run opposite to the index: with three images, index 0 takes "3" and index 2
      // takes "1".
      if (allRedeemImg[i]) allRedeemImg[i]->sprite = iconAtlas->GetSprite(std::to_string(n - i));
    }
  }
  if (tog_gold) tog_gold->onValueChanged.AddListener([this](bool on) { OnGoldToggleChanged(on); });
}

void Panel_Exchange::ShowBalance() {
  GameManager* game = GameManager::Instance;
  if (num && game) num->text = isGold ? std::to_string(game->GetGold()) : CashText(game->GetCash());
  if (img_icon) img_icon->sprite = isGold ? goldSprite : cashSprite;
}

void Panel_Exchange::OnEnable() {
  // OnDisable can stop the hide routine while the tip is up, so a leftover tip is cleared here.
  if (go_tip) go_tip->SetActive(false);
  ShowBalance();
}

void Panel_Exchange::OnDisable() {
  StopRoutine(kHideTipRoutine);
}

void Panel_Exchange::OnGoldToggleChanged(bool isOn) {
  isGold = isOn;
  if (notice) notice->text = isOn ? kGoldNotice : kCashNotice;
  ShowBalance();
}

void Panel_Exchange::OnRedeemClick() {
  if (go_tip) go_tip->SetActive(true);
  // Dropping the earlier wait first keeps an older tap's timer from hiding the tip early.
  StopRoutine(kHideTipRoutine);
  StartRoutine(kHideTipRoutine, HideTipLaterRoutine());
}

engine::Routine Panel_Exchange::HideTipLaterRoutine() {
  // Two seconds of game time: one real second at the game's scale of 2.
  co_await engine::WaitGame(2);
  if (go_tip) go_tip->SetActive(false);
}

void Panel_Exchange::OnEnter() {
  PanelBase::OnEnter();
  SetVisible(true);
}

void Panel_Exchange::OnExit() {
  PanelBase::OnExit();
  SetVisible(false);
}

void Panel_Exchange::OnCloseButtonClick() {
  if (PanelManager::Instance) PanelManager::Instance->ClosePanel(PanelType::Exchange);
}
