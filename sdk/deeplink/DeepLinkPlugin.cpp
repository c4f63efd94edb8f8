/*
 * Reads the URI at the moment of a start, so a later SetUri affects only later starts, while
 * Start's posted task looks up the callback and its owner when it runs.
 */
#include "sdk/deeplink/DeepLinkPlugin.h"

#include "engine/app/Settings.h"
#include "engine/scene/World.h"

namespace sdk {

namespace {
constexpr const char* kUriSetting = "deeplink.uri";
}  // namespace

DeepLinkPlugin::DeepLinkPlugin(engine::World& world) : Subsystem(world) {}

DeepLinkPlugin::~DeepLinkPlugin() = default;

void DeepLinkPlugin::SetCallback(std::function<void(const std::string& uri)> callback,
                                 const engine::Tracked* owner) {
  callback_ = std::move(callback);
  hasOwner_ = owner != nullptr;
  // An empty weak_ptr also reports itself expired, so hasOwner_ is what tells a callback without
  // an owner from one whose owner is gone.
  owner_ = owner ? owner->LifeToken() : std::weak_ptr<const void>();
}

std::string DeepLinkPlugin::Uri() const {
  // An override holding empty text still counts and hides the setting.
  if (uri_) return *uri_;
  return GetWorld().Get<engine::Settings>().GetString(kUriSetting, "");
}

void DeepLinkPlugin::Start() {
  ++starts_;
  std::string uri = Uri();
  if (uri.empty()) return;
  // The weak token tells the task whether the plug-in still exists before it touches a member
  // through this.
  GetWorld().Post([this, alive = std::weak_ptr<char>(token_), uri = std::move(uri)] {
    if (alive.expired()) return;
    if (hasOwner_ && owner_.expired()) return;
    // Copied: the callback may replace itself.
    auto callback = callback_;
    if (callback) callback(uri);
  });
}

void DeepLinkPlugin::StartForObject(const std::string& objectName) {
  ++starts_;
  GetWorld().SendMessage(objectName, kReceiveMethod, Uri());
}

}  // namespace sdk
