// The lucky draw's templates (the panel with its dial, rows and sign board, the reward pop-up,
// and the row views the panel copies) and the scene objects that hold the panel and pop-up on a
// canvas of their own, above the Kestrel layer and below the ads notice.
#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

namespace LD_Templates {

inline constexpr const char* kMain = "LD_Prefabs/LD_Main";
inline constexpr const char* kPop = "LD_Prefabs/LD_Pop";
inline constexpr const char* kCanvas = "LD_Canvas";

void Register(engine::World& world);
// Builds the canvas with the panel and the pop-up (the templates must be registered); the
// canvas comes back.
engine::Object* BuildObjects(engine::World& world);

}  // namespace LD_Templates
