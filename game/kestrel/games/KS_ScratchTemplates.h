// The scratch card's template: the card with its nine cells, the layer the finger wipes, the
// prize card, the hint hand, the lock overlay with its video button, and the ticket count.
#pragma once

namespace engine {
class World;
}  // namespace engine

namespace KS_ScratchTemplates {

inline constexpr const char* kScratchPanel = "KS_Prefabs/KS_GamePanels/KS_GamePanel_Scratch";
inline constexpr const char* kAtlas = "KS_SpriteAltas/KS_GamePanel_Scratch";

void Register(engine::World& world);

}  // namespace KS_ScratchTemplates
