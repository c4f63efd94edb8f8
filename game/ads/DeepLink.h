// The front to the deep-link plug-in: when the scene starts it calls the plug-in's Java class
// through the static-call bridge with the name of its own object, and the plug-in answers with
// the message ReceiveURI (the URI text, empty when there is none). A URI that arrives while the
// loading screen is still up switches cash mode on. Receiving a URI switches the engine log off
// for the rest of the run. One per run, on an object of its own.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class World;
}

class DeepLink : public engine::Component {
 public:
  static constexpr const char* kObjectName = "DeepLink";
  // The plug-in's Java class and its static start method (one text: the callback object).
  static constexpr const char* kPluginClass = "com.tarn.deeplink.GetDeepLinkURI";
  static constexpr const char* kStartMethod = "start";

  // Creates the object named kObjectName with this component under `parent`.
  static DeepLink* BuildObject(engine::World& world, engine::Object* parent = nullptr);
  // On the desktop there is no Java: routes the bridge's kPluginClass.start to the stand-in
  // plug-in (sdk::DeepLinkPlugin::StartForObject). Replaces any handler set for it before.
  static void BindDesktopPlugin(engine::World& world);

  // Registers the ReceiveURI message.
  void Awake() override;
  // Calls kPluginClass.start with this object's name through the bridge; a URI the plug-in
  // hands over later by its callback also reaches ReceiveURI.
  void Start() override;

  // Writes a trace line with the URI (switching the log on for it and off for good after it);
  // a non-empty URI before loading has ended switches cash mode on; otherwise nothing.
  void ReceiveURI(const std::string& uri);
};
