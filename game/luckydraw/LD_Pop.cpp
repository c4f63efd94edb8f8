/*
 * Takes a reward from arrival to payment. ShowPop either presents it or queues it, Present stores
 * its kind and amount and starts the show animation, and OnClaimClick pays what is stored, then
 * moves on to the next in the queue or hides. The `showing` flag ties these steps together: it is
 * set by Present, sends later arrivals to `pending`, and keeps a tap on a hidden pop-up from
 * paying.
 */
#include "game/luckydraw/LD_Pop.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_AudioManager.h"
#include "game/luckydraw/LD_Main.h"
#include "game/luckydraw/LD_SaveStore.h"

LD_Pop* LD_Pop::Instance = nullptr;

void LD_Pop::Awake() {
  engine::TakeInstance(Instance, this, "LD_Pop");
  // Hide works through this group, so it is found first; without it Hide would return before
  // clearing the alpha.
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  Hide();
  if (btn_claim) btn_claim->AddListener([this] { OnClaimClick(); });
  (void)GetWorld().Get<engine::Resources>().LoadAtlas(kAtlasPath);
  if (text_claim) text_claim->text = "Claim";
}

void LD_Pop::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

std::string LD_Pop::RewardText(LD_RewardType kind, int amount) {
  switch (kind) {
    case LD_RewardType::PhoneDebris:
      // Amounts arrive in the smallest unit: 15 tenths reads "Phone Puzzle +1.5".
      return "Phone Puzzle +" + LD_Main::Get_LD_PhoneDebris_ShowStr(amount);
    case LD_RewardType::Cash:
      return "Cash +" + LD_Main::Get_LD_Cash_ShowStr(amount);
    case LD_RewardType::Gold:
      return "Gold +" + std::to_string(amount);
    case LD_RewardType::Ticekt:
      return "Ticket  +" + std::to_string(amount);
    default:
      return "";
  }
}

engine::SpritePtr LD_Pop::Icon(LD_RewardType kind) {
  if (auto it = icons_.find(kind); it != icons_.end()) return it->second;
  std::string name;
  switch (kind) {
    case LD_RewardType::PhoneDebris:
      name = std::string("LD_Sprite_Pop_Phone_") + LD_Name(LD_Main::LD_Phone_Target);
      break;
    case LD_RewardType::Cash:
      name = "LD_Sprite_Pop_Cash";
      break;
    case LD_RewardType::Gold:
      name = "LD_Sprite_Pop_Gold";
      break;
    case LD_RewardType::Ticekt:
      name = "LD_Sprite_Pop_Ticket";
      break;
    default:
      return nullptr;
  }
  const engine::SpriteAtlas* atlas = GetWorld().Get<engine::Resources>().LoadAtlas(kAtlasPath);
  engine::SpritePtr sprite = atlas ? atlas->GetSprite(name) : nullptr;
  // A null sprite is cached too, so a name the atlas lacks is looked up once per kind.
  icons_[kind] = sprite;
  return sprite;
}

void LD_Pop::ShowPop(LD_RewardType kind, int amount) {
  // A reward already up keeps its place: the new one waits for its claim.
  if (showing) {
    pending.emplace_back(kind, amount);
    return;
  }
  Present(kind, amount);
}

void LD_Pop::Present(LD_RewardType kind, int amount) {
  if (KS_AudioManager::Instance) KS_AudioManager::Instance->PlayOneShot(KS_AudioType::Effect);
  showing = true;
  StopRoutine(kShowRoutine);
  StartRoutine(kShowRoutine, PopShowAnimationRoutine());
  rewardType = kind;
  rewardNum = amount;
  if (kind == LD_RewardType::Phone) {
    if (img_icon) img_icon->sprite = nullptr;
    return;
  }
  const std::string text = RewardText(kind, amount);
  if (text.empty()) return;
  if (img_icon) img_icon->sprite = Icon(kind);
  if (text_num) text_num->text = text;
}

engine::Routine LD_Pop::PopShowAnimationRoutine() {
  // Without a card from the template, the animation scales the pop-up's own object.
  return CurveShow(canvasGroup, box ? box : engine::Ref<engine::Object>(&GetObject()), scaleCurve,
                   alphaCurve);
}

void LD_Pop::OnClaimClick() {
  if (AudioManager::Instance) AudioManager::Instance->PlayerSound("Button");
  if (!showing) return;
  engine::World& world = GetWorld();
  auto data = LD_SaveStore::LoadData(world);
  GameManager* game = GameManager::Instance;
  switch (rewardType) {
    case LD_RewardType::PhoneDebris:
      if (data) data->phoneDebris = LD_Add(data->phoneDebris, rewardNum);
      break;
    case LD_RewardType::Cash:
      if (game) game->AddCashDontPlayEffect(rewardNum);
      break;
    case LD_RewardType::Gold:
      if (game) game->AddGoldDontPlayEffect(rewardNum);
      break;
    case LD_RewardType::Ticekt:
      if (data) data->ticketCount = LD_Add(data->ticketCount, rewardNum);
      break;
    default:
      break;
  }
  // A record that did not read is not written over.
  if (data) LD_SaveStore::SaveData(world, *data);
  // OnShow refreshes the panel from the stored record, so it must follow the save; called earlier
  // it would show the fragments and tickets from before the claim.
  if (LD_Main::Instance) LD_Main::Instance->OnShow();
  if (!pending.empty()) {
    // This is a copy because pop_front destroys the element that a reference would point into.
    const auto [kind, amount] = pending.front();
    pending.pop_front();
    showing = false;
    Present(kind, amount);
    return;
  }
  Hide();
}

void LD_Pop::Hide() {
  showing = false;
  // Stopped before the alpha is cleared: an animation still running would go on driving it and
  // bring the pop-up back.
  StopRoutine(kShowRoutine);
  if (!canvasGroup) return;
  canvasGroup->interactable = false;
  canvasGroup->alpha = 0;
  canvasGroup->blocksRaycasts = false;
}
