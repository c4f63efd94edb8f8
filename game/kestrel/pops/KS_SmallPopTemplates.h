// Templates of the Kestrel layer's small pop-ups: the dice dividend, the dice-energy video, the
// rate-us request and the prompt towards the lucky draw.
#pragma once

namespace engine {
class World;
}

namespace KS_SmallPopTemplates {

inline constexpr const char* kDividend = "KS_Prefabs/KS_PopPanels/KS_PopPanel_Dividend";
inline constexpr const char* kBuyEnergy = "KS_Prefabs/KS_PopPanels/KS_PopPanel_DiceBuyEnergy";
inline constexpr const char* kRateus = "KS_Prefabs/KS_PopPanels/KS_PopPanel_Rateus";
inline constexpr const char* kGoto = "KS_Prefabs/KS_PopPanels/KS_PopPanel_Goto";

void Register(engine::World& world);

}  // namespace KS_SmallPopTemplates
