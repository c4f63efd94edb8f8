// Templates of the Kestrel claim pop-ups (most reward, cash reward) and the gift box.
#pragma once

namespace engine {
class World;
}

namespace KS_ClaimTemplates {

inline constexpr const char* kReward = "KS_Prefabs/KS_PopPanels/KS_PopPanel_Reward";
inline constexpr const char* kCashReward = "KS_Prefabs/KS_PopPanels/KS_PopPanel_CashReward";
inline constexpr const char* kGift = "KS_Prefabs/KS_PopPanels/KS_PopPanel_Gift";

void Register(engine::World& world);

}  // namespace KS_ClaimTemplates
