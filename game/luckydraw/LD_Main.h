// The lucky draw's full-screen panel: an eight-cell dial paid by the day's free spin, a ticket
// or (with no ticket left) a rewarded video that grants one, the prize row, the two task lists
// and the seven-day sign board. A spin's cell is chosen before the dial moves: the first five
// spins are fixed, later ones are a weighted draw over the cells still allowed, and fragment
// cells leave play at 7.9 fragments. Rewards are shown and paid by LD_Pop. The panel sits on a
// scene object of its own, shown and hidden through its canvas group; its waits count real
// time. Reached through Instance while it lives.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/LoopingSound.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"
#include "game/luckydraw/LD_Items.h"
#include "game/luckydraw/LD_SaveData.h"
#include "game/luckydraw/LD_Types.h"
#include "game/luckydraw/LD_View.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class SpriteAtlas;
class Text;
class World;
}  // namespace engine

class LD_Main : public LD_View {
 public:
  using RowTemplate = engine::Object* (*)(engine::World&, engine::Object*);

  static LD_Main* Instance;  // set in Awake, cleared in OnDestroy
  static LD_PhoneTarget LD_Phone_Target;
  static constexpr const char* kAtlasPath = "LD_SpriteAtlas/LD_Main";
  static constexpr int kDialCells = 8;
  static constexpr int kMaxVideos = 3;  // lucky-draw videos rewarded, for good
  static constexpr const char* kShowRoutine = "PlayShowAnimation";
  static constexpr const char* kSpinRoutine = "SpinDial";
  static constexpr const char* kBlinkRoutine = "BlinkLights";

  // --- scene references (template) ---
  engine::Ref<engine::CanvasGroup> canvasGroup;  // taken at creation
  std::vector<engine::Ref<LD_Main_DialItem>> list_part1Items;
  engine::Ref<engine::Button> btn_start;
  engine::Ref<engine::Button> btn_help;
  engine::Ref<engine::Button> btn_back;
  engine::Ref<engine::Text> text_startDes;
  engine::Ref<engine::Text> text_ticketNum;
  engine::Ref<engine::Object> go_adicon;
  engine::Ref<engine::Image> img_title;
  engine::Ref<engine::Image> img_phoneIcon;
  engine::Ref<engine::Image> img_dialNotice;
  engine::Ref<engine::Image> img_dialTitle;
  engine::Ref<engine::Image> img_dialLight;
  engine::SpritePtr sp_dialLightA, sp_dialLightB;
  LD_Curve scaleCurve, alphaCurve;
  // The rows: each list's first row is in the scene; copies come from its template.
  engine::Ref<LD_Main_PrizeItem> item_prize;
  engine::Ref<LD_Main_MoreTimesItem> item_moreTimes;
  engine::Ref<LD_Main_MoreDebrisItem> item_moreDebris;
  engine::Ref<LD_Main_SignItem> item_sign;
  RowTemplate prizeItemTemplate = nullptr;
  RowTemplate moreTimesItemTemplate = nullptr;
  RowTemplate moreDebrisItemTemplate = nullptr;
  RowTemplate signItemTemplate = nullptr;
  engine::Ref<engine::Text> text_prizeTitle;
  engine::Ref<engine::Text> text_moreTimesTitle;
  engine::Ref<engine::Text> text_moreDebrisTitle;
  engine::Ref<engine::Text> text_signTitle;
  engine::Ref<engine::Text> text_signTip;
  engine::Ref<engine::Button> btn_signIn;
  engine::Ref<engine::Text> text_signIn;

  // --- state ---
  int highlightIndex = -1;  // running index of the lit cell (lit cell: mod 8)
  int targetIndex = -1;     // the cell of the running spin
  bool isSpinning = false;
  bool isFreeSpin = false;  // the day's free spin is open
  bool isAdMode = false;    // no free spin, no ticket: the button plays a video
  engine::LoopingSound spinSound;

  // --- configuration ---
  std::vector<DialConfig> dialConfigs;
  std::vector<PrizeConfig> prizeConfigs;
  std::vector<MoreTimesConfig> moreTimesConfigs;
  std::vector<MoreDebrisConfig> moreDebrisConfigs;
  std::vector<SignConfig> signConfigs;

  // --- built rows ---
  std::vector<engine::Ref<LD_Main_PrizeItem>> prizeItems;
  std::vector<engine::Ref<LD_Main_MoreTimesItem>> moreTimesItems;
  std::vector<engine::Ref<LD_Main_MoreDebrisItem>> moreDebrisItems;
  std::vector<engine::Ref<LD_Main_SignItem>> signItems;

  LD_Main();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Opens the panel (bound to the board screen's lucky-draw button).
  void ShowLD();
  // Refreshes the rows, the spin button and the sign board from the stored record.
  void OnShow();
  void CloseLD();
  void OnStartClick();
  void StartSpin();
  // The cell the next spin stops on, or -1.
  int PickDialIndex();
  void OnSpinVideoRewarded();
  void OnHelpClick();
  void UpdateStartButton();
  void UpdateSignItems();
  void UpdateSignButton();
  void OnSignInClick();

  // Draws the two cash cells' amounts, 5 to 10 cents, cell 1 first; once per panel.
  void DrawCashAmounts();

  // The weighted draw's ranges for a record and the player's cash.
  std::vector<DialRange> DialRanges(const LD_SaveData& data, int cash) const;
  bool Eligible(const DialConfig& cell, const LD_SaveData& data, int cash) const;

  // Fragments in tenths ("0.1", "1.5", "2") and cents ("0.07", "12.34").
  static std::string Get_LD_PhoneDebris_ShowStr(int tenths);
  static std::string Get_LD_Cash_ShowStr(int cents);
  // Whether `then` lies on an earlier calendar day than `now`.
  static bool EarlierDay(const engine::DateTime& then, const engine::DateTime& now);

  // A sprite of the panel's atlas; null when missing.
  engine::SpritePtr Sprite(const std::string& name) const;

 private:
  engine::Routine ShowAnimationRoutine();
  engine::Routine SpinDialRoutine();
  engine::Routine BlinkLightsRoutine();
  // Lights or unlights the cell of `highlightIndex`, when that cell exists.
  void LightCell(bool lit);
  // One step of the spin: the lit cell moves on by one.
  void StepLight();
  int LitCell() const { return highlightIndex < 0 ? -1 : highlightIndex % kDialCells; }
  void BuildDial();
  void BuildRows(LD_SaveData* data);
  // A task row's claim operation: pays through the pop-up and marks the saved entry.
  bool ClaimTask(bool moreTimes, std::size_t index, bool claimed);
  int TaskProgress(LD_TaskType kind) const;
  void PlaySound(const char* name) const;
  void SetHidden();

  bool cashDrawn_ = false;
};
