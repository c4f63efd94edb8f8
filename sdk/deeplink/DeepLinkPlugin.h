// The deep-link plug-in: once started it hands the URI the app was opened with (SetUri, else
// the `deeplink.uri` setting) to the game on the next frame, either through a callback or as
// a message to a named scene object. A world subsystem: world.Get<sdk::DeepLinkPlugin>().
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Subsystem.h"

namespace sdk {

class DeepLinkPlugin : public engine::Subsystem {
 public:
  // The method the object named in StartForObject must handle; it receives the URI text.
  static constexpr const char* kReceiveMethod = "ReceiveURI";

  explicit DeepLinkPlugin(engine::World& world);
  ~DeepLinkPlugin() override;

  // The callback for Start. With an owner it is not called once the owner is destroyed.
  void SetCallback(std::function<void(const std::string& uri)> callback,
                   const engine::Tracked* owner = nullptr);
  // Posts the URI to the callback (the one set when it is delivered); an empty URI: nothing.
  void Start();
  // Sends the URI as the message kReceiveMethod to the object named `objectName` on the next
  // frame; unlike Start it always answers, with an empty text when there is no URI.
  void StartForObject(const std::string& objectName);

  // Overrides the `deeplink.uri` setting (the command line's --deeplink).
  void SetUri(std::string uri) { uri_ = std::move(uri); }
  // The URI a start delivers now.
  std::string Uri() const;
  int StartCount() const { return starts_; }

 private:
  std::shared_ptr<char> token_ = std::make_shared<char>(0);
  std::function<void(const std::string&)> callback_;
  bool hasOwner_ = false;
  std::weak_ptr<const void> owner_;
  std::optional<std::string> uri_;
  int starts_ = 0;
};

}  // namespace sdk
