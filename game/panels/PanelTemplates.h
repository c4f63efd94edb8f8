// The classic panel templates built in code ("Panel/Panel_Loading", "Panel/Panel_Game",
// "Panel/Panel_Reward"), laid out as phone screens on the 1080 × 1920 canvas with the sprites of
// the atlases under assets/SpriteAtlas/. Registering only records builders; copies are made by
// PanelManager when a kind is first shown or preloaded.
#pragma once

namespace engine {
class World;
}

class PanelTemplates {
 public:
  static constexpr const char* kLoading = "Panel/Panel_Loading";
  static constexpr const char* kGame = "Panel/Panel_Game";
  static constexpr const char* kReward = "Panel/Panel_Reward";

  // Registers the three templates, replacing any registered under those paths.
  static void Register(engine::World& world);
  // Registers those of the three that the world does not have yet (a test's stand-ins stay).
  static void RegisterMissing(engine::World& world);
};
