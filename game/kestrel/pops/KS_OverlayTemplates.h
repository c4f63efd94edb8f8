// The Kestrel layer's two overlays, the reward fly effect and the toast: their templates and
// the objects that hold them on the layer's root.
#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

class KS_Manager;

namespace KS_OverlayTemplates {

inline constexpr const char* kFlyReward = "KS_Prefabs/KS_Pop_FlyReward";
inline constexpr const char* kTips = "KS_Prefabs/KS_PopPanel_Tips";

void Register(engine::World& world);
// Builds both overlays under `parent` and hands them to the manager.
void Build(engine::World& world, engine::Object* parent, KS_Manager& manager);

}  // namespace KS_OverlayTemplates
