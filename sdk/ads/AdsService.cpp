#include "sdk/ads/AdsService.h"

#include <algorithm>

#include "sdk/ads/SimulatedAds.h"

namespace sdk {

std::unique_ptr<AdsService> AdsService::CreateDefault(engine::World& world) {
  return SimulatedAds::Create(world);
}

AdListenerId AdsService::AddRewardedListener(RewardedVideoListener listener,
                                             const engine::Tracked* owner) {
  rewarded_.push_back({nextId_, owner != nullptr,
                       owner ? owner->LifeToken() : std::weak_ptr<const void>(),
                       std::make_shared<RewardedVideoListener>(std::move(listener))});
  return nextId_++;
}

AdListenerId AdsService::AddInterstitialListener(InterstitialListener listener,
                                                 const engine::Tracked* owner) {
  interstitial_.push_back({nextId_, owner != nullptr,
                           owner ? owner->LifeToken() : std::weak_ptr<const void>(),
                           std::make_shared<InterstitialListener>(std::move(listener))});
  return nextId_++;
}

void AdsService::RemoveListener(AdListenerId id) {
  auto byId = [id](const auto& e) { return e.id == id; };
  std::erase_if(rewarded_, byId);
  std::erase_if(interstitial_, byId);
}

void AdsService::EmitRewarded(const std::function<void(const RewardedVideoListener&)>& call) {
  Emit(rewarded_, call);
}

void AdsService::EmitInterstitial(const std::function<void(const InterstitialListener&)>& call) {
  Emit(interstitial_, call);
}

template <class L>
void AdsService::Emit(std::vector<Entry<L>>& entries, const std::function<void(const L&)>& call) {
  // A callback may add or remove listeners (or destroy their owners): walk a snapshot and
  // check each entry is still registered and alive right before calling it.
  std::erase_if(entries, [](const Entry<L>& e) { return e.hasOwner && e.owner.expired(); });
  std::vector<Entry<L>> snapshot = entries;
  for (const auto& e : snapshot) {
    bool registered = std::any_of(entries.begin(), entries.end(),
                                  [&](const Entry<L>& live) { return live.id == e.id; });
    if (!registered || (e.hasOwner && e.owner.expired())) continue;
    call(*e.listener);
  }
}

}  // namespace sdk
