// The ads service without a network: availability and fill come from settings or a script, a
// shown ad lasts `ads.showSeconds` real seconds (the window app draws it as an overlay while
// ShowingAd() reports one) and its events arrive over the following frames in network order.
// Lives as the world's AdsService; reach it with SimulatedAds::Of(world).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/AdsService.h"

namespace sdk {

enum class AdKind { Rewarded, Interstitial };
enum class AdOutcome { Shown, Failed, Unavailable };
// How one shown ad ends: to its end; closed by the player right after it opened (a rewarded
// video then grants nothing); played to its end without the rewarded event; or with its closed
// event delivered twice, as some networks do.
enum class AdEnding { Normal, CloseEarly, NoReward, CloseTwice };

// "rewarded" / "interstitial", "shown" / "failed" / "unavailable" (dumps and test messages).
const char* AdKindName(AdKind kind);
const char* AdOutcomeName(AdOutcome outcome);

// One show request as the service saw it.
struct AdRequest {
  AdKind kind;
  std::string placement;  // as passed (empty: the default placement)
  AdOutcome outcome;
  std::string error;  // the show-failed text, empty when shown
};

// The ad on screen, for the overlay: active from the show call until its closed event.
struct ShowingAd {
  bool active = false;
  bool rewarded = false;
  std::string placement;
  double secondsLeft = 0;
};

class SimulatedAds final : public AdsService {
 public:
  static constexpr double kDefaultShowSeconds = 3.0;

  // The world's ads service as the simulation; installs a fresh simulation when none is there
  // (or when another implementation is installed, with a warning).
  static SimulatedAds& Of(engine::World& world);
  // A new simulation for World::Install. Not constructible otherwise, so that
  // world.Get<SimulatedAds>() cannot create a second service nobody listens to.
  static std::unique_ptr<SimulatedAds> Create(engine::World& world);
  ~SimulatedAds() override;

  // --- AdsService ---
  void SetClientSideCallbacks(bool enabled) override { clientSideCallbacks_ = enabled; }
  std::string GetAdvertiserId() override;
  void Init(const std::string& appKey) override;
  void NotifyApplicationPause(bool paused) override { pauseNotices_.push_back(paused); }
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo(const std::string& placement = "") override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial(const std::string& placement) override;

  // --- script ---
  // Overrides the `ads.rewardedAvailable` setting (default true).
  void SetRewardedAvailable(bool available) { rewardedAvailable_ = available; }
  // Overrides the `ads.interstitialAvailable` setting (the fill of later loads; default true).
  // false also drops an interstitial loaded and not shown yet.
  void SetInterstitialAvailable(bool available);
  // The next show request of either kind fails with this text instead of showing.
  void FailNextShow(std::string error) { failNext_ = std::move(error); }
  // While set, rewarded videos end and close without the rewarded event.
  void SetSkipReward(bool skip) { skipReward_ = skip; }
  // How the next ad that shows (of either kind) ends; used up by that ad. A show that fails
  // or finds no fill leaves it for the next one.
  void SetNextEnding(AdEnding ending) { nextEnding_ = ending; }
  // Overrides `ads.showSeconds`; 0 still spreads the events over three frames. Negative or
  // non-finite values are refused with an error line.
  void SetShowSeconds(double seconds);
  double ShowSeconds() const;
  // The overlay's close button: the ad closes on the next frame. A rewarded video closed
  // before it ended grants no reward. False when nothing is showing.
  [[nodiscard]] bool CloseShownAd();
  // A tap on the shown ad: onClicked on the next frame. False when nothing is showing.
  [[nodiscard]] bool ClickShownAd();

  // --- observation ---
  const ShowingAd& Showing() const { return showing_; }
  const std::vector<AdRequest>& Requests() const { return requests_; }
  bool Initialized() const { return initialized_; }
  bool ClientSideCallbacks() const { return clientSideCallbacks_; }
  int InterstitialLoads() const { return interstitialLoads_; }
  // Every NotifyApplicationPause argument, in order.
  const std::vector<bool>& PauseNotices() const { return pauseNotices_; }

  // Advances the ad on screen and reports availability changes.
  void OnPlatformEvents() override;

 private:
  explicit SimulatedAds(engine::World& world);

  enum class Phase { Opening, Playing, Ending };

  bool RewardedFill() const;
  bool InterstitialFill() const;
  // Records the request; true when the ad may be shown, else the failure is on its way.
  [[nodiscard]] bool Admit(AdKind kind, const std::string& placement, bool available);
  void Advance(double realSeconds);
  void Finish();
  // Puts a newly shown ad on screen, taking the next ending.
  void BeginShow(bool rewarded, std::string placement);
  // Runs `fn` in the next main-thread queue step unless this service is gone by then.
  void Later(std::function<void()> fn);

  std::shared_ptr<char> token_ = std::make_shared<char>(0);
  bool initialized_ = false;
  bool clientSideCallbacks_ = false;
  std::optional<bool> rewardedAvailable_;
  std::optional<bool> interstitialAvailable_;
  std::optional<double> showSeconds_;
  std::optional<std::string> failNext_;
  bool skipReward_ = false;
  AdEnding nextEnding_ = AdEnding::Normal;
  AdEnding ending_ = AdEnding::Normal;  // of the ad on screen
  bool interstitialLoaded_ = false;
  bool interstitialLoading_ = false;
  int interstitialLoads_ = 0;
  std::optional<bool> reportedAvailable_;  // last availability sent to listeners

  ShowingAd showing_;
  Phase phase_ = Phase::Opening;
  bool closeRequested_ = false;

  std::vector<AdRequest> requests_;
  std::vector<bool> pauseNotices_;
};

}  // namespace sdk
