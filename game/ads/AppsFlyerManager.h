// The front to the install-attribution service: starts it when the scene starts and handles its
// four callbacks, which the service sends as messages to the object named kObjectName (the
// object carrying this component must bear that name). Non-organic conversion data records the
// flags that switch cash mode on ("glyph_maze_ab", polled by PlatformManager each frame) and
// "glyph_maze_af_ab"; the first status reported is kept through AttributionStatusStore.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class World;
}

class AppsFlyerManager : public engine::Component {
 public:
  static constexpr const char* kObjectName = "AppsFlyerManager";
  // The setting that holds the attribution developer key (never logged).
  static constexpr const char* kDevKeySetting = "attribution.devKey";
  static constexpr const char* kNonOrganicKey = "glyph_maze_ab";
  static constexpr const char* kFirstNonOrganicKey = "glyph_maze_af_ab";

  // Creates the object named kObjectName with this component under `parent`.
  static AppsFlyerManager* BuildObject(engine::World& world, engine::Object* parent = nullptr);

  // Registers the four callback messages.
  void Awake() override;
  // Configures the service (developer key, debug mode, the application's identifier, the
  // callback object) and starts it. Without a key: a warning and no start.
  void Start() override;

  // The conversion data as JSON text. Data that is no JSON object, or that carries no status
  // while none is stored yet, is an error line and changes nothing. Data whose text contains
  // "Non" anywhere counts as non-organic.
  void didReceiveConversionData(const std::string& data);
  // The other callbacks: a trace line each.
  void didReceiveConversionDataWithError(const std::string& error);
  void onAppOpenAttribution(const std::string& data);
  void onAppOpenAttributionFailure(const std::string& error);
};
