// The templates of the classic side panels built in code ("Panel/Panel_Signin",
// "Panel/Panel_Setting", "Panel/Panel_BuyEnergy", "Panel/Panel_RateUs", "Panel/Panel_Notice",
// "Panel/Panel_Jackpot", "Panel/Panel_Exchange"), laid out as pop-ups on the 1080 × 1920 canvas
// with the sprites of the atlases under assets/SpriteAtlas/. Registering only records builders.
#pragma once

namespace engine {
class World;
}

class SidePanelTemplates {
 public:
  static constexpr const char* kSignin = "Panel/Panel_Signin";
  static constexpr const char* kSetting = "Panel/Panel_Setting";
  static constexpr const char* kBuyEnergy = "Panel/Panel_BuyEnergy";
  static constexpr const char* kRateUs = "Panel/Panel_RateUs";
  static constexpr const char* kNotice = "Panel/Panel_Notice";
  static constexpr const char* kJackpot = "Panel/Panel_Jackpot";
  static constexpr const char* kExchange = "Panel/Panel_Exchange";

  // Registers the seven templates, replacing any registered under those paths.
  static void Register(engine::World& world);
  // Registers those of the seven that the world does not have yet (a test's stand-ins stay).
  static void RegisterMissing(engine::World& world);
};
