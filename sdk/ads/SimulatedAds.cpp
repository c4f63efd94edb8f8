#include "sdk/ads/SimulatedAds.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/scene/World.h"

namespace sdk {

namespace {

constexpr const char* kShowSecondsSetting = "ads.showSeconds";
constexpr const char* kRewardedAvailableSetting = "ads.rewardedAvailable";
constexpr const char* kInterstitialAvailableSetting = "ads.interstitialAvailable";
constexpr const char* kDefaultRewardedPlacement = "DefaultRewardedVideo";
constexpr const char* kNoFillError = "No ads to show";
constexpr const char* kBusyError = "An ad is already showing";
constexpr const char* kNotInitializedError = "Ads service not initialised";
// Time left below this counts as none, so sums of 1/60 steps end on the expected frame.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

const char* AdKindName(AdKind kind) {
  return kind == AdKind::Rewarded ? "rewarded" : "interstitial";
}

const char* AdOutcomeName(AdOutcome outcome) {
  switch (outcome) {
    case AdOutcome::Shown:
      return "shown";
    case AdOutcome::Failed:
      return "failed";
    case AdOutcome::Unavailable:
      return "unavailable";
  }
  return "unknown";
}

SimulatedAds& SimulatedAds::Of(engine::World& world) {
  if (auto* installed = world.TryGet<AdsService>()) {
    if (auto* sim = dynamic_cast<SimulatedAds*>(installed)) return *sim;
    world.GetLog().Warning("Ads: replacing the installed ads service with the simulation.");
  }
  return static_cast<SimulatedAds&>(world.Install<AdsService>(Create(world)));
}

std::unique_ptr<SimulatedAds> SimulatedAds::Create(engine::World& world) {
  return std::unique_ptr<SimulatedAds>(new SimulatedAds(world));
}

SimulatedAds::SimulatedAds(engine::World& world) : AdsService(world) {}

SimulatedAds::~SimulatedAds() = default;

std::string SimulatedAds::GetAdvertiserId() {
  // Derived from the application identifier (never from a key) so it is stable across runs.
  const std::string& seed = GetWorld().Get<engine::Application>().Identifier();
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](unsigned char c) {
    h ^= c;
    h *= 1099511628211ull;
  };
  for (unsigned char c : seed) mix(c);
  uint64_t a = h;
  for (unsigned char c : std::string("advertiser")) mix(c);
  uint64_t b = h;
  char text[40];
  std::snprintf(text, sizeof text, "%08x-%04x-4%03x-8%03x-%012llx", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0xfff),
                static_cast<unsigned>((b >> 48) & 0xfff),
                static_cast<unsigned long long>(b & 0xffffffffffffull));
  return text;
}

void SimulatedAds::Init(const std::string& appKey) {
  if (appKey.empty()) {
    GetWorld().GetLog().Error("Ads: Init without an app key; running without one.");
  }
  if (initialized_) {
    GetWorld().GetLog().Warning("Ads: Init called again; ignored.");
    return;
  }
  initialized_ = true;
  GetWorld().GetLog().Info("Ads: initialised.");
}

bool SimulatedAds::RewardedFill() const {
  if (rewardedAvailable_) return *rewardedAvailable_;
  return GetWorld().Get<engine::Settings>().GetBool(kRewardedAvailableSetting, true);
}

bool SimulatedAds::InterstitialFill() const {
  if (interstitialAvailable_) return *interstitialAvailable_;
  return GetWorld().Get<engine::Settings>().GetBool(kInterstitialAvailableSetting, true);
}

bool SimulatedAds::IsRewardedVideoAvailable() {
  return initialized_ && !showing_.active && RewardedFill();
}

bool SimulatedAds::IsInterstitialReady() {
  return initialized_ && interstitialLoaded_;
}

void SimulatedAds::SetInterstitialAvailable(bool available) {
  interstitialAvailable_ = available;
  if (!available) interstitialLoaded_ = false;
}

void SimulatedAds::SetShowSeconds(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    GetWorld().GetLog().Error("Ads: show seconds must be a finite number >= 0; kept as it was.");
    return;
  }
  showSeconds_ = seconds;
}

double SimulatedAds::ShowSeconds() const {
  if (showSeconds_) return *showSeconds_;
  double seconds =
      GetWorld().Get<engine::Settings>().GetNumber(kShowSecondsSetting, kDefaultShowSeconds);
  if (!std::isfinite(seconds) || seconds < 0) {
    GetWorld().GetLog().Error("Ads: setting ads.showSeconds is not a finite number >= 0; using " +
                              std::to_string(kDefaultShowSeconds) + ".");
    return kDefaultShowSeconds;
  }
  return seconds;
}

void SimulatedAds::Later(std::function<void()> fn) {
  GetWorld().Post([alive = std::weak_ptr<char>(token_), fn = std::move(fn)] {
    if (!alive.expired()) fn();
  });
}

bool SimulatedAds::Admit(AdKind kind, const std::string& placement, bool available) {
  std::string error;
  AdOutcome outcome = AdOutcome::Shown;
  if (!initialized_) {
    outcome = AdOutcome::Unavailable;
    error = kNotInitializedError;
  } else if (showing_.active) {
    outcome = AdOutcome::Failed;
    error = kBusyError;
  } else if (!available) {
    outcome = AdOutcome::Unavailable;
    error = kNoFillError;
  } else if (failNext_) {
    outcome = AdOutcome::Failed;
    error = std::move(*failNext_);
    failNext_.reset();
  }
  requests_.push_back({kind, placement, outcome, error});
  if (outcome == AdOutcome::Shown) return true;

  Later([this, kind, error] {
    if (kind == AdKind::Rewarded) {
      EmitRewarded([&](const RewardedVideoListener& l) {
        if (l.onShowFailed) l.onShowFailed(error);
      });
    } else {
      EmitInterstitial([&](const InterstitialListener& l) {
        if (l.onShowFailed) l.onShowFailed(error);
      });
    }
  });
  return false;
}

void SimulatedAds::ShowRewardedVideo(const std::string& placement) {
  if (!Admit(AdKind::Rewarded, placement, RewardedFill())) return;
  BeginShow(true, placement.empty() ? kDefaultRewardedPlacement : placement);
}

void SimulatedAds::BeginShow(bool rewarded, std::string placement) {
  showing_ = {true, rewarded, std::move(placement), ShowSeconds()};
  phase_ = Phase::Opening;
  ending_ = nextEnding_;
  nextEnding_ = AdEnding::Normal;
  closeRequested_ = ending_ == AdEnding::CloseEarly;
}

void SimulatedAds::LoadInterstitial() {
  ++interstitialLoads_;
  if (interstitialLoading_) return;  // one load at a time, as the networks do
  interstitialLoading_ = true;
  // Fill is decided when the load completes, so a script may change it in between.
  Later([this] {
    interstitialLoading_ = false;
    bool filled = initialized_ && InterstitialFill();
    interstitialLoaded_ = filled;
    std::string error = initialized_ ? kNoFillError : kNotInitializedError;
    EmitInterstitial([&](const InterstitialListener& l) {
      if (filled && l.onReady) l.onReady();
      if (!filled && l.onLoadFailed) l.onLoadFailed(error);
    });
  });
}

void SimulatedAds::ShowInterstitial(const std::string& placement) {
  if (!Admit(AdKind::Interstitial, placement, interstitialLoaded_)) return;
  interstitialLoaded_ = false;
  BeginShow(false, placement);
}

bool SimulatedAds::CloseShownAd() {
  if (!showing_.active) return false;
  closeRequested_ = true;
  return true;
}

bool SimulatedAds::ClickShownAd() {
  if (!showing_.active) return false;
  bool rewarded = showing_.rewarded;
  AdPlacement placement{showing_.placement};
  Later([this, rewarded, placement] {
    if (rewarded) {
      EmitRewarded([&](const RewardedVideoListener& l) {
        if (l.onClicked) l.onClicked(placement);
      });
    } else {
      EmitInterstitial([&](const InterstitialListener& l) {
        if (l.onClicked) l.onClicked();
      });
    }
  });
  return true;
}

void SimulatedAds::OnPlatformEvents() {
  if (showing_.active) Advance(GetWorld().Time().UnscaledDeltaTime());

  bool available = IsRewardedVideoAvailable();
  if (reportedAvailable_ != available && (initialized_ || reportedAvailable_)) {
    reportedAvailable_ = available;
    Later([this, available] {
      EmitRewarded([&](const RewardedVideoListener& l) {
        if (l.onAvailabilityChanged) l.onAvailabilityChanged(available);
      });
    });
  }
}

void SimulatedAds::Advance(double realSeconds) {
  // Events are posted from the platform step, so listeners get them in this frame's queue
  // step; each phase change waits for a new frame, as a network's callbacks would.
  const bool rewarded = showing_.rewarded;
  if (phase_ == Phase::Opening) {
    phase_ = Phase::Playing;
    Later([this, rewarded] {
      // One pass per event: a listener removed by the first must not hear the second.
      if (rewarded) {
        EmitRewarded([](const RewardedVideoListener& l) {
          if (l.onOpened) l.onOpened();
        });
        EmitRewarded([](const RewardedVideoListener& l) {
          if (l.onStarted) l.onStarted();
        });
      } else {
        EmitInterstitial([](const InterstitialListener& l) {
          if (l.onOpened) l.onOpened();
        });
        EmitInterstitial([](const InterstitialListener& l) {
          if (l.onShowSucceeded) l.onShowSucceeded();
        });
      }
    });
    return;
  }
  if (phase_ == Phase::Playing && !closeRequested_) {
    showing_.secondsLeft -= realSeconds;
    if (showing_.secondsLeft > kTimeEpsilon) return;
    showing_.secondsLeft = 0;
    if (rewarded) {
      phase_ = Phase::Ending;
      bool grant = !skipReward_ && ending_ != AdEnding::NoReward;
      AdPlacement placement{showing_.placement};
      Later([this, grant, placement] {
        if (grant) {
          EmitRewarded([&](const RewardedVideoListener& l) {
            if (l.onRewarded) l.onRewarded(placement);
          });
        }
        EmitRewarded([](const RewardedVideoListener& l) {
          if (l.onEnded) l.onEnded();
        });
      });
      return;
    }
  }
  Finish();
}

void SimulatedAds::Finish() {
  const bool rewarded = showing_.rewarded;
  const int closes = ending_ == AdEnding::CloseTwice ? 2 : 1;
  showing_ = {};
  closeRequested_ = false;
  ending_ = AdEnding::Normal;
  for (int i = 0; i < closes; ++i) {
    Later([this, rewarded] {
      if (rewarded) {
        EmitRewarded([](const RewardedVideoListener& l) {
          if (l.onClosed) l.onClosed();
        });
      } else {
        EmitInterstitial([](const InterstitialListener& l) {
          if (l.onClosed) l.onClosed();
        });
      }
    });
  }
}

}  // namespace sdk
