/*
 * Runs the lucky draw panel: it builds the dial and rows, decides what the spin button offers,
 * picks a cell, moves the light to it and passes the prize to LD_Pop. Lasting state lives in the
 * LD_SaveStore record, which methods load afresh, change and save rather than keep. Awake sets the
 * phone target and fixed texts, Start builds the views and hides the panel, and ShowLD refreshes
 * and reveals it. A tap goes from OnStartClick through StartSpin and PickDialIndex to
 * SpinDialRoutine, which records the spin once the light has stopped.
 */
#include "game/luckydraw/LD_Main.h"

#include <algorithm>
#include <cstdint>

#include "engine/resources/Resources.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AnalysisManager.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/luckydraw/LD_Pop.h"
#include "game/luckydraw/LD_SaveStore.h"
#include "game/panels/PanelManager.h"
#include "game/panels/Panel_Game.h"

LD_Main* LD_Main::Instance = nullptr;
LD_PhoneTarget LD_Main::LD_Phone_Target = LD_PhoneTarget::SAMSUNG;

namespace {

constexpr const char* kFragmentCaption = "Phone Puzzle";
constexpr const char* kGoldCaption = "Gold";
constexpr const char* kCashCaption = "Cash";
constexpr const char* kTicketCaption = "Ticket ";
constexpr const char* kSpinLabel = "SPIN";
constexpr const char* kFreeCounter = "FREE";
constexpr const char* kTicketCounter = "Ticket: ";
constexpr const char* kSpriteExchange = "LD_Sprite_Main_Exchange";
constexpr const char* kSpriteTaskOver = "LD_Sprite_Main_TaskOver";

}  // namespace

// The result is spliced into sprite names, as in "LD_Sprite_Main_Phone_SAMSUNGDebris", so changing
// a string here changes which sprite is looked up. A value outside the enum gives an empty string.
const char* LD_Name(LD_PhoneTarget target) {
  switch (target) {
    case LD_PhoneTarget::HUAWEI_P30_Pro:
      return "HUAWEI_P30_Pro";
    case LD_PhoneTarget::SAMSUNG:
      return "SAMSUNG";
    case LD_PhoneTarget::APPALE:
      return "APPALE";
  }
  return "";
}

// Piecewise linear, for keys sorted by time. No keys give 1, and times outside the keys take the
// nearest end value. Where two keys share a time, that exact time takes the first one's value and
// later times run on from the second.
float LD_Curve::Evaluate(float t) const {
  if (keys.empty()) return 1.0f;
  if (t <= keys.front().first) return keys.front().second;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const auto& [t1, v1] = keys[i];
    if (t > t1) continue;
    const auto& [t0, v0] = keys[i - 1];
    // Between (0, 0) and (1, 10), t = 0.25 gives 0 + 10 * 0.25 / 1 = 2.5. The t1 > t0 test keeps a
    // zero span out of the division.
    return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
  }
  return keys.back().second;
}

// A dial row holds kind, amount, weight, forced spin number and limit. Fragment amounts and limits
// are in tenths, so 20 is shown as "+2". The cells of weight 0 can be won only on their forced
// spin, and -1 stands for no forced spin. The cash amounts of 5 are overwritten by
// DrawCashAmounts. Cell order matters: the dial views and that method address cells by index.
LD_Main::LD_Main() {
  // Cells in dial order; the two cash amounts are drawn when the panel is created.
  dialConfigs = {
      {LD_DialRewardType::PhoneDebris, 1, 500, 5, 79},
      {LD_DialRewardType::Cash, 5, 1000, 3, 9000},
      {LD_DialRewardType::PhoneDebris, 2, 500, -1, 79},
      {LD_DialRewardType::Gold, 5000, 1000, 4, -1},
      {LD_DialRewardType::PhoneDebris, 10, 0, 2, 79},
      {LD_DialRewardType::Cash, 5, 1000, -1, 9000},
      {LD_DialRewardType::PhoneDebris, 20, 0, 1, 79},
      {LD_DialRewardType::Gold, 10000, 1000, -1, -1},
  };
  // The need is in tenths as well: 100 reads as 10 fragments in the row.
  prizeConfigs = {{LD_PrizeType::Phone, "Apple iPhone 11 Pro", 100}};
  moreTimesConfigs = {
      {LD_TaskType::WatchVideo, "Watch a video", "Ticket +1", 3, 1},
      {LD_TaskType::PlayDiceTime, "Roll 5 times", "Ticket +1", 5, 1},
      {LD_TaskType::PlayDiceTime, "Roll 20 times", "Ticket +1", 20, 1},
      {LD_TaskType::PlayDiceTime, "Roll 100 times", "Ticket +1", 100, 1},
  };
  moreDebrisConfigs = {
      {LD_TaskType::DiceCircleTime, "Finish 5 circuits", "Puzzle +1", 5, 1},
      {LD_TaskType::DiceCircleTime, "Finish 10 circuits", "Puzzle +1", 10, 1},
  };
  for (int day = 1; day <= 7; ++day) {
    // Days 1 to 6 give one ticket and day 7 gives two. Day n sits at index n - 1, which is how
    // signDays finds its reward.
    const int tickets = day == 7 ? 2 : 1;
    signConfigs.push_back({LD_SignRewardType::Ticket, tickets, std::to_string(day),
                           "Ticket +" + std::to_string(tickets)});
  }
}

void LD_Main::Awake() {
  engine::TakeInstance(Instance, this, "LD_Main");
  engine::World& world = GetWorld();
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  (void)LD_SaveStore::LoadData(world);
  // Must be set before Start, which builds the phone and fragment sprite names from it.
  LD_Phone_Target = LD_PhoneTarget::SAMSUNG;
  // The other targets' sprites are looked up, not shown.
  for (const char* name : {"LD_Sprite_Main_Title_CN", "LD_Sprite_Main_DialTitle_CN",
                           "LD_Sprite_Main_Phone_HUAWEI", "LD_Sprite_Main_Phone_Apple",
                           "LD_Sprite_Main_Phone_HUAWEIDebris", "LD_Sprite_Main_Phone_AppleDebris"})
    (void)Sprite(name);
  if (text_startDes) text_startDes->text = kSpinLabel;
  if (text_ticketNum) text_ticketNum->text = kFreeCounter;
  if (text_prizeTitle) text_prizeTitle->text = "My Prize";
  if (text_moreTimesTitle) text_moreTimesTitle->text = "Win Daily Tickets";
  if (text_moreDebrisTitle) text_moreDebrisTitle->text = "Get More Puzzle";
  if (text_signTitle) text_signTitle->text = "Sign Board";
  if (text_signIn) text_signIn->text = "Sign In";
  if (text_signTip) text_signTip->text = "There are bonus on day7.";
  if (btn_back) btn_back->AddListener([this] { CloseLD(); });
}

void LD_Main::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

engine::SpritePtr LD_Main::Sprite(const std::string& name) const {
  const engine::SpriteAtlas* atlas = GetWorld().Get<engine::Resources>().LoadAtlas(kAtlasPath);
  // A missing atlas gives a null sprite, which callers pass straight on to the images.
  return atlas ? atlas->GetSprite(name) : nullptr;
}

void LD_Main::Start() {
  engine::World& world = GetWorld();
  // One loaded record travels through BuildRows, which may bring its task lists into line with the
  // configuration, and is saved once afterwards.
  std::optional<LD_SaveData> data = LD_SaveStore::LoadData(world);
  const std::string phone = LD_Name(LD_Phone_Target);
  if (img_phoneIcon) img_phoneIcon->sprite = Sprite("LD_Sprite_Main_Phone_" + phone);
  if (img_title) img_title->sprite = Sprite("LD_Sprite_Main_Title_EN");
  if (img_dialTitle) img_dialTitle->sprite = Sprite("LD_Sprite_Main_DialTitle_EN");
  BuildDial();
  if (btn_start) btn_start->AddListener([this] { OnStartClick(); });
  if (btn_help) btn_help->AddListener([this] { OnHelpClick(); });
  BuildRows(data ? &*data : nullptr);
  // A record that did not read stays as it is stored.
  if (data) LD_SaveStore::SaveData(world, *data);
  SetHidden();
  StartRoutine(kBlinkRoutine, BlinkLightsRoutine());
}

// Hides through the canvas group and leaves the object itself active, so only its look and its
// input are switched off.
void LD_Main::SetHidden() {
  if (!canvasGroup) return;
  canvasGroup->alpha = 0;
  canvasGroup->blocksRaycasts = false;
  canvasGroup->interactable = false;
}

void LD_Main::BuildDial() {
  // A dial with the wrong number of cells is left undrawn, but Start goes on and the rest of the
  // panel is still built.
  if (list_part1Items.size() != static_cast<std::size_t>(kDialCells)) {
    GetWorld().GetLog().Error("LD DialItem Config Error : is not match 8.");
    return;
  }
  const std::string phone = LD_Name(LD_Phone_Target);
  const engine::SpritePtr unselected = Sprite("LD_Sprite_Main_DialRewardUnSelected");
  for (int i = 0; i < kDialCells; ++i) {
    LD_Main_DialItem* cell = list_part1Items[static_cast<std::size_t>(i)].get();
    if (!cell) continue;
    const DialConfig& c = dialConfigs[static_cast<std::size_t>(i)];
    const std::string amount = std::to_string(c.rewardNum);
    switch (c.rewardType) {
      case LD_DialRewardType::PhoneDebris:
        cell->Init(Sprite("LD_Sprite_Main_Phone_" + phone + "Debris"),
                   std::string(kFragmentCaption) + "\n+" + Get_LD_PhoneDebris_ShowStr(c.rewardNum),
                   unselected);
        break;
      case LD_DialRewardType::Cash:
        // Carries no number, since the cash amounts are not drawn until the panel is first shown
        // or a cell is first picked.
        cell->Init(Sprite("LD_Sprite_Main_Cash"), kCashCaption, unselected);
        break;
      case LD_DialRewardType::Gold:
        cell->Init(Sprite("LD_Sprite_Main_Gold"), kGoldCaption, unselected);
        break;
      case LD_DialRewardType::Ticekt:
        cell->Init(Sprite("LD_Sprite_Main_Ticket"), std::string(kTicketCaption) + "\n+" + amount,
                   unselected);
        break;
      default:
        // A kind without a case of its own looks like gold here, matching SpinDialRoutine, which
        // also pays such kinds as gold.
        cell->Init(Sprite("LD_Sprite_Main_Gold"), std::string(kGoldCaption) + "\n+" + amount,
                   unselected);
        break;
    }
  }
}

namespace {

// Fills `rows` with the scene's first row and copies of it under the same parent until there
// is one per configuration row (named after the first with their place: "...Item1"). Fewer than one
// configuration row: `error` and the first row is left as the scene has it.
template <typename Item>
bool GrowRows(engine::World& world, Item* first, LD_Main::RowTemplate copy, std::size_t count,
              const char* error, std::vector<engine::Ref<Item>>& rows) {
  rows.clear();
  if (count < 1) {
    world.GetLog().Error(error);
    return false;
  }
  // A scene without the first row yields no rows and no error message; callers skip the section.
  if (!first) return false;
  rows.emplace_back(first);
  engine::Transform* parent = first->GetTransform().Parent();
  while (rows.size() < count && copy) {
    engine::Object* o = world.Instantiate(copy, parent ? &parent->GetObject() : nullptr);
    Item* item = o ? o->GetComponent<Item>() : nullptr;
    // Stops growing on the first copy that fails, so there may be fewer rows than configuration
    // entries. That is why callers check both sizes in their loops.
    if (!item) break;
    // Copies are numbered from 1 so that each row has a path of its own.
    o->SetName(first->GetObject().Name() + std::to_string(rows.size()));
    rows.emplace_back(item);
  }
  return true;
}

}  // namespace

// Takes null when the record could not be read: rows are then still built, unclaimed, and nothing
// is synchronised. The callbacks capture an index or kind rather than the record, so that each
// call works on the record as it is then.
void LD_Main::BuildRows(LD_SaveData* data) {
  engine::World& world = GetWorld();
  const engine::SpritePtr open = Sprite(kSpriteExchange), done = Sprite(kSpriteTaskOver);
  const std::string phone = LD_Name(LD_Phone_Target);

  // Prize.
  if (GrowRows(world, item_prize.get(), prizeItemTemplate, prizeConfigs.size(),
               "LD Prize_Config Error : count is less than 1.", prizeItems)) {
    for (std::size_t i = 0; i < prizeItems.size() && i < prizeConfigs.size(); ++i) {
      const PrizeConfig& c = prizeConfigs[i];
      const bool isPhone = c.prizeType == LD_PrizeType::Phone;
      // Loads the record on each call, so UpdateNum shows fragments won since the row was built.
      auto source = [this, isPhone]() -> int {
        if (!isPhone) return 0;
        const auto record = LD_SaveStore::LoadData(GetWorld());
        return record ? record->phoneDebris : 0;
      };
      // The phone is never handed out: its exchange does nothing.
      if (prizeItems[i])
        prizeItems[i]->Init(
            Sprite("LD_Sprite_Main_Phone_" + phone + "Debris"), c.name, c.needNum,
            isPhone ? "Exchange" : "", [] {}, source);
    }
  }

  // The two task lists: the record's entries follow the rows first.
  auto rowsOf = [](const std::vector<MoreTimesConfig>& configs) {
    std::vector<std::pair<LD_TaskType, int>> rows;
    for (const auto& c : configs) rows.emplace_back(c.taskType, c.targetNum);
    return rows;
  };
  if (GrowRows(world, item_moreTimes.get(), moreTimesItemTemplate, moreTimesConfigs.size(),
               "LD MoreTimes_Config Error : count is less than 1.", moreTimesItems)) {
    // Has to run before the claimed flags are read below, because they are matched to the rows by
    // index.
    if (data) LD_SaveStore::SyncTasks(world, *data, data->moreTimesTasks, rowsOf(moreTimesConfigs));
    for (std::size_t i = 0; i < moreTimesItems.size() && i < moreTimesConfigs.size(); ++i) {
      const MoreTimesConfig& c = moreTimesConfigs[i];
      const bool claimed =
          data && i < data->moreTimesTasks.size() && data->moreTimesTasks[i].claimed;
      const LD_TaskType kind = c.taskType;
      if (!moreTimesItems[i]) continue;
      // The captured i is the place in both the configuration and the record's task list, so
      // ClaimTask can find the two from one number.
      moreTimesItems[i]->Init(
          open, done, c.des, c.rewardDes, "Get", TaskProgress(kind), c.targetNum,
          [this, i](bool was) { return ClaimTask(true, i, was); },
          [this, kind] { return TaskProgress(kind); }, claimed, kind == LD_TaskType::WatchVideo);
    }
  }
  if (GrowRows(world, item_moreDebris.get(), moreDebrisItemTemplate, moreDebrisConfigs.size(),
               "LD MoreDebris_Config Error : count is less than 1.", moreDebrisItems)) {
    if (data)
      LD_SaveStore::SyncTasks(world, *data, data->moreDebrisTasks, rowsOf(moreDebrisConfigs));
    for (std::size_t i = 0; i < moreDebrisItems.size() && i < moreDebrisConfigs.size(); ++i) {
      const MoreDebrisConfig& c = moreDebrisConfigs[i];
      const bool claimed =
          data && i < data->moreDebrisTasks.size() && data->moreDebrisTasks[i].claimed;
      const LD_TaskType kind = c.taskType;
      if (!moreDebrisItems[i]) continue;
      moreDebrisItems[i]->Init(
          open, done, c.des, c.rewardDes, "Get", c.targetNum,
          [this, i](bool was) { return ClaimTask(false, i, was); },
          [this, kind] { return TaskProgress(kind); }, claimed);
    }
  }

  // Sign board.
  if (btn_signIn) btn_signIn->AddListener([this] { OnSignInClick(); });
  if (GrowRows(world, item_sign.get(), signItemTemplate, signConfigs.size(),
               "LD Sign_Config Error : count is less than 1.", signItems))
    UpdateSignItems();
}

// An unreadable record counts as no progress. Several rows may share one counter: with 20 rolls,
// both the "Roll 5 times" and "Roll 20 times" rows are complete.
int LD_Main::TaskProgress(LD_TaskType kind) const {
  const auto data = LD_SaveStore::LoadData(GetWorld());
  if (!data) return 0;
  switch (kind) {
    case LD_TaskType::PlayDiceTime:
      return data->diceRollCount;
    case LD_TaskType::DiceCircleTime:
      return data->diceCircleCount;
    case LD_TaskType::WatchVideo:
      return data->watchVideoCount;
  }
  return 0;
}

// Receives the row's claimed flag and returns the new one. If the record cannot be read or the
// index has no configuration, the flag comes back unchanged and nothing is paid.
bool LD_Main::ClaimTask(bool moreTimes, std::size_t index, bool claimed) {
  PlaySound("Button");
  engine::World& world = GetWorld();
  auto data = LD_SaveStore::LoadData(world);
  const auto& configs = moreTimes ? moreTimesConfigs : moreDebrisConfigs;
  if (!data || index >= configs.size()) return claimed;
  const MoreTimesConfig& c = configs[index];
  const bool watchVideo = moreTimes && c.taskType == LD_TaskType::WatchVideo;
  // A row already claimed shows no second reward, though its button may still be tapped.
  if (!claimed && LD_Pop::Instance)
    LD_Pop::Instance->ShowPop(moreTimes ? LD_RewardType::Ticekt : LD_RewardType::PhoneDebris,
                              c.rewardNum);
  if (watchVideo) {
    // The watch-video row advances a counter instead of setting a claimed flag, so each further
    // video can pay again. The spin button's videos raise the same counter, so they move this row
    // forward too.
    data->watchVideoCount = LD_Add(data->watchVideoCount, 1);
  } else {
    auto& list = moreTimes ? data->moreTimesTasks : data->moreDebrisTasks;
    if (index < list.size()) list[index].claimed = true;
  }
  LD_SaveStore::SaveData(world, *data);
  // The watch-video row stays open until its count reaches the target.
  return !watchVideo;
}

void LD_Main::PlaySound(const char* name) const {
  if (AudioManager::Instance) AudioManager::Instance->PlayerSound(name);
}

// ------------------------------------------------------------------ showing and hiding

void LD_Main::DrawCashAmounts() {
  // Drawn once per panel, so the amounts stay the same however often it is shown or spun. Cells 1
  // and 5 are the cash cells of dialConfigs and must follow if its order changes.
  if (cashDrawn_) return;
  cashDrawn_ = true;
  // The world's random source: seeded per run, scripted in tests. Drawn when first needed, so
  // a run that never opens the lucky draw takes nothing from the game's other draws.
  for (std::size_t cell : {std::size_t{1}, std::size_t{5}})
    dialConfigs[cell].rewardNum = GetWorld().Rand().Range(5, 11);
}

void LD_Main::ShowLD() {
  DrawCashAmounts();
  // Stopping first lets a repeated call restart the animation instead of running two at once.
  StopRoutine(kShowRoutine);
  StartRoutine(kShowRoutine, ShowAnimationRoutine());
  OnShow();
}

void LD_Main::OnShow() {
  (void)LD_SaveStore::LoadData(GetWorld());
  for (auto& item : prizeItems)
    if (item) item->UpdateNum();
  for (auto& item : moreTimesItems)
    if (item) item->UpdateTaskState();
  for (auto& item : moreDebrisItems)
    if (item) item->UpdateTaskState();
  UpdateStartButton();
  UpdateSignItems();
  UpdateSignButton();
}

void LD_Main::CloseLD() {
  PlaySound("Button");
  // The show animation is stopped before hiding, as it would otherwise go on driving the same
  // canvas group.
  StopRoutine(kShowRoutine);
  SetHidden();
  if (PanelManager::Instance) {
    engine::Object* board = PanelManager::Instance->GetPanel(PanelType::Game);
    // Lets the game board bring its own lucky draw state up to date; without a board this is
    // skipped.
    if (auto* game = board ? board->GetComponent<Panel_Game>() : nullptr) game->UpdateLDState();
  }
}

engine::Routine LD_Main::ShowAnimationRoutine() {
  return CurveShow(canvasGroup, &GetObject(), scaleCurve, alphaCurve);
}

// Swaps the two light sprites every 0.4 seconds, a full cycle in 0.8. It never ends by itself and,
// being started in Start, also runs while the panel is hidden.
engine::Routine LD_Main::BlinkLightsRoutine() {
  bool useB = true;
  while (true) {
    if (img_dialLight) img_dialLight->sprite = useB ? sp_dialLightB : sp_dialLightA;
    useB = !useB;
    co_await WaitForSeconds(0.4);
  }
}

// ------------------------------------------------------------------ the spin button

bool LD_Main::EarlierDay(const engine::DateTime& then, const engine::DateTime& now) {
  // Compares calendar days, not elapsed time: 23:59 to 00:01 counts as a new day, 00:01 to 23:59
  // does not. A clock set back to before the stored date gives false.
  return then.Date() < now.Date();
}

// Offers the first that applies: the day's free spin, then a ticket, then a video. The flags are
// reset before choosing, since OnStartClick and SpinDialRoutine act on them. If the record cannot
// be read, the button keeps its earlier state.
void LD_Main::UpdateStartButton() {
  const auto data = LD_SaveStore::LoadData(GetWorld());
  if (!data) return;
  if (go_adicon) go_adicon->SetActive(false);
  isFreeSpin = false;
  isAdMode = false;
  if (btn_start) btn_start->interactable = true;
  if (EarlierDay(data->lastFreeSpinDate, GetWorld().Clock().Now())) {
    isFreeSpin = true;
    if (text_startDes) text_startDes->text = kSpinLabel;
    if (text_ticketNum) text_ticketNum->text = kFreeCounter;
  } else if (data->ticketCount > 0) {
    if (text_startDes) text_startDes->text = kSpinLabel;
    if (text_ticketNum) text_ticketNum->text = kTicketCounter + std::to_string(data->ticketCount);
  } else {
    isAdMode = true;
    if (go_adicon) go_adicon->SetActive(true);
    if (text_startDes) text_startDes->text = std::string("    ") + kSpinLabel;
    if (text_ticketNum) text_ticketNum->text = kFreeCounter;
    // The only branch that can close the button. The counter is shared with the watch-video task
    // row, so videos watched there use up the same allowance.
    if (btn_start) btn_start->interactable = data->watchVideoCount < kMaxVideos;
  }
}

void LD_Main::OnStartClick() {
  PlaySound("Button");
  // Comes before UpdateStartButton, which would otherwise reset isFreeSpin while the running spin
  // still needs it to settle the ticket.
  if (isSpinning) return;
  // The mode shown may be from before midnight or before a change of the record: take the
  // record's word at the tap.
  UpdateStartButton();
  // The refresh just above may have closed the button, when the tap finds the video allowance used
  // up.
  if (btn_start && !btn_start->interactable) return;
  if (!isAdMode) {
    StartSpin();
    return;
  }
  LD_RequestRewardVideo(
      *this, "LD_Main", [this] { OnSpinVideoRewarded(); }, "draw phone rv.", "DrawPhoneRV");
}

// The video does not start the dial: it passes a one-ticket reward to LD_Pop and counts the video.
void LD_Main::OnSpinVideoRewarded() {
  if (AnalysisManager::Instance) AnalysisManager::Instance->LogEvent("draw phone rv.");
  engine::World& world = GetWorld();
  auto data = LD_SaveStore::LoadData(world);
  if (!data) return;
  if (LD_Pop::Instance) LD_Pop::Instance->ShowPop(LD_RewardType::Ticekt, 1);
  data->watchVideoCount = LD_Add(data->watchVideoCount, 1);
  LD_SaveStore::SaveData(world, *data);
}

void LD_Main::OnHelpClick() {
  PlaySound("Button");
}

void LD_Main::StartSpin() {
  // The prize is settled before the light moves; the animation only travels to targetIndex. With
  // -1, for an unreadable record or no cell to win, neither the flag nor the panel's input is
  // touched.
  targetIndex = PickDialIndex();
  if (targetIndex == -1) return;
  isSpinning = true;
  // Blocks the panel's input for the length of the spin; SpinDialRoutine turns it back on at its
  // end.
  if (canvasGroup) canvasGroup->interactable = false;
  StartRoutine(kSpinRoutine, SpinDialRoutine());
}

// The limit is compared with what is held before the prize: with a limit of 79, holding 78 still
// qualifies and holding 79 does not. Gold and tickets have no limit, so gold's -1 is never looked
// at.
bool LD_Main::Eligible(const DialConfig& cell, const LD_SaveData& data, int cash) const {
  switch (cell.rewardType) {
    case LD_DialRewardType::PhoneDebris:
      return data.phoneDebris < cell.limit;
    case LD_DialRewardType::Cash:
      return cash < cell.limit;
    default:
      return true;
  }
}

// Lays the eligible weights end to end as half-open ranges. With all cells eligible, cell 0 covers
// 0 to 499, cell 1 covers 500 to 1499 and cell 2 covers 1500 to 1999, out of a total of 5000.
std::vector<DialRange> LD_Main::DialRanges(const LD_SaveData& data, int cash) const {
  std::vector<DialRange> ranges;
  int total = 0;
  for (const DialConfig& cell : dialConfigs) {
    DialRange r;
    if (Eligible(cell, data, cash)) {
      r = {true, total, total + cell.weight};
      total += cell.weight;
    }
    // An ineligible cell still gets an entry, so that a place in the result is also a place on the
    // dial.
    ranges.push_back(r);
  }
  return ranges;
}

int LD_Main::PickDialIndex() {
  DrawCashAmounts();
  const auto data = LD_SaveStore::LoadData(GetWorld());
  if (!data) return -1;
  const int cash = GameManager::Instance ? GameManager::Instance->GetCash() : 0;
  for (std::size_t i = 0; i < dialConfigs.size(); ++i) {
    const DialConfig& cell = dialConfigs[i];
    // A forced spin goes ahead of the weights but still respects the limit. With spinCount 0 the
    // coming spin is number 1, which forces cell 6; if that cell is not eligible, the weighted
    // draw decides.
    if (cell.forceSpin == LD_Add(data->spinCount, 1) && Eligible(cell, *data, cash))
      return static_cast<int>(i);
  }
  const std::vector<DialRange> ranges = DialRanges(*data, cash);
  int total = 0;
  for (const DialRange& r : ranges)
    if (r.eligible) total = r.end;
  const int draw = total > 0 ? GetWorld().Rand().Range(0, total) : 0;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    // A weight of 0 makes start equal to end, which no draw satisfies. With all cells eligible, a
    // draw of 3000 passes over the empty range of cell 4 and lands on cell 5.
    if (ranges[i].eligible && ranges[i].start <= draw && draw < ranges[i].end)
      return static_cast<int>(i);
  }
  return -1;
}

// ------------------------------------------------------------------ the spin

void LD_Main::StepLight() {
  // The old cell has to be unlit before the index moves, because LightCell works on whichever cell
  // the index points to.
  LightCell(false);
  ++highlightIndex;
  LightCell(true);
}

void LD_Main::LightCell(bool lit) {
  const int cell = LitCell();
  // A dial with fewer cells than its configuration steps over the missing ones unlit.
  if (cell < 0 || cell >= static_cast<int>(list_part1Items.size())) return;
  LD_Main_DialItem* item = list_part1Items[static_cast<std::size_t>(cell)].get();
  if (item)
    item->SetBackground(
        Sprite(lit ? "LD_Sprite_Main_DialRewardSelected" : "LD_Sprite_Main_DialRewardUnSelected"));
}

// Runs in three parts: speeding up, running at top speed until the target is lit, and one slowing
// lap. Only then is the spin recorded and the prize shown. It relies on StartSpin having set a
// valid targetIndex.
engine::Routine LD_Main::SpinDialRoutine() {
  engine::World& world = GetWorld();
  // Clears the cell an earlier spin ended on; -1 means there is none to clear.
  if (highlightIndex != -1) LightCell(false);
  highlightIndex = 1;
  LightCell(true);
  double speed = 0.3;
  spinSound.Stop();
  // The loop is held in spinSound so that the Stop after the last lap can end it.
  if (AudioManager::Instance) spinSound.Hold(AudioManager::Instance->PlayerSoundLoop("Spin"));
  co_await WaitForSeconds(speed);
  // Speed up to the top speed, then run until the target is lit.
  bool topSpeed = false;
  while (true) {
    StepLight();
    if (!topSpeed) {
      // The waits run 0.3, 0.22, 0.14, 0.06 and then 0.03, so top speed is reached on the fourth
      // step. The target is not tested before then, which guarantees the run-up.
      speed -= 0.08;
      if (speed <= 0.03) {
        speed = 0.03;
        topSpeed = true;
      }
    } else if (LitCell() == targetIndex) {
      break;
    }
    co_await WaitForSeconds(speed);
  }
  // One more lap, slowing down, ending on the target again.
  for (int lapStep = 1; lapStep <= kDialCells; ++lapStep) {
    co_await WaitForSeconds(speed);
    StepLight();
    // The first three waits of the lap stay at 0.03; then they grow through 0.06, 0.09, 0.12 and
    // 0.15 to 0.18 before the last step.
    if (lapStep >= 3 && lapStep <= 7) speed = std::clamp(speed + 0.03, 0.06, 0.3);
  }
  spinSound.Stop();
  co_await WaitForSeconds(0.3);

  auto data = LD_SaveStore::LoadData(world);
  if (data) {
    data->lastFreeSpinDate = world.Clock().Now();
    // From here on the count includes this spin, which moves PickDialIndex on to the next forced
    // number.
    data->spinCount = LD_Add(data->spinCount, 1);
    // isFreeSpin still holds what UpdateStartButton found at the tap. The test for a positive
    // count keeps the tickets from going below zero.
    if (!isFreeSpin && data->ticketCount > 0) data->ticketCount -= 1;
    LD_SaveStore::SaveData(world, *data);
    if (KS_Manager::Instance)
      KS_Manager::Instance->SendPlayPhoneEvent(data->spinCount, data->phoneDebris);
    const DialConfig& cell = dialConfigs[static_cast<std::size_t>(targetIndex)];
    const int kind = static_cast<int>(cell.rewardType);
    // The cast relies on both enums numbering their first four kinds alike. The record is saved
    // before the pop-up opens, so the spin is already counted when the prize appears.
    if (LD_Pop::Instance)
      LD_Pop::Instance->ShowPop(kind < 4 ? static_cast<LD_RewardType>(kind) : LD_RewardType::Gold,
                                cell.rewardNum);
  }
  LightCell(false);
  // Reached even when the record could not be read, so the panel does not stay locked after a spin
  // that paid nothing.
  isSpinning = false;
  if (canvasGroup) canvasGroup->interactable = true;
}

// ------------------------------------------------------------------ sign board

void LD_Main::UpdateSignItems() {
  const auto data = LD_SaveStore::LoadData(GetWorld());
  if (!data) return;
  const engine::SpritePtr fragment =
      Sprite(std::string("LD_Sprite_Main_Phone_") + LD_Name(LD_Phone_Target) + "Debris");
  for (std::size_t i = 0; i < signItems.size() && i < signConfigs.size(); ++i) {
    // signDays counts the signed days, so with 3 the indexes 0 to 2, days 1 to 3, are drawn as
    // signed.
    const bool isSigned = static_cast<int>(i) < data->signDays;
    if (signItems[i])
      signItems[i]->Init(
          isSigned ? Sprite("LD_Sprite_Main_Transparent") : fragment,
          Sprite(isSigned ? "LD_Sprite_Main_SignDayBG" : "LD_Sprite_Main_UnSignDayBG"),
          signConfigs[i].dayDes, signConfigs[i].rewardDes, isSigned);
  }
}

void LD_Main::UpdateSignButton() {
  const auto data = LD_SaveStore::LoadData(GetWorld());
  if (!data || !btn_signIn) return;
  // Allows one sign-in per calendar day and seven in all: at signDays 6 the last day is still
  // open, at 7 the button stays closed.
  btn_signIn->interactable =
      EarlierDay(data->lastSignDate, GetWorld().Clock().Now()) && data->signDays <= 6;
}

void LD_Main::OnSignInClick() {
  engine::World& world = GetWorld();
  auto data = LD_SaveStore::LoadData(world);
  PlaySound("Button");
  if (!data) return;
  // Taken before the increment, because the old count is the index of the day being signed: 6
  // leads to day 7 and its two tickets.
  const int day = data->signDays;
  data->signDays = LD_Add(data->signDays, 1);
  data->lastSignDate = world.Clock().Now();
  LD_SaveStore::SaveData(world, *data);
  if (day >= 0 && day < static_cast<int>(signConfigs.size()) &&
      signConfigs[static_cast<std::size_t>(day)].rewardType == LD_SignRewardType::Ticket &&
      LD_Pop::Instance)
    LD_Pop::Instance->ShowPop(LD_RewardType::Ticekt,
                              signConfigs[static_cast<std::size_t>(day)].rewardNum);
}

// ------------------------------------------------------------------ number texts

std::string LD_Main::Get_LD_PhoneDebris_ShowStr(int tenths) {
  // Like the cash text, no sign: the magnitude, in 64 bits since the lowest int has no
  // positive counterpart.
  const int64_t n = tenths < 0 ? -static_cast<int64_t>(tenths) : tenths;
  // Zero gives "0.0" and 5 gives "0.5", while whole fragments drop the decimal: 31 becomes "3.1"
  // but 100 becomes "10".
  if (n < 9) return "0." + std::to_string(n);
  if (n % 10 != 0) return std::to_string(n / 10) + "." + std::to_string(n % 10);
  return std::to_string(n / 10);
}

std::string LD_Main::Get_LD_Cash_ShowStr(int cents) {
  return KS_Manager::Get_CashShowText(cents);
}
