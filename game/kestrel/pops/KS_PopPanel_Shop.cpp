/*
 * Set-up fetches the sprites from the shop's atlas, finds each row's item on its exchange button
 * and gives it the fixed contents of kRowTable. Each entrance then reads the balances from
 * KS_Manager and refreshes the progress texts and sliders. A row's index ties together its button,
 * item, table entry, sprite pair and balance, so a change of order has to be made in all of them.
 */
#include "game/kestrel/pops/KS_PopPanel_Shop.h"

#include <charconv>
#include <utility>

#include "engine/app/Application.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_UIManager.h"

namespace {

constexpr int kShopKind = static_cast<int>(KS_PopPanelType::ShopPanel);
constexpr float kToastSeconds = 1;

// A decimal number with '.' as its point, whatever the locale; none when the text is not one.
bool ReadDecimal(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The parse must succeed and end at the last character: 12.50 is read, while 12a and an empty
  // text are refused.
  return ec == std::errc() && ptr == end;
}

}  // namespace

// ------------------------------------------------------------------------------ a row

void KS_PopPanel_Shop_Item::Init(engine::SpritePtr icon, engine::SpritePtr card,
                                 const std::string& description) {
  if (img_icon) img_icon->sprite = std::move(icon);
  // The card's look names its value; written as the card's own text it wraps to a second line
  // rather than shrinking to fit one.
  if (text_rewardValue) {
    text_rewardValue->text = card ? card->look.label : "";
    if (card) text_rewardValue->color = card->look.labelColor;
  }
  // The sprite is moved away here, so the label and its colour have to be read from it above.
  if (img_rewardIcon) img_rewardIcon->sprite = std::move(card);
  if (text_des) text_des->text = description;
}

void KS_PopPanel_Shop_Item::RefreshProgress(const std::string& value, const std::string& target) {
  if (text_progress) text_progress->text = "<color=#F34518>" + value + "</color>/" + target;
  double v = 0, t = 0;
  // Both texts must be numbers and the target not 0, which also keeps the division valid. 25 of
  // 100 puts the slider at 0.25; a text that cannot be read empties the bar but is still written
  // out as it is.
  const bool read = ReadDecimal(value, v) && ReadDecimal(target, t) && t != 0;
  if (slider_progress) slider_progress->SetValue(read ? static_cast<float>(v / t) : 0.0f);
}

// ------------------------------------------------------------------------------ the shop

void KS_PopPanel_Shop::OnInit() {
  KS_UIBase::OnInit();
  const auto& app = GetWorld().Get<engine::Application>();
  ApplyScreenLayout(app.ScreenWidth(), app.ScreenHeight());
  if (btn_back) btn_back->AddListener(engine::WhileAlive(*this, [this] { OnCloseClick(); }));
  if (KS_UIManager::Instance) shopAtlas = KS_UIManager::Instance->GetSpriteAtlas(kShopKind);
  for (int i = 0; i < kRows; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (shopAtlas) {
      // Sprites lie in pairs, the icon at 2k and the card at 2k + 1, so row 3 uses slots 6 and 7.
      // Without the atlas the slots stay null and the rows still get their descriptions.
      rowSprites[2 * k] = shopAtlas->GetSprite(kRowTable[k].icon);
      rowSprites[2 * k + 1] = shopAtlas->GetSprite(kRowTable[k].card);
    }
    if (btn_get[k]) items[k] = btn_get[k]->GetComponent<KS_PopPanel_Shop_Item>();
  }
  for (int i = 0; i < kRows; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (items[k])
      items[k]->Init(rowSprites[2 * k], rowSprites[2 * k + 1], kRowTable[k].description);
  }
  // One handler serves all the rows, since its answer does not depend on which one was tapped.
  for (auto& b : btn_get)
    if (b) b->AddListener(engine::WhileAlive(*this, [this] { OnExchangeClick(); }));
}

void KS_PopPanel_Shop::ApplyScreenLayout(int width, int height) {
  // The division is between integers: 2340 / 1080 gives 2 and moves the bar, while 2159 / 1080
  // gives 1 and leaves it. Testing the width first avoids dividing by zero.
  if (rect_Top && width > 0 && height / width >= 2)
    rect_Top->GetTransform().SetAnchoredPosition({0, 0});
}

engine::Sequence KS_PopPanel_Shop::OnEnter() {
  engine::Sequence s = engine::NewSequence(this);
  s.AppendInterval(0)
      .AppendCallback(engine::WhileAlive(*this,
                                         [this] {
                                           // The rows are refreshed on each entrance and not at
                                           // set-up, because the balances can change between
                                           // showings.
                                           SetVisible(true);
                                           RefreshRows();
                                         }))
      .SetRealTime();
  return s;
}

engine::Sequence KS_PopPanel_Shop::OnExit() {
  return OneFrameSequence([this] { SetVisible(false); });
}

// The cases follow the order of kRowTable, and row 4 falls to the default. Cash is returned as its
// display text, which RefreshProgress reads back as a number for the slider.
std::string KS_PopPanel_Shop::ProgressValue(int row) const {
  const KS_Manager* ks = KS_Manager::Instance;
  if (!ks) return "0";
  switch (row) {
    case 0:
      return std::to_string(ks->Get_Save_Diamond());
    case 1:
      return KS_Manager::Get_CashShowText(ks->Get_Save_Cash());
    case 2:
      return std::to_string(ks->Get_Save_Amazon());
    case 3:
      return std::to_string(ks->Get_Save_777());
    default:
      return std::to_string(ks->Get_Save_Fruits());
  }
}

void KS_PopPanel_Shop::RefreshRows() {
  for (int i = 0; i < kRows; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (items[k]) items[k]->RefreshProgress(ProgressValue(i), kRowTable[k].target);
  }
}

void KS_PopPanel_Shop::OnExchangeClick() {
  KS_Manager* ks = KS_Manager::Instance;
  // Without the manager there is neither a sound nor a tip to show, so the tap does nothing.
  if (!ks) return;
  ks->Play_ButtonClick();
  ks->Show_PopTipsPanel(kNotEnough, kToastSeconds);
}

void KS_PopPanel_Shop::OnCloseClick() {
  PlayButtonSound();
  if (KS_UIManager::Instance)
    KS_UIManager::Instance->ClosePopPanelAsync(KS_PopPanelType::ShopPanel);
}
