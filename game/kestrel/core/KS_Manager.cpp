/*
 * Puts one facade over the Kestrel games' saved counters, rewards, sounds, sprites, pop-ups and
 * random draws. Gold, cash and the task targets pass through GameManager, while the other
 * currencies and counters go to KS_SaveStore. Awake wires the UI and audio and loads the
 * configuration, and Start then opens the menu. The draws read that configuration, picking a row
 * by cash stage for some tables and by weights, bands or play counts for others. Reward panels get
 * their data through the shared Reward fields, which are filled before a panel is requested. A
 * missing singleton or table leads to a default value, a skipped step or a logged error.
 */
#include "game/kestrel/core/KS_Manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/World.h"
#include "game/ads/Ads.h"
#include "game/ads/AnalysisManager.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_AudioManager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/pops/KS_PopPanel_Tips.h"
#include "game/luckydraw/LD_SaveStore.h"

// Non-owning pointer to the live manager, taken in Awake and given up in OnDestroy, so code that
// runs outside that span has to allow for null.
KS_Manager* KS_Manager::Instance = nullptr;

namespace {

using Store = KS_SaveStore;

// a + n without leaving the int range; the store's own rules then clamp or refuse.
int Sum(int a, int n) {
  // The adders pass every change through here, so a counter close to the int limit cannot overflow
  // before the store's setter sees it.
  return Store::Sum(a, n);
}

// A single-precision amount truncated toward zero, kept inside the int range.
int Truncate(float x) {
  // The lowest int is exactly -2^31 and has an exact float form. The highest int has none and
  // rounds up to 2^31.
  constexpr float kLow = static_cast<float>(std::numeric_limits<int>::min());
  constexpr float kHigh = static_cast<float>(std::numeric_limits<int>::max());  // 2^31
  // NaN fails both comparisons below and would reach the cast, whose result is undefined for it.
  if (std::isnan(x)) return 0;
  if (x <= kLow) return std::numeric_limits<int>::min();
  // Has to be >=, because kHigh is 2^31, already one past the largest int, and casting that value
  // is undefined.
  if (x >= kHigh) return std::numeric_limits<int>::max();
  return static_cast<int>(x);
}

const KS_Config& EmptyConfig() {
  // Static, so the reference that Config() hands out, and references to the lists inside it, stay
  // valid after the call.
  static const KS_Config empty;
  return empty;
}

engine::Object* Child(engine::Object& root, int index) {
  // A position past the last child gives null instead of failing. A negative index is not checked,
  // so callers pass constants from zero up. The pointer is borrowed from the parent, which keeps
  // ownership.
  const auto& kids = root.Children();
  return index < static_cast<int>(kids.size()) ? kids[static_cast<std::size_t>(index)].get()
                                               : nullptr;
}

}  // namespace

// -------------------------------------------------------------------------------- life cycle

void KS_Manager::Awake() {
  engine::TakeInstance(Instance, this, "KS_Manager");
  engine::World& world = GetWorld();
  world.Time().SetTargetFrameRate(60);
  world.Get<engine::Application>().SetTargetFrameRate(60);
  engine::Object& root = GetObject();
  // The background, game panel, menu and pop-up roots are found by position among the children, so
  // reordering the object's children changes which one gets which role.
  background = Child(root, kBackgroundChild);
  KS_UIManager* ui = root.GetComponent<KS_UIManager>();
  // Added only when the object does not already carry one, so a component placed on it beforehand
  // is reused with its settings.
  if (!ui) ui = root.AddComponent<KS_UIManager>();
  ui->Init(Child(root, kGamePanelChild), Child(root, kMenuChild), Child(root, kPopPanelChild));
  LoadConfig();
  engine::Object* audioRoot = nullptr;
  // The audio root is found by name, not position. The loop does not stop at a match, so the last
  // child with that name is used, and with none the manager's own object serves.
  for (const auto& kid : root.Children())
    if (kid->Name() == kAudioRootName) audioRoot = kid.get();
  KS_AudioManager* audio = root.GetComponent<KS_AudioManager>();
  if (!audio) audio = root.AddComponent<KS_AudioManager>();
  audio->Init(audioRoot ? audioRoot : &root);
}

void KS_Manager::Start() {
  // Runs after Awake, so the UI manager has been initialised and the configuration read by the
  // time the menu opens. The returned value is dropped on purpose.
  if (KS_UIManager* ui = GetObject().GetComponent<KS_UIManager>()) (void)ui->ShowMenuPanel();
}

void KS_Manager::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

void KS_Manager::LoadConfig() {
  engine::World& world = GetWorld();
  // Dropped before the read, so a failed load leaves no configuration at all and Config() falls
  // back to the empty one. Row pointers from StageRow point into this object and must not be held
  // across a reload.
  configAsset.reset();
  auto json = world.Get<engine::Resources>().LoadJson(KS_Config::kAssetPath);
  if (!json) {
    world.GetLog().Error(std::string("Load KS_Config Error : the asset \"") +
                         KS_Config::kAssetPath + "\" is missing or not JSON.");
    return;
  }
  std::vector<std::string> errors;
  KS_Config config = KS_Config::FromJson(*json, errors);
  // A faulty list does not reject the asset: its error is logged and the remaining lists stay
  // usable. Only a document that is not a JSON object leaves configAsset unset.
  for (const std::string& e : errors) world.GetLog().Error(e);
  if (json->is_object()) configAsset = std::move(config);
}

void KS_Manager::OnLoadingEnd() {
  // The flag is set even when no menu panel exists yet, so the end of loading is recorded in
  // either case.
  loadEnd = true;
  if (KS_UIManager::Instance && KS_UIManager::Instance->MenuPanel)
    KS_UIManager::Instance->MenuPanel->Init();
}

void KS_Manager::SetBGState(bool shown) {
  if (background) background->SetActive(shown);
}

// ------------------------------------------------------------------- currencies and counters

int KS_Manager::Get_Save_Gold() const {
  // Gold and cash live in GameManager, not in the Kestrel store. Without a GameManager they read
  // as 0, which also places the player in the lowest cash range for the draws.
  return GameManager::Instance ? GameManager::Instance->GetGold() : 0;
}
int KS_Manager::Get_Save_Cash() const {
  return GameManager::Instance ? GameManager::Instance->GetCash() : 0;
}
int KS_Manager::Get_Save_Amazon() const {
  return Store::GetDiceToken(GetWorld());
}
int KS_Manager::Get_Save_Diamond() const {
  return Store::GetSlotsToken(GetWorld());
}
int KS_Manager::Get_Save_777() const {
  return Store::GetSpecialToken777(GetWorld());
}
int KS_Manager::Get_Save_Fruits() const {
  return Store::GetSpecialTokenFruits(GetWorld());
}
int KS_Manager::Get_Save_DiceLife() const {
  return Store::GetDiceLife(GetWorld());
}
int KS_Manager::Get_Save_ScratchTicket() const {
  return Store::GetScratchTicket(GetWorld());
}
int KS_Manager::Get_Save_WheelTickets() const {
  return Store::GetWheelTicket(GetWorld());
}
int KS_Manager::Get_Save_TotalTimes() const {
  return Store::GetTotalPlayTimes(GetWorld());
}
int KS_Manager::Get_Save_DiceTotalTimes() const {
  return Store::GetDiceTotalPlayTimes(GetWorld());
}
int KS_Manager::Get_Save_ScratchTotalTimes() const {
  return Store::GetScratchTotalPlayTimes(GetWorld());
}
int KS_Manager::Get_Save_SlotsTotalTimes() const {
  return Store::GetSlotsTotalPlayTimes(GetWorld());
}
int KS_Manager::Get_Save_WheelTotalTimes() const {
  return Store::GetWheelTotalPlayTimes(GetWorld());
}
int KS_Manager::Get_Save_NextSignDay() const {
  return Store::GetCurrentSignDay(GetWorld());
}
bool KS_Manager::Get_Save_WetherSign() const {
  engine::World& w = GetWorld();
  // Compares calendar days, not elapsed hours: a sign-in at 23:50 allows the next one at 00:00.
  // True means today's sign-in is still open. A last date of today or later, as after setting the
  // clock back, gives false.
  return Store::GetLastSignDate(w).Date() < w.Clock().Now().Date();
}
bool KS_Manager::Get_Save_SoundOn() const {
  return GameManager::Instance ? GameManager::Instance->GetSoundOn() : true;
}
void KS_Manager::Set_Save_SoundOn(bool on) {
  if (GameManager::Instance) GameManager::Instance->SetSoundOn(on);
}
bool KS_Manager::Get_Save_PackB() const {
  // Pack B is GameManager's show-exchange flag under another name. Without a GameManager it counts
  // as off, which closes the forced slots results, the fruit rewards and the scratch card's
  // lucky-seven band.
  return GameManager::Instance && GameManager::Instance->GetShowExchange();
}
void KS_Manager::Set_Save_isPackB() {
  GameManager* game = GameManager::Instance;
  // One-way switch: it only turns the flag on, and skips the write when it is on already.
  if (game && !game->GetShowExchange()) game->SetShowExchange(true);
}

// Generates the getter and setter pair for one task's target. The pasted name must match both this
// class's declarations and GameManager's accessors. Without a GameManager the getter gives 0 and
// the setter drops the value.
#define KS_TASK_TARGET(Name)                                                           \
  int KS_Manager::Get_Save_Task##Name##MaxNum() const {                                \
    return GameManager::Instance ? GameManager::Instance->GetTask##Name##MaxNum() : 0; \
  }                                                                                    \
  void KS_Manager::Set_Save_Task##Name##MaxNum(int v) {                                \
    if (GameManager::Instance) GameManager::Instance->SetTask##Name##MaxNum(v);        \
  }
KS_TASK_TARGET(Dice)
KS_TASK_TARGET(Video)
KS_TASK_TARGET(Scratch)
KS_TASK_TARGET(Wheel)
KS_TASK_TARGET(Coin)
KS_TASK_TARGET(Draw)
#undef KS_TASK_TARGET

// ------------------------------------------------------------------------------------ adders

void KS_Manager::Add_Save_Gold(int n) {
  if (GameManager::Instance) GameManager::Instance->AddGold(n);
  KS_UIManager* ui = KS_UIManager::Instance;
  // Only a spend refreshes the gold text here. A gain plays the effect and leaves the text alone,
  // so whoever shows the gain has to refresh it.
  if (n < 0 && ui) ui->UpdateMenuPanel_GoldText();
  if (n > 0) Play_Effect();
  // Refreshed for gains and spends alike, after the change, because the button is given the new
  // balance.
  if (ui) ui->UpdateSlotsSpinButton(Get_Save_Gold());
}

void KS_Manager::Add_Save_Cash(int n) {
  if (GameManager::Instance) GameManager::Instance->AddCash(n);
  if (n < 0 && KS_UIManager::Instance) KS_UIManager::Instance->UpdateMenuPanel_CashText();
  if (n > 0) Play_Effect();
}

void KS_Manager::Add_Save_Diamond(int n) {
  engine::World& w = GetWorld();
  Store::SetSlotsToken(w, Sum(Store::GetSlotsToken(w), n));
  // Unlike gold and cash, a change of zero also refreshes the text, which lets a caller use it as
  // a plain refresh.
  if (n <= 0 && KS_UIManager::Instance) KS_UIManager::Instance->UpdateMenuPanel_SpecialTokenText();
  if (n > 0) Play_Effect();
}

void KS_Manager::Add_Save_Amazon(int n) {
  engine::World& w = GetWorld();
  Store::SetDiceToken(w, Sum(Store::GetDiceToken(w), n));
  if (n > 0) {
    Play_Effect();
    // Counts gains, not units: adding 5 at once raises the token by 5 and this counter by 1. The
    // 777 and fruits adders below count the same way.
    Store::SetAmazonTimes(w, Sum(Store::GetAmazonTimes(w), 1));
  }
}

void KS_Manager::Add_Save_777(int n) {
  engine::World& w = GetWorld();
  Store::SetSpecialToken777(w, Sum(Store::GetSpecialToken777(w), n));
  if (n > 0) {
    Play_Effect();
    Store::Set777Times(w, Sum(Store::Get777Times(w), 1));
  }
}

void KS_Manager::Add_Save_Fruits(int n) {
  engine::World& w = GetWorld();
  Store::SetSpecialTokenFruits(w, Sum(Store::GetSpecialTokenFruits(w), n));
  if (n > 0) {
    Play_Effect();
    Store::SetFruitsTimes(w, Sum(Store::GetFruitsTimes(w), 1));
  }
}

void KS_Manager::Add_Save_ScratchTicket(int n) {
  engine::World& w = GetWorld();
  Store::SetScratchTicket(w, Sum(Store::GetScratchTicket(w), n));
  if (n < 0) {
    if (KS_UIManager::Instance) KS_UIManager::Instance->Update_ScratchTicketText();
    // Spending tickets is what counts as playing: a change of -1 takes one ticket and adds one
    // scratch play. Callers that spend through this adder must not count the play again.
    Add_Save_ScratchTotalTimes(-n);
  }
  if (n > 0) Play_Effect();
}

void KS_Manager::Add_Save_WheelTickets(int n) {
  engine::World& w = GetWorld();
  Store::SetWheelTicket(w, Sum(Store::GetWheelTicket(w), n));
  if (n < 0) {
    // As with scratch tickets, a spend also counts the plays. Random_WheelReward compares this
    // total with its forced spin numbers, so spending a ticket before or after the draw changes
    // which spin is forced.
    Add_Save_WheelTotalTimes(-n);
    if (KS_UIManager::Instance) KS_UIManager::Instance->UpdateWheelTicketText();
  }
  if (n > 0) Play_Effect();
}

void KS_Manager::Add_Save_DiceLife(int n) {
  engine::World& w = GetWorld();
  Store::SetDiceLife(w, Sum(Store::GetDiceLife(w), n));
  // Spent energy is counted as dice plays, one for each unit. The text below is refreshed for
  // every change, gains included.
  if (n < 0) Add_Save_DiceTotalTimes(-n);
  if (KS_UIManager::Instance) KS_UIManager::Instance->UpdateDicePanel_DiceLifeText();
}

void KS_Manager::Add_Save_DiceTotalTimes(int n) {
  engine::World& w = GetWorld();
  Store::SetDiceTotalPlayTimes(w, Sum(Store::GetDiceTotalPlayTimes(w), n));
  // The total is read back after the write, so the third play is the first to pass this test. The
  // guide is queued again on later plays until the store marks it as done.
  if (Store::GetDiceTotalPlayTimes(w) > 2 && !Store::GetGuidDice(w))
    next_GuidType = KS_GuidType::DiceGuid;
}
void KS_Manager::Add_Save_ScratchTotalTimes(int n) {
  engine::World& w = GetWorld();
  Store::SetScratchTotalPlayTimes(w, Sum(Store::GetScratchTotalPlayTimes(w), n));
}
void KS_Manager::Add_Save_SlotsTotalTimes(int n) {
  engine::World& w = GetWorld();
  Store::SetSlotsTotalPlayTimes(w, Sum(Store::GetSlotsTotalPlayTimes(w), n));
}
void KS_Manager::Add_Save_WheelTotalTimes(int n) {
  engine::World& w = GetWorld();
  Store::SetWheelTotalPlayTimes(w, Sum(Store::GetWheelTotalPlayTimes(w), n));
}

// ------------------------------------------------------------------------------- dice energy

int KS_Manager::AddEnergyNatural(int n) {
  engine::World& w = GetWorld();
  Store::SetDiceLife(w, Sum(Store::GetDiceLife(w), n));
  // Stamping the current time restarts the wait for the next energy, so any part of the wait
  // already served is dropped. The value returned is read back, with the store's own limits
  // applied.
  Store::SetDiceLastRevertEnergyDate(w, w.Clock().Now());
  return Store::GetDiceLife(w);
}

namespace {
// The energy `life` grows to `s` whole seconds after the refill time (s >= 0), capped, and
// the seconds to the next one.
int CreditedLife(int life, int64_t s, int& secondsToNext) {
  constexpr int64_t kPer = Store::kDiceLifeSeconds;
  // The remainder is the part of the current wait already served, so the result runs from 1 to
  // kPer and is never 0. If kPer were 100, a life of 3 and s = 250 would give 5, cap allowing,
  // with 50 seconds to go.
  secondsToNext = static_cast<int>(kPer - s % kPer);
  return static_cast<int>(std::min<int64_t>(life + s / kPer, Store::kMaxDiceLife));
}
int64_t WholeSecondsSince(const engine::DateTime& now, const engine::DateTime& last) {
  return static_cast<int64_t>(now.SecondsSince(last));  // truncated toward zero
}
}  // namespace

int KS_Manager::Get_OfflineDiceLifeAndNextRevertTime(int& secondsToNext) {
  engine::World& w = GetWorld();
  const engine::DateTime now = w.Clock().Now();
  const int64_t s = WholeSecondsSince(now, Store::GetDiceLastRevertEnergyDate(w));
  constexpr int64_t kPer = Store::kDiceLifeSeconds;
  // Because the difference is truncated toward zero, a stamp less than one second ahead of the
  // clock gives 0 and does not count as a clock set back.
  if (s < 0) {
    // The clock was set back: the energy stays and the refill starts over from now.
    Store::SetDiceLastRevertEnergyDate(w, now);
    secondsToNext = static_cast<int>(kPer);
    return Store::GetDiceLife(w);
  }
  Store::SetDiceLife(w, CreditedLife(Store::GetDiceLife(w), s, secondsToNext));
  // The stamp moves only when at least one full period has passed, and it keeps the remainder.
  // With a period of 100 and s = 250 it lands 50 seconds before now, so the running wait
  // continues. Stamping now would lose those 50 seconds, and leaving the old stamp would credit
  // the same energy again on the next call.
  if (s >= kPer)
    Store::SetDiceLastRevertEnergyDate(w, now.AddSeconds(-static_cast<double>(s % kPer)));
  return Store::GetDiceLife(w);
}

int KS_Manager::Peek_DiceLife(int& secondsToNext) const {
  // Computes the same figures as Get_OfflineDiceLifeAndNextRevertTime without saving energy or
  // moving the stamp, so it can be called as often as a display needs. A missing stamp, or one in
  // the future, counts as no time passed and gives a full wait.
  engine::World& w = GetWorld();
  const engine::DateTime now = w.Clock().Now();
  const auto last = Store::StoredDiceLastRevertEnergyDate(w);
  const int64_t s = last ? WholeSecondsSince(now, *last) : 0;
  return CreditedLife(Store::GetDiceLife(w), std::max<int64_t>(s, 0), secondsToNext);
}

// --------------------------------------------------------------------------- effects, sounds

void KS_Manager::Play_Effect() {
  // Both particle systems are optional, and the sound plays with or without them.
  if (ps_effectL) ps_effectL->Play(true);
  if (ps_effectR) ps_effectR->Play(true);
  PlaySound(KS_AudioType::Effect, false);
}
engine::AudioSource* KS_Manager::Play_ButtonClick() {
  return PlaySound(KS_AudioType::Button, false);
}
engine::AudioSource* KS_Manager::Play_SpinDice() {
  return PlaySound(KS_AudioType::SpinDice, false);
}
engine::AudioSource* KS_Manager::Play_FlyOver() {
  return PlaySound(KS_AudioType::Fly, false);
}
engine::AudioSource* KS_Manager::Play_SpinSlots() {
  return PlaySound(KS_AudioType::SpinSlots, true);
}
engine::AudioSource* KS_Manager::PlaySound(KS_AudioType kind, bool loop) {
  // Null is a normal answer when there is no audio manager, so callers that keep the source to
  // stop it later must check it.
  KS_AudioManager* audio = KS_AudioManager::Instance;
  if (!audio) return nullptr;
  return loop ? audio->PlayLoop(kind) : audio->PlayOneShot(kind);
}

// ------------------------------------------------------------------------------------ sprites

engine::SpritePtr KS_Manager::Get_RewardSprite(KS_RewardType kind) {
  // The cache is tested by key, not by value, so a null answer from the atlas is remembered too
  // and that kind is not looked up again.
  if (auto it = rewardSprites.find(kind); it != rewardSprites.end()) return it->second;
  if (!rewardAtlas && KS_UIManager::Instance)
    rewardAtlas = KS_UIManager::Instance->GetSpriteAtlas(kRewardAtlasKind);
  // Without the atlas there is nothing to look in; a later call tries again.
  if (!rewardAtlas) return nullptr;
  engine::SpritePtr sprite = rewardAtlas->GetSprite(kRewardSpritePrefix + KS_Name(kind));
  rewardSprites[kind] = sprite;
  return sprite;
}

engine::SpritePtr KS_Manager::Get_GamePanelBg() {
  int index = Store::GetCurrentBgIndex(GetWorld());
  // A saved index outside the background list falls back to the first one, so the array access
  // below stays in range.
  if (index < 0 || index >= static_cast<int>(gamePanelBgs.size())) index = 0;
  engine::SpritePtr& cached = gamePanelBgs[static_cast<std::size_t>(index)];
  // A sprite is loaded on first use and kept by index. If the load gives null the slot stays
  // empty, and the next call tries again.
  if (!cached)
    cached =
        GetWorld().Get<engine::Resources>().LoadSprite(kGamePanelBgPrefix + std::to_string(index));
  return cached;
}

std::string KS_Manager::Get_CashShowText(int64_t cents) {
  // The magnitude in 64 unsigned bits: the lowest int64 has no positive counterpart.
  const uint64_t v = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  // Works on the digits, so no rounding enters: 5 gives "0.05", 42 gives "0.42" and 1234 gives
  // "12.34". The sign is not shown, so -250 gives "2.50".
  const std::string digits = std::to_string(v);
  if (v <= 9) return "0.0" + digits;
  if (v >= 100) return digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
  return "0." + digits;
}

// ------------------------------------------------------------------------------ ads, pop-ups

bool KS_Manager::ShowRV(std::function<void()> callback, int clickTimes, const std::string& des,
                        const std::string& placement) {
  // Without the ads object the callback is dropped and false is returned, so the caller must
  // handle the refusal. ShowIV differs: it runs its callback at once, because an interstitial is
  // not a condition for the action.
  if (!Ads::_instance) return false;
  return Ads::_instance->ShowRewardVideo(std::move(callback), clickTimes, des, placement);
}

void KS_Manager::ShowIV(std::function<void()> callback, const std::string& des,
                        const std::string& placement) {
  if (Ads::_instance)
    Ads::_instance->ShowInterstialAd(std::move(callback), des, placement);
  else if (callback)
    callback();  // no interstitial can be shown, so the action goes on at once
}

void KS_Manager::Show_PopTipsPanel(const std::string& text, float seconds) {
  // The text and duration are stored before the listener and the panel are told, so code that
  // reads these fields when the tip opens finds the new values.
  str_Tips = text;
  time_Tips = seconds;
  if (onTipsShown) onTipsShown(text, seconds);
  if (_Tips) _Tips->OnEnter();
}

void KS_Manager::Show_MostRewardPanel(KS_RewardPanelType panelType, KS_RewardType rewardType,
                                      int amount, float multiple) {
  // The Reward fields are the only way the data reaches the panel, since the request names just
  // the panel type. They hold one reward at a time, so a second call before the panel has read
  // them replaces the first.
  RewardPanelType = panelType;
  RewardType = rewardType;
  RewardNum = amount;
  RewardMutiple = multiple;
  if (KS_UIManager::Instance)
    KS_UIManager::Instance->ShowPopPanelAsync(KS_PopPanelType::MostRewardPanel);
}

void KS_Manager::Show_CashRewardPanel(KS_RewardPanelType panelType, int cents, float multiple) {
  RewardPanelType = panelType;
  RewardType = KS_RewardType::Cash;
  RewardNum = cents;
  RewardMutiple = multiple;
  if (KS_UIManager::Instance)
    KS_UIManager::Instance->ShowPopPanelAsync(KS_PopPanelType::CashRewardPanel);
}

void KS_Manager::ShowForceGuid() {
  if (Store::GetGuidKS(GetWorld())) return;
  // The request is remembered even when no menu panel exists to show it. Once the store marks the
  // guide as done, the call returns before reaching this point.
  forceGuidPending = true;
  // The bar shows the hand only while its scratch-out shortcut is up.
  if (KS_UIManager::Instance && KS_UIManager::Instance->MenuPanel)
    KS_UIManager::Instance->MenuPanel->ShowForceGuid();
}

// -------------------------------------------------------------------------------- analytics

void KS_Manager::SendAdjustDiceEvent() {
  auto record = LD_SaveStore::LoadData(GetWorld());
  AnalysisManager* analysis = AnalysisManager::Instance;
  // Nothing is sent unless both the record and the analytics object exist, so a partial set of
  // counts is not reported.
  if (!record || !analysis) return;
  const int cash = Get_Save_Cash();
  const int gold = Get_Save_Gold();
  // The dice total comes from the LD_SaveStore record's roll count, not from the dice play counter
  // that Add_Save_DiceTotalTimes keeps.
  const int dice = record->diceRollCount;
  auto send = [&](const char* event, const char* key, int value) {
    analysis->LogEventParam(event, key, std::to_string(value));
  };
  send("GameData", "cashCount", cash);
  send("GameData", "coinCount", gold);
  send("GameData", "diceTotalCount", dice);
  send("GameData", "diamondCount", Get_Save_Diamond());
  send("GameData", "777Count", Get_Save_777());
  send("GameData", "amazonCount", Get_Save_Amazon());
  send("GameData", "fruitsCount", Get_Save_Fruits());
  send("user_inventory_zuanshi", "diamondCount", Get_Save_Diamond());
  send("user_inventory_xianjin", "cashCount", cash);
  send("user_inventory_yamaxun", "amazonCount", Get_Save_Amazon());
  send("user_inventory_sanqi", "777Count", Get_Save_777());
  send("user_inventory_shuiguo", "fruitsCount", Get_Save_Fruits());
  send("user_shendu_shaizi", "diceTotalCount", dice);
}

// ------------------------------------------------------------------------------ draw helpers

const KS_Config& KS_Manager::Config() const {
  // Never null, so the draws can read any list directly and only need to handle an empty one.
  return configAsset ? *configAsset : EmptyConfig();
}

void KS_Manager::ConfigError(const char* op, const std::string& what) {
  GetWorld().GetLog().Error(std::string(op) + " Error : " + what);
}

template <class Row>
const Row* KS_Manager::StageRow(const std::vector<Row>& rows, const char* op, const char* table) {
  if (rows.empty()) {
    ConfigError(op, std::string("config ") + table + " has no row.");
    return nullptr;
  }
  // The stage is -1 without thresholds and may exceed a short table, so it is clamped to the rows
  // that exist. With 3 rows, stage -1 reads row 0 and stage 5 reads row 2.
  const int stage = std::clamp(GetCashRangeIndex(), 0, static_cast<int>(rows.size()) - 1);
  return &rows[static_cast<std::size_t>(stage)];
}

int KS_Manager::RandInt(int lo, int hi) {
  // The upper bound is exclusive, which callers rely on when they pass a list's size to draw an
  // index. A configured maximum is therefore not drawn itself: 10 to 20 gives 10 through 19.
  return GetWorld().Rand().Range(lo, hi);
}
float KS_Manager::RandFloat(float lo, float hi) {
  return GetWorld().Rand().Range(lo, hi);
}

// ---------------------------------------------------------------------------------- draws

int KS_Manager::GetCashRangeIndex() const {
  const std::vector<int32_t>& r = Config().KS_Dice_CashRange;
  const int n = static_cast<int>(r.size());
  // No thresholds give -1 and a single one gives 0. StageRow turns the -1 into the first row.
  if (n < 2) return n - 1;
  const int cash = Get_Save_Cash();
  // A threshold belongs to the stage below it. With thresholds 0, 100 and 200, cash of 100 is
  // stage 0, 101 to 200 is stage 1 and 201 is stage 2. The first threshold is never compared, so
  // lower cash is stage 0 as well. The search relies on ascending order.
  for (int k = 1; k < n; ++k)
    if (cash <= r[static_cast<std::size_t>(k)]) return k - 1;
  return n - 1;
}

int KS_Manager::Random_DiceSlotsReward(bool& isGold, float& multiple) {
  constexpr const char* kOp = "Random KS_DiceSlotsReward";
  // The outputs are set before any early return, so a draw that gives nothing reports gold, a
  // multiple of 0 and an amount of 0.
  isGold = true;
  multiple = 0;
  const KS_Dice_JackpotConfig* j =
      StageRow(Config().KS_Dice_JackpotConfigs, kOp, "KS_Dice_JackpotConfigs");
  if (!j) return 0;
  // All three pools are checked before the first random number, so an empty pool is reported on
  // every call and not only when its branch is drawn.
  if (j->goldPool.empty() || j->cashPool.empty() || j->mutiplePool.empty()) {
    ConfigError(kOp, "config KS_Dice_JackpotConfigs has an empty pool.");
    return 0;
  }
  // The rates are relative and need not add up to 1. With 5, 3 and 2 for nothing, gold and cash, a
  // value of 4 gives nothing, 7 gives gold and 9 gives cash.
  const float r = RandFloat(0, j->noRewardRate + j->goldRewardRate + j->cashRewardRate);
  if (r < j->noRewardRate) return 0;
  int amount = 0;
  if (r < j->noRewardRate + j->goldRewardRate) {
    amount =
        j->goldPool[static_cast<std::size_t>(RandInt(0, static_cast<int>(j->goldPool.size())))];
  } else {
    isGold = false;
    amount =
        j->cashPool[static_cast<std::size_t>(RandInt(0, static_cast<int>(j->cashPool.size())))];
  }
  multiple =
      j->mutiplePool[static_cast<std::size_t>(RandInt(0, static_cast<int>(j->mutiplePool.size())))];
  return amount;
}

KS_SlotsRewardType KS_Manager::Random_SlotsReward(int base, int& amount) {
  using K = KS_SlotsRewardType;
  amount = 0;
  // Built on the first draw and reused afterwards. If the configuration repeats a kind, the first
  // row is kept, because emplace ignores a key already present.
  if (slotsConfigByType.empty()) {
    for (const KS_Slots_Config& row : Config().KS_Slots_Configs)
      slotsConfigByType.emplace(row.rewardType, row);
  }
  static constexpr K kWeighted[] = {K::Gold,   K::Cash,       K::Diamond, K::Gift, K::Cherry,
                                    K::Orange, K::Watermalen, K::SSS,     K::Null, K::SS_Other};
  // Every kind needs a row before anything is drawn. This is what lets the at() lookups below run
  // without throwing.
  for (K kind : kWeighted) {
    if (slotsConfigByType.count(kind) == 0) {
      ConfigError("Random KS_SlotsReward", "config has no row for " + KS_Name(kind) + ".");
      return K::Null;
    }
  }
  auto row = [&](K kind) -> const KS_Slots_Config& { return slotsConfigByType.at(kind); };
  // Takes a random share of the bet base, truncated to a whole amount: a range of 0.5 to 1.5 on a
  // base of 1000 gives about 500 to 1500.
  auto scaled = [&](K kind) {
    const KS_Slots_Config& c = row(kind);
    return Truncate(RandFloat(c.rewardPercentRangeMin, c.rewardPercentRangeMax) *
                    static_cast<float>(base));
  };
  // Cash ignores the bet base. Its range is multiplied by 100 to get cents, so 0.5 to 1.5 draws
  // from 50 up to 149.
  auto cents = [&]() {
    const KS_Slots_Config& c = row(K::Cash);
    return RandInt(Truncate(c.rewardPercentRangeMin * 100.0f),
                   Truncate(c.rewardPercentRangeMax * 100.0f));
  };

  engine::World& w = GetWorld();
  const bool packB = Get_Save_PackB();
  // Forced results exist only in pack B and skip both the weights and the holding caps. When
  // several kinds list the same play total, the earlier one in kForced wins. The total is read as
  // stored, so it matters whether the caller counts the play before or after the draw.
  if (packB) {
    const int t = Store::GetSlotsTotalPlayTimes(w);
    static constexpr K kForced[] = {K::Gold,   K::Cash,       K::Diamond, K::Gift,     K::Cherry,
                                    K::Orange, K::Watermalen, K::SSS,     K::SS_Other, K::Null};
    for (K kind : kForced) {
      const auto& at = row(kind).rewardThisWhereIndex;
      if (std::find(at.begin(), at.end(), t) == at.end()) continue;
      switch (kind) {
        case K::Gold:
        case K::Diamond:
          amount = scaled(kind);
          return kind;
        case K::Cash:
          amount = cents();
          return kind;
        case K::Gift:
        case K::Cherry:
        case K::Orange:
        case K::Watermalen:
          amount = 1;
          return kind;
        case K::SSS:
          return K::Null;  // the lucky-seven kind is never paid by the reels
        default:
          return kind;
      }
    }
  }

  // Cumulative upper bounds in draw order; a band whose kind is capped falls to the next kind
  // whose own conditions hold.
  int64_t bound[10];
  // Summed in 64 bits, since ten large int weights could pass the int range. The bounds follow the
  // order of kWeighted, and the tests below use fixed positions in it, so the two must change
  // together.
  int64_t total = 0;
  for (int i = 0; i < 10; ++i) bound[i] = total += row(kWeighted[i]).weight;
  const int r = RandInt(0, static_cast<int>(std::clamp<int64_t>(total, 0, INT32_MAX)));
  const int cash = Get_Save_Cash();
  const int fruits = Get_Save_Fruits();
  if (r < bound[0]) {
    amount = scaled(K::Gold);
    return K::Gold;
  }
  // With weights of 50, 20 and 10 for the first three kinds, the bounds are 50, 70 and 80. A value
  // of 60 is cash, but when cash has reached its cap the same value is below 80 and becomes a
  // diamond if that cap allows. A capped kind thus passes its share on to later kinds.
  if (r < bound[1] && cash < row(K::Cash).maxCanGetValue) {
    amount = cents();
    return K::Cash;
  }
  if (r < bound[2] && Get_Save_Diamond() < row(K::Diamond).maxCanGetValue) {
    amount = scaled(K::Diamond);
    return K::Diamond;
  }
  // A gift is limited by the cash holding, not by a count of gifts, and also needs at least one of
  // today's extra times left. The draw only reads that number and does not use one up.
  if (r < bound[3] && cash < row(K::Gift).maxCanGetValue && Store::GetTodayExtraTimes(w) >= 1) {
    amount = 1;
    return K::Gift;
  }
  // Positions 4 to 6 are the three fruits. They share one holding count but each has its own cap,
  // and outside pack B their bands fall through to the Null result below.
  for (int i = 4; i <= 6; ++i) {
    const K fruit = kWeighted[i];
    if (r < bound[i] && fruits < row(fruit).maxCanGetValue && packB) {
      amount = 1;
      return fruit;
    }
  }
  // The lucky-seven band and the Null band both give nothing.
  if (r < bound[8]) return K::Null;
  return K::SS_Other;
}

int KS_Manager::Random_ScratchCardReward(int& code) {
  engine::World& w = GetWorld();
  const std::vector<KS_Scratch_Config>& rows = Config().KS_Scratch_Configs;
  const int m = static_cast<int>(rows.size());
  const int cash = Get_Save_Cash();
  // Counts the cards since the last cash prize. Together with the needed number it decides when
  // the next cash card is due.
  const int k = Store::GetScratchTimes(w);
  const int need = Store::GetScratchRewardCashNeedTime(w);
  // The first row whose band [start, next start) holds the value; the last row otherwise.
  auto pick = [&](auto start, int value) -> const KS_Scratch_Config& {
    for (int i = 0; i + 1 < m; ++i)
      if (start(rows[static_cast<std::size_t>(i)]) <= value &&
          value < start(rows[static_cast<std::size_t>(i + 1)]))
        return rows[static_cast<std::size_t>(i)];
    return rows.back();
  };

  // The current card is number k + 1, so with need = 3 the cards at k = 0 and 1 are ordinary and
  // the one at k = 2 pays cash. If no extra times are left today, the count keeps growing and cash
  // is paid on the first later card that finds one.
  if (k >= need - 1 && Store::GetTodayExtraTimes(w) >= 1 && m >= 1) {
    const KS_Scratch_Config& row =
        pick([](const KS_Scratch_Config& s) { return s.RnageCashStart; }, cash);
    const int amount = RandInt(row.minCash, row.maxCash);
    Store::SetScratchCardRewardNum(w, amount);
    Store::SetScratchCardRewardIsGold(w, -2);
    // A cash card draws a new distance to the next one from the same row and restarts the count,
    // so both must be written together.
    Store::SetScratchRewardCashNeedTime(w, RandInt(row.minScratchTimes, row.maxScratchTimes));
    Store::SetScratchTimes(w, 0);
    code = -2;
    return amount;
  }

  // Only ordinary cards advance the count, and this happens before the empty-table exit, so a card
  // drawn without a table still counts. That exit saves no reward.
  Store::SetScratchTimes(w, Sum(k, 1));
  if (m == 0) {
    w.GetLog().Error("Random ScratchReward Error : cash is out of range.");
    code = 0;
    return 1;
  }
  const KS_Scratch_Config& row =
      pick([](const KS_Scratch_Config& s) { return s.RnageSssStart; }, Get_Save_777());
  // Outside pack B the lucky-seven weight is 0, so r is never below it and the card gives gold.
  const int ws = Get_Save_PackB() ? row.sssWeight : 0;
  // With weights of 20 and 80, r from 0 to 19 gives one lucky seven with code -3, and 20 to 99
  // gives gold with code -1. Code -2 marks the cash card above. Sum keeps the total inside the int
  // range.
  const int r = RandInt(0, Sum(ws, row.goldWeight));
  int amount = 1;
  code = -3;
  if (r >= ws) {
    amount = RandInt(row.minGold, row.maxGold);
    code = -1;
  }
  // The amount and code are saved as a pair as well as returned, so the stored card matches what
  // the caller shows.
  Store::SetScratchCardRewardNum(w, amount);
  Store::SetScratchCardRewardIsGold(w, code);
  return amount;
}

int KS_Manager::Random_WheelReward() {
  engine::World& w = GetWorld();
  const std::vector<KS_Wheel_Config>& rows = Config().KS_Wheel_Configs;
  const int t = Store::GetWheelTotalPlayTimes(w);
  wheelRanges.clear();
  int b = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const KS_Wheel_Config& row = rows[i];
    // The coming spin is the stored total plus one, computed in 64 bits so the largest total
    // cannot overflow. A forced segment is returned before its cap is looked at, and it wins over
    // the weighted draw, which starts only after the whole loop.
    if (static_cast<int64_t>(t) + 1 == row.rewardThisWhereIndex) return static_cast<int>(i);
    bool eligible = true;
    if (row.rewardType == KS_WheelRewardType::Amazon)
      eligible = Get_Save_Amazon() < row.maxCanGetValue;
    else if (row.rewardType == KS_WheelRewardType::Cash)
      eligible = Get_Save_Cash() < row.maxCanGetValue && Store::GetTodayExtraTimes(w) > 0;
    if (!eligible) {
      // An excluded segment still gets an empty entry, so positions in wheelRanges stay equal to
      // segment indices. It adds no width, so its weight leaves the draw.
      wheelRanges.emplace_back(std::nullopt);
      continue;
    }
    const int end = Sum(b, row.weight);
    wheelRanges.emplace_back(std::make_pair(b, end));
    b = end;
  }
  const int r = RandInt(0, b);
  for (std::size_t i = 0; i < wheelRanges.size(); ++i) {
    const auto& range = wheelRanges[i];
    if (range && range->first <= r && r <= range->second) return static_cast<int>(i);
  }
  // Callers must check for -1, which is not a segment index. An empty table ends here too.
  w.GetLog().Error("Random KS_Wheel Reward Error : no reward random.");
  return -1;
}

void KS_Manager::Random_DiceOrExtraReward(KS_DiceRewardType kind) {
  constexpr const char* kOp = "Random KS_DiceReward";
  switch (kind) {
    case KS_DiceRewardType::Extra: {
      const KS_Dice_ExtraBonusConfig* e =
          StageRow(Config().KS_Dice_ExtraBonusConfigs, kOp, "KS_Dice_ExtraBonusConfigs");
      if (!e) return;
      const float r = RandFloat(0, e->goldBonusRate + e->cashBonusRate);
      if (r < e->goldBonusRate) {
        RewardType = KS_RewardType::Gold;
        RewardNum = RandInt(e->minGoldBonus, e->maxGoldBonus);
      } else {
        RewardType = KS_RewardType::Cash;
        RewardNum = RandInt(e->minCashBonus, e->maxCashBonus);
      }
      // The extra bonus has no multiple of its own, so this is set to 1. Otherwise the value left
      // by an earlier reward would still be in the shared field.
      RewardMutiple = 1;
      if (KS_UIManager::Instance)
        KS_UIManager::Instance->ShowPopPanelAsync(KS_PopPanelType::GiftPanel);
      return;
    }
    case KS_DiceRewardType::Gold:
    case KS_DiceRewardType::Cash: {
      const KS_Dice_SpecialPropsConfig* p =
          StageRow(Config().KS_Dice_SpecialPropsConfigs, kOp, "KS_Dice_SpecialPropsConfigs");
      if (!p) return;
      const bool gold = kind == KS_DiceRewardType::Gold;
      const std::vector<float>& multiples = gold ? p->goldMutiple : p->cashMutiple;
      // Checked before the amount is drawn. On this exit no panel opens and the shared Reward
      // fields keep their previous contents.
      if (multiples.empty()) {
        ConfigError(kOp, "config KS_Dice_SpecialPropsConfigs has an empty multiples list.");
        return;
      }
      // The amount is drawn before the multiple.
      const int amount = gold ? RandInt(p->minGoldReward, p->maxGoldReward)
                              : RandInt(p->minCashReward, p->maxCashReward);
      const float multiple =
          multiples[static_cast<std::size_t>(RandInt(0, static_cast<int>(multiples.size())))];
      if (gold)
        Show_MostRewardPanel(KS_RewardPanelType::AdRandom, KS_RewardType::Gold, amount, multiple);
      else
        Show_CashRewardPanel(KS_RewardPanelType::AdRandom, amount, multiple);
      return;
    }
    default:
      return;
  }
}

// -------------------------------------------------------------------- configuration getters

std::map<KS_DiceBrickType, KS_Dice_BrickConfig> KS_Manager::Get_Config_DiceBrick() {
  std::map<KS_DiceBrickType, KS_Dice_BrickConfig> bricks;
  for (const KS_Dice_BrickConfig& row : Config().KS_Dice_BricksConfigs) {
    // The first row of a kind is kept and a repeated one is only logged, so the order of rows
    // decides which counts.
    if (!bricks.emplace(row.brickType, row).second)
      GetWorld().GetLog().Error("Get KS_DicBrickConfig Error : config repeat bricktype.");
  }
  return bricks;
}

std::vector<KS_WheelRewardType> KS_Manager::Get_Config_WheelReward(std::vector<int>& amounts) {
  std::vector<KS_WheelRewardType> kinds;
  amounts.clear();
  const bool packB = Get_Save_PackB();
  for (const KS_Wheel_Config& row : Config().KS_Wheel_Configs) {
    // Outside pack B an Amazon segment is presented as 500 gold but keeps its place. Both lists
    // therefore have one entry for each configured row, and an index from Random_WheelReward fits
    // them directly.
    if (!packB && row.rewardType == KS_WheelRewardType::Amazon) {
      kinds.push_back(KS_WheelRewardType::Gold);
      amounts.push_back(500);
    } else {
      kinds.push_back(row.rewardType);
      amounts.push_back(row.rewardNum);
    }
  }
  return kinds;
}

int KS_Manager::Get_Config_NextGiftStep() {
  const KS_Dice_ExtraBonusConfig* e = StageRow(Config().KS_Dice_ExtraBonusConfigs,
                                               "Get KS_NextGiftStep", "KS_Dice_ExtraBonusConfigs");
  // StageRow has already logged the empty table, so only the fallback step is needed here.
  return e ? e->needTargetStep : kFallbackGiftStep;
}

int KS_Manager::Get_Config_NextOnLineTime(int index) {
  const auto& rows = Config().KS_OnLine_Configs;
  if (rows.empty()) {
    ConfigError("Get KS_NextOnLineTime", "config KS_OnLine_Configs has no row.");
    return kFallbackOnLineSeconds;
  }
  // An index outside the table reads the first row, so a saved position from a longer table still
  // gives a waiting time.
  if (index < 0 || index >= static_cast<int>(rows.size())) index = 0;
  return rows[static_cast<std::size_t>(index)].timeValue;
}

int KS_Manager::Get_Config_MaxDialyTaskNum(int index) {
  const auto& rows = Config().KS_DailyTask_Configs;
  if (rows.empty()) {
    ConfigError("Get KS_MaxDialyTaskNum", "config KS_DailyTask_Configs has no row.");
    return kFallbackTaskTarget;
  }
  // Same rule as the online times: an unknown task index gets the first task's target, and only an
  // empty table uses the fallback constant.
  if (index < 0 || index >= static_cast<int>(rows.size())) index = 0;
  return rows[static_cast<std::size_t>(index)].needMaxRewardNum;
}
