/*
 * Simulates the social service around two flags, pending and initialised. Init sets the first and
 * posts a completion that clears it and decides the second; activations and app events are dropped
 * until that has succeeded. Accepted events go to the file and to memory, while the hide callback
 * works independently of initialisation.
 */
#include "sdk/analytics/SimulatedSocial.h"

#include "engine/scene/World.h"

namespace sdk {

SimulatedSocial& SimulatedSocial::Of(engine::World& world) {
  if (auto* installed = world.TryGet<SocialService>()) {
    if (auto* sim = dynamic_cast<SimulatedSocial*>(installed)) return *sim;
    world.GetLog().Warning("Social: replacing the installed service with the simulation.");
  }
  return static_cast<SimulatedSocial&>(world.Install<SocialService>(Create(world)));
}

std::unique_ptr<SimulatedSocial> SimulatedSocial::Create(engine::World& world) {
  return std::unique_ptr<SimulatedSocial>(new SimulatedSocial(world));
}

SimulatedSocial::SimulatedSocial(engine::World& world)
    : SocialService(world), file_(world, kFileName) {}

SimulatedSocial::~SimulatedSocial() = default;

void SimulatedSocial::Init(const std::string& appId, std::function<void()> onInitComplete,
                           std::function<void(bool shown)> onHideGame) {
  // Taken before the repeat check, so an ignored second Init still replaces the hide callback.
  if (onHideGame) onHide_ = std::move(onHideGame);
  if (appId.empty()) GetWorld().GetLog().Error("Social: Init without an app id.");
  // After a failed completion both flags are false, so Init may be tried again.
  if (initialized_ || initPending_) {
    GetWorld().GetLog().Warning("Social: Init called again; ignored.");
    return;
  }
  // The fail switch is captured below as it stands now, so changing it later does not affect this
  // pending init.
  initPending_ = true;
  // A real init completes asynchronously; events sent before then are the caller's to drop.
  GetWorld().Post([this, alive = std::weak_ptr<char>(token_),
                   onInitComplete = std::move(onInitComplete), fails = initFails_] {
    // The token dies with the service, so this check has to come before any member is touched
    // through the captured pointer.
    if (alive.expired()) return;
    initPending_ = false;
    initialized_ = !fails;
    GetWorld().GetLog().Info(fails ? "Social: initialisation failed." : "Social: initialised.");
    // Runs last, so the callback already sees the final IsInitialized result.
    if (onInitComplete) onInitComplete();
  });
}

void SimulatedSocial::OnHideGame(std::function<void(bool shown)> callback) {
  onHide_ = std::move(callback);
}

void SimulatedSocial::ActivateApp() {
  if (!initialized_) {
    GetWorld().GetLog().Warning("Social: ActivateApp before initialisation; dropped.");
    return;
  }
  ++activations_;
}

void SimulatedSocial::LogAppEvent(const std::string& name, const EventParams& params,
                                  std::optional<double> valueToSum) {
  if (!initialized_) {
    GetWorld().GetLog().Warning("Social: app event " + name + " before initialisation; dropped.");
    return;
  }
  SdkEvent event;
  event.service = "social";
  event.name = name;
  event.params = params;
  event.valueToSum = valueToSum;
  event.frame = GetWorld().Time().FrameCount();
  file_.Append(event);
  events_.push_back(std::move(event));
}

void SimulatedSocial::SimulateHide() {
  CallHide(false);
}
void SimulatedSocial::SimulateShow() {
  CallHide(true);
}

void SimulatedSocial::CallHide(bool shown) {
  // Copied: the callback may replace itself.
  auto callback = onHide_;
  if (callback) callback(shown);
}

}  // namespace sdk
