// The game's one scene: RegisterTemplates registers every template the game instantiates by
// path; BuildScene creates the main scene objects and their managers, the way the game's scene
// file lays them out. Called once per world by the app (and by tests that want the whole game).
#pragma once

namespace engine {
class World;
}

namespace game {

// Registers the game's templates ("Panel/...", "KS_Prefabs/...", the board) with the world.
void RegisterTemplates(engine::World& world);
// Creates the scene's root objects with their components; Awake runs as they are created.
void BuildScene(engine::World& world);

}  // namespace game
