// The scene objects of the attribution and deep-link fronts: "AppsFlyerManager",
// "DeepLink" and "AdjustEventLogger", each with its component, and the desktop binding of the
// deep-link plug-in. Built once per world by the game's scene; AnalysisManager and
// FacebookManager come with the board.
#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

class Telemetry {
 public:
  // Creates the three objects under `parent` (Awake runs as each is created).
  static void BuildObjects(engine::World& world, engine::Object* parent = nullptr);
};
