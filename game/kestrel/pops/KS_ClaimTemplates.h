// Templates of the Kestrel claim pop-ups (most reward, cash reward) and the gift box.
#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

namespace KS_ClaimTemplates {

inline constexpr const char* kReward = "KS_Prefabs/KS_PopPanels/KS_PopPanel_Reward";
inline constexpr const char* kCashReward = "KS_Prefabs/KS_PopPanels/KS_PopPanel_CashReward";
inline constexpr const char* kGift = "KS_Prefabs/KS_PopPanels/KS_PopPanel_Gift";

void Register(engine::World& world);

// Ends a claim pop-up's card under its decline when the showing offers one, else under its
// main button, so a free claim leaves no empty band at the card's foot.
void FitCard(engine::Object& panel, bool withDecline);

}  // namespace KS_ClaimTemplates
