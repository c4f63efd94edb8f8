#include "game/ads/Ads.h"

#include <cctype>
#include <utility>

#include "engine/app/Settings.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AnalysisManager.h"
#include "game/ads/ShowIntersitalAds.h"
#include "game/ads/ShowRewardedAds.h"
#include "game/ads/WaitForVideoRoutine.h"
#include "game/core/GameManager.h"
#include "game/core/PlatformManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "sdk/ads/AdsService.h"

Ads* Ads::_instance = nullptr;

namespace {

void LogEvent(const std::string& name) {
  if (AnalysisManager::Instance) AnalysisManager::Instance->LogEvent(name);
}

void CountWatchedVideo() {
  GameManager* game = GameManager::Instance;
  if (!game) return;
  game->watchVideoNum = PlusOne(game->watchVideoNum);
  game->SetTaskWatchVideo(game->watchVideoNum);
}

bool IsAppKey(const std::string& key) {
  if (key.size() != 8) return false;
  for (char c : key) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

void Ads::Awake() {
  engine::TakeInstance(_instance, this, "Ads");
}

void Ads::OnDestroy() {
  engine::ReleaseInstance(_instance, this);
}

void Ads::Start() {
  engine::World& world = GetWorld();
  sdk::AdsService& service = world.Get<sdk::AdsService>();
  service.SetClientSideCallbacks(true);
  (void)service.GetAdvertiserId();
  if (GameManager::Instance)
    GameManager::Instance->watchVideoNum = GameManager::Instance->GetTaskWatchVideo();
  const std::string key = world.Get<engine::Settings>().GetString("ads.appKey", "");
  // The key is a build setting. Without one the service is not started (no ads, every request
  // takes its no-ad path); a malformed one is reported, never its value, and still passed on.
  if (key.empty()) {
    world.GetLog().Warning("Ads Init : ads.appKey is not set; the ads service is not started.");
    return;
  }
  if (!IsAppKey(key))
    world.GetLog().Error("Ads Init Error : ads.appKey is not 8 hexadecimal digits.");
  service.Init(key);
  service.LoadInterstitial();
}

void Ads::OnApplicationPause(bool paused) {
  GetWorld().Get<sdk::AdsService>().NotifyApplicationPause(paused);
}

engine::Text* Ads::NoticeLabel() const {
  return notice ? notice->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void Ads::StopWait() {
  if (!IsWaiting()) return;
  StopRoutine(kWaitRoutine);
  if (notice) notice->SetActive(false);
}

void Ads::SendRewardedVideo(const std::string& placementName) {
  isRewarded = false;
  GetWorld().Get<sdk::AdsService>().ShowRewardedVideo(placementName);
}

bool Ads::ShowRewardVideo(std::function<void()> callback, int clickAdTime, const std::string& des,
                          const std::string& placement) {
  engine::World& world = GetWorld();
  onRewarded = std::move(callback);
  adDes = des;
  LogEvent("StartClickRewardVideo-" + des);
  world.GetLog().Info("AnalysisManager -----ShowRewardVideo------" + des);
  world.GetLog().Info("Show RV Type: 【RewardVideo-" + placement + "】");
  // One wait at a time: a new request replaces the one still waiting (both would drive the
  // same notice and could show two videos).
  StopWait();
  sdk::AdsService& service = world.Get<sdk::AdsService>();
  if (!service.IsRewardedVideoAvailable()) {
    StartRoutine(kWaitRoutine, WaitForVideoRoutine::Run(this, WaitForVideo(true, clickAdTime)));
    return false;
  }
  const bool shortPrefix = placement == "DiceExtraBonusGold" || placement == "DiceExtraBonusCash" ||
                           placement == "GetFreeMutipleClaim";
  SendRewardedVideo((shortPrefix ? "Video" : "RewardedVideo") + placement);
  LogEvent("RV");
  if (GameManager::Instance) GameManager::Instance->SendAFAdsEvent();
  CountWatchedVideo();
  return true;
}

WaitForVideoRoutine Ads::WaitForVideo(bool isRewardedAd, int clickAdTime) {
  WaitForVideoRoutine wait;
  wait.isRewardedAd = isRewardedAd;
  wait.clickAdTime = clickAdTime;
  wait.noticeText = NoticeLabel();
  return wait;
}

void Ads::ShowInterstialAd(std::function<void()> callback, const std::string& des,
                           const std::string& placement) {
  engine::World& world = GetWorld();
  LogEvent("StartClickInterstialAd-" + des);
  world.GetLog().Info("AnalysisManager -----ShowInterstialAd------" + des);
  onInterstitialDone = std::move(callback);
  world.GetLog().Info("Show IV Type: 【Interstial-" + placement + "】");
  adDes = des;
  const float now = static_cast<float>(world.Time().RealtimeSinceStartup());
  if (now - lastInterstitialTime < static_cast<float>(PlatformManager::interstialTimes)) {
    InvokePopAd();
    return;
  }
  // Stamped before readiness is known: a request that finds nothing ready restarts the
  // interval too.
  lastInterstitialTime = now;
  sdk::AdsService& service = world.Get<sdk::AdsService>();
  if (service.IsInterstitialReady()) {
    CountWatchedVideo();
    service.ShowInterstitial("Interstitial" + placement);
    if (GameManager::Instance) GameManager::Instance->SendAFAdsEvent();
    LogEvent("INT");
    return;
  }
  InvokePopAd();
  if (KS_Manager::Instance) KS_Manager::Instance->SendAdjustPlayAdEvent(false, false, adDes);
}

void Ads::GetReward() {
  isRewarded = true;
}

void Ads::InvokeGetRewardMethod() {
  if (!isRewarded) return;
  // Cleared before the action runs: the action may ask for the next video at once.
  isRewarded = false;
  std::function<void()> action = onRewarded;
  if (action) action();
}

void Ads::InvokePopAd() {
  // Taken before it runs, so a close and a show failure (or a close arriving after the action
  // started the next request) can never run one action twice.
  std::function<void()> action = std::exchange(onInterstitialDone, nullptr);
  if (action) action();
}

void Ads::ShowNoAdNotice() {
  if (KS_Manager::Instance) KS_Manager::Instance->Show_PopTipsPanel(kNoVideoText, 1);
}

engine::Object* Ads::BuildObject(engine::World& world) {
  // One front per run: a second would answer every ad event twice.
  if (_instance) return &_instance->GetObject();
  // The notice: a canvas above every panel, a dim backdrop that holds taps while waiting and a
  // box with the growing "Loading." line.
  engine::Canvas* canvas = engine::Canvas::Create(world, "AdsNotice", 90);
  engine::Object* noticeRoot = &canvas->GetObject();
  engine::Object* dim = world.CreateObject("Dim", noticeRoot);
  dim->GetTransform().SetAnchors({0, 0}, {1, 1});
  dim->GetTransform().SetSizeDelta({0, 0});
  dim->GetTransform().SetAnchoredPosition({0, 0});
  dim->AddComponent<engine::Image>()->color = {0, 0, 0, 0.45f};
  engine::Object* box = world.CreateObject("Box", noticeRoot);
  box->GetTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  box->GetTransform().SetSizeDelta({640, 200});
  box->GetTransform().SetAnchoredPosition({0, 0});
  // Opaque, in the pop-ups' colour: the panel underneath must not show through the line.
  box->AddComponent<engine::Image>()->color = {0.16f, 0.12f, 0.32f, 1};
  engine::Object* label = world.CreateObject("Text", box);
  label->GetTransform().SetAnchors({0, 0}, {1, 1});
  label->GetTransform().SetSizeDelta({0, 0});
  label->GetTransform().SetAnchoredPosition({0, 0});
  auto* text = label->AddComponent<engine::Text>();
  text->text = "Loading.";
  text->fontSize = 56;
  text->color = engine::Color::White();
  text->alignment = engine::TextAnchor::MiddleCenter;
  noticeRoot->SetActive(false);

  engine::Object* object = world.CreateObject("Ads");
  auto* ads = object->AddComponent<Ads>();
  ads->notice = noticeRoot;
  object->AddComponent<ShowRewardedAds>();
  object->AddComponent<ShowIntersitalAds>();
  return object;
}
