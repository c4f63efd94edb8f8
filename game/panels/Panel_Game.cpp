#include "game/panels/Panel_Game.h"

#include <cstdlib>
#include <string>

#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"

void Panel_Game::OnEnter() {
  PanelBase::OnEnter();
  SetVisible(true);
  RefreshGold();
  RefreshCash();
  RefreshEnergy();
}

std::string Panel_Game::CashText(int cents) {
  const long long v = cents;
  const long long a = std::llabs(v);
  std::string frac = std::to_string(a % 100);
  if (frac.size() < 2) frac = "0" + frac;
  return (v < 0 ? "-" : "") + std::to_string(a / 100) + "." + frac;
}

void Panel_Game::RefreshGold() {
  if (txt_gold && GameManager::Instance)
    txt_gold->text = std::to_string(GameManager::Instance->GetGold());
}

void Panel_Game::RefreshCash() {
  if (txt_cash && GameManager::Instance)
    txt_cash->text = CashText(GameManager::Instance->GetCash());
}

void Panel_Game::RefreshEnergy() {
  if (txt_energy && GameManager::Instance)
    txt_energy->text = std::to_string(GameManager::Instance->GetEnergy()) + "/" +
                       std::to_string(SaveManager::PLAYER_MAXENERGY);
}
